/*
 * Moves record fields between objects and a byte image in both directions with one set of methods:
 * a storing archive writes each field into its owned zero-filled buffer, a loading archive reads
 * the same field from the caller's bytes, and one Serialize drives both. Each transfer first
 * checks Fits against the remaining capacity, so a field that would overrun is skipped and the
 * position stays where it was, while a later, smaller field may still fit. Integers go byte by
 * byte through LoadLE and StoreLE; flags pack eight to a byte.
 */
#include "storage/archive.h"

#include <array>
#include <bit>
#include <cstring>

#include "app/date.h"

CArchive::CArchive(std::size_t capacity)
    : storing_(true), owned_(capacity, 0), data_(owned_.data()), capacity_(capacity) {}

CArchive::CArchive(const unsigned char* data, std::size_t size)
    : storing_(false), in_(data), capacity_(size) {}

namespace {
// Builds the value from the highest byte down, so p[0] ends up in the low 8 bits: for n = 2 and
// bytes 0x34 0x12 the result is 0x1234.
std::uint32_t LoadLE(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
// Writes the low n bytes of v, lowest first, and drops the bits above 8*n: storing 0x12345 with n
// = 2 writes 0x45 0x23.
void StoreLE(unsigned char* p, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
}  // namespace

void CArchive::Byte(int& value) {
    if (!Fits(1)) return;
    // Loading casts through signed char, so a stored 0xFF comes back as -1 and not as 255.
    if (storing_)
        data_[pos_] = static_cast<unsigned char>(value);
    else
        value = static_cast<signed char>(in_[pos_]);
    pos_ += 1;
}

// A value outside -32768..32767 loses its high bits when stored: 40000 is stored as 0x9C40 and
// loads as -25536.
void CArchive::Short(int& value) {
    if (!Fits(2)) return;
    if (storing_)
        StoreLE(data_ + pos_, static_cast<std::uint32_t>(value), 2);
    else
        value = static_cast<std::int16_t>(LoadLE(in_ + pos_, 2));
    pos_ += 2;
}

void CArchive::Int(int& value) {
    if (!Fits(4)) return;
    if (storing_)
        StoreLE(data_ + pos_, static_cast<std::uint32_t>(value), 4);
    else
        value = static_cast<std::int32_t>(LoadLE(in_ + pos_, 4));
    pos_ += 4;
}

void CArchive::Bytes(char* field, std::size_t n) {
    if (!Fits(n)) return;
    if (storing_)
        std::memcpy(data_ + pos_, field, n);
    else
        std::memcpy(field, in_ + pos_, n);
    pos_ += n;
}

// Storing only ORs set bits into the buffer and never clears any, so it depends on the owned
// buffer starting zero-filled.
void CArchive::Flags(int* flags, int count) {
    if (count <= 0) return;
    // Rounds up: 9 flags take 2 bytes, and the second byte carries only flag 8, in its lowest bit.
    std::size_t n = (static_cast<std::size_t>(count) + 7) / 8;
    if (!Fits(n)) return;
    if (storing_) {
        for (int i = 0; i < count; ++i)
            if (flags[i]) data_[pos_ + i / 8] |= static_cast<unsigned char>(1u << (i % 8));
    } else {
        // Every film read for a list unpacks two hundred flags: eight at a time
        // from a table of the 256 bytes' flags.
        static constexpr auto kUnpacked = [] {
            // t[b][k] is bit k of b, so t[5] is 1,0,1,0,0,0,0,0.
            std::array<std::array<int, 8>, 256> t{};
            for (unsigned b = 0; b < 256; ++b)
                for (unsigned k = 0; k < 8; ++k) t[b][k] = static_cast<int>(b >> k & 1u);
            return t;
        }();
        int i = 0;
        for (; i + 8 <= count; i += 8) std::memcpy(flags + i, kUnpacked[in_[pos_ + i / 8]].data(), sizeof(int) * 8);
        // The rest of the flags copies only count - i entries from the last byte, so the caller's
        // array is never written past count.
        if (i < count) std::memcpy(flags + i, kUnpacked[in_[pos_ + i / 8]].data(), sizeof(int) * (count - i));
    }
    pos_ += n;
}

void CArchive::Ints(int* values, int count) {
    // The image is little-endian like the machine: one copy when all fit.
    if constexpr (std::endian::native == std::endian::little) {
        const std::size_t n = static_cast<std::size_t>(count > 0 ? count : 0) * 4;
        // On a big-endian machine, or when the whole block does not fit, the loop below moves one
        // Int at a time and stops at the first that does not fit, so a short capacity still
        // transfers the leading values that fit; for count <= 0 the loop does nothing.
        if (n && Fits(n)) {
            if (storing_)
                std::memcpy(data_ + pos_, values, n);
            else
                std::memcpy(values, in_ + pos_, n);
            pos_ += n;
            return;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (!Fits(4)) return;
        if (storing_)
            StoreLE(data_ + pos_, static_cast<std::uint32_t>(values[i]), 4);
        else
            values[i] = static_cast<std::int32_t>(LoadLE(in_ + pos_, 4));
        pos_ += 4;
    }
}

void CArchive::Flags(bool* flags, int count) {
    if (count <= 0) return;
    std::vector<int> v(static_cast<std::size_t>(count));
    if (storing_)
        for (int i = 0; i < count; ++i) v[i] = flags[i] ? 1 : 0;
    // A position that did not move means the packed bytes did not fit; only when it moved are the
    // caller's bools overwritten, so a short loading archive leaves them unchanged.
    std::size_t before = pos_;
    Flags(v.data(), count);
    if (!storing_ && pos_ != before)
        for (int i = 0; i < count; ++i) flags[i] = v[i] != 0;
}

void CArchive::EightFlags(int& f0, int& f1, int& f2, int& f3, int& f4, int& f5, int& f6, int& f7) {
    int v[8] = {f0, f1, f2, f3, f4, f5, f6, f7};
    std::size_t before = pos_;
    Flags(v, 8);
    // The eight fields are copied into an array and back, and on loading they are written only
    // when the byte was actually read.
    if (!storing_ && pos_ != before) {
        f0 = v[0], f1 = v[1], f2 = v[2], f3 = v[3], f4 = v[4], f5 = v[5], f6 = v[6], f7 = v[7];
    }
}

void CArchive::Date(CDatum& date) {
    if (!Fits(4)) return;
    if (storing_) {
        // Example: day 5, month 3, year 100 stores 5 + 768 + 6553600 = 6554373.
        std::uint32_t v = date.IsEmpty() ? 0
                                         : static_cast<std::uint32_t>(date.Day) +
                                               256u * static_cast<std::uint32_t>(date.Month) +
                                               65536u * static_cast<std::uint32_t>(date.Year);
        StoreLE(data_ + pos_, v, 4);
    } else {
        // The day and month take one byte each; the year is shifted as a signed value, so a
        // negative year keeps its sign.
        std::uint32_t v = LoadLE(in_ + pos_, 4);
        if (v == 0)
            date.Clear();
        else
            date.Set(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                     static_cast<int>(static_cast<std::int32_t>(v) >> 16));
    }
    pos_ += 4;
}
