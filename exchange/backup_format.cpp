/*
 * Encodes and decodes the backup's file head and entry heads as fixed byte arrays, and sums bytes
 * for entry checksums. Integers go through Put32 and Get32, lowest byte first. Encoders start from
 * a zeroed array, so every field they do not set stays zero, including the seal area of an
 * unsealed head. Decoders read only the fields a reader uses and assume the buffer is long enough.
 */
#include "exchange/backup_format.h"

#include <cstring>

namespace {

void Put32(unsigned char* at, uint32_t v) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
    at[2] = static_cast<unsigned char>(v >> 16);
    at[3] = static_cast<unsigned char>(v >> 24);
}

uint32_t Get32(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

std::array<unsigned char, kBackupHeadSize> EncodeBackupHead(const BackupHead& head) {
    std::array<unsigned char, kBackupHeadSize> b{};
    Put32(&b[0], static_cast<uint32_t>(head.headSize));
    // The values at offsets 4, 20 and 24 are constants, not taken from BackupHead.
    Put32(&b[4], 4);
    Put32(&b[16], static_cast<uint32_t>(head.date));
    Put32(&b[20], 1);
    Put32(&b[24], 1);
    Put32(&b[68], static_cast<uint32_t>(head.version));
    if (head.sealed) {
        std::memcpy(&b[kSealOffset], kSealTag, sizeof kSealTag);
        Put32(&b[kSealOffset + 4], head.entries);
        // fileLength spans two words, low then high, so lengths past 4 GiB are kept.
        Put32(&b[kSealOffset + 8], static_cast<uint32_t>(head.fileLength));
        Put32(&b[kSealOffset + 12], static_cast<uint32_t>(head.fileLength >> 32));
    }
    return b;
}

BackupHead DecodeBackupHead(const unsigned char* bytes) {
    BackupHead h;
    h.headSize = static_cast<int32_t>(Get32(bytes));
    h.date = static_cast<int32_t>(Get32(bytes + 16));
    h.version = static_cast<int32_t>(Get32(bytes + 68));
    // Heads with zeros where the tag goes decode as unsealed, and entries and fileLength stay 0.
    h.sealed = std::memcmp(bytes + kSealOffset, kSealTag, sizeof kSealTag) == 0;
    if (h.sealed) {
        h.entries = Get32(bytes + kSealOffset + 4);
        h.fileLength = Get32(bytes + kSealOffset + 8) | uint64_t(Get32(bytes + kSealOffset + 12)) << 32;
    }
    return h;
}

std::array<unsigned char, kEntryHeadSize> EncodeEntryHead(const EntryHead& entry) {
    std::array<unsigned char, kEntryHeadSize> b{};
    Put32(&b[0], static_cast<uint32_t>(entry.headSize));
    // At most 259 path bytes are copied, so byte 263 of the zeroed array stays 0 as the
    // terminator.
    size_t n = entry.path.size() < kEntryPathSize - 1 ? entry.path.size() : kEntryPathSize - 1;
    std::memcpy(&b[4], entry.path.data(), n);
    Put32(&b[264], static_cast<uint32_t>(entry.kind));
    Put32(&b[268], entry.length);
    b[272] = entry.checksum;
    return b;
}

EntryHead DecodeEntryHead(const unsigned char* bytes) {
    EntryHead e;
    e.headSize = static_cast<int32_t>(Get32(bytes));
    const char* path = reinterpret_cast<const char*>(bytes + 4);
    // strnlen stops within the 260-byte field, so an unterminated path still ends inside the head.
    e.path.assign(path, strnlen(path, kEntryPathSize));
    e.kind = static_cast<int32_t>(Get32(bytes + 264));
    e.length = Get32(bytes + 268);
    e.checksum = bytes[272];
    return e;
}

uint8_t ChecksumAdd(uint8_t sum, const unsigned char* data, size_t size) {
    // Sixteen byte sums at once, each wrapping modulo 256 like the total: every
    // byte of a backup passes here.
    typedef unsigned char Lanes __attribute__((vector_size(16)));
    // Each lane wraps on its own. Because the total is also taken modulo 256, this changes
    // nothing: 0xFF and 0x02 in one lane give 0x01, as 257 mod 256 does.
    Lanes lanes = {};
    size_t i = 0;
    for (; i + sizeof lanes <= size; i += sizeof lanes) {
        Lanes v;
        std::memcpy(&v, data + i, sizeof v);
        lanes += v;
    }
    // Lane bytes and then the leftover tail are added in an unsigned int, and only the final cast
    // wraps.
    unsigned s = sum;
    for (size_t k = 0; k < sizeof lanes; ++k) s += lanes[k];
    for (; i < size; ++i) s += data[i];
    return static_cast<uint8_t>(s);
}
