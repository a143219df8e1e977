/*
 * Keeps fixed-length record images in one growable byte vector, record i at offset i times the
 * length. The first Measure serialises a record into a 1024-byte scratch archive and fixes the
 * length; Empty keeps it. Add, ReadAt and WriteAt move images through CArchive; Find and Next scan
 * the images from the start. CJPGFilename adds a fixed file-name field after the CData header and
 * keeps that name zero-terminated.
 */
#include "storage/mem_base.h"

#include <algorithm>
#include <cstring>

bool CMemBase::Measure(CData& record) {
    // Once the length is known it is not measured again, even for a record that would serialise
    // longer.
    if (length_ > 0) return true;
    CArchive ar(kScratchSize);
    record.Serialize(ar);
    length_ = static_cast<int>(ar.Position());
    return length_ > 0;
}

int CMemBase::Count() const {
    return length_ > 0 ? static_cast<int>(data_.size() / static_cast<std::size_t>(length_)) : 0;
}

bool CMemBase::Add(CData& record) {
    if (!Measure(record)) return false;
    record.Belegt = 1;
    // Dnr = Count() makes WriteAt place the image just after the last one.
    record.Dnr = Count();
    return WriteAt(record);
}

bool CMemBase::AddCopy(CData& record) {
    const int dnr = record.Dnr;
    const int belegt = record.Belegt;
    bool ok = Add(record);
    record.Dnr = dnr;
    record.Belegt = belegt;
    return ok;
}

bool CMemBase::ReadAt(CData& record, int i) {
    if (length_ <= 0 || i < 0) return false;
    const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(length_);
    if (at + static_cast<std::size_t>(length_) > data_.size()) return false;
    CArchive in(data_.data() + at, static_cast<std::size_t>(length_));
    record.Serialize(in);
    record.Dnr = i;
    return true;
}

bool CMemBase::WriteAt(CData& record) {
    // Dnr may equal Count(), which appends; larger positions are refused, so no gap opens between
    // images.
    if (!Measure(record) || record.Dnr < 0 || record.Dnr > Count()) return false;
    CArchive out(static_cast<std::size_t>(length_));
    record.Serialize(out);
    const std::size_t at = static_cast<std::size_t>(record.Dnr) * static_cast<std::size_t>(length_);
    if (at + static_cast<std::size_t>(length_) > data_.size()) {
        // Grow in steps of 1024 bytes like a memory file.
        std::size_t need = at + static_cast<std::size_t>(length_);
        // Capacity is rounded up to a multiple of 1024: a need of 1100 bytes reserves 2048.
        if (need > data_.capacity()) data_.reserve((need + 1023) / 1024 * 1024);
        data_.resize(need, 0);
    }
    std::memcpy(data_.data() + at, out.Data(), static_cast<std::size_t>(length_));
    return true;
}

bool CMemBase::Find(int nummer, int externKey, CData& record) {
    if (length_ <= 0) return false;
    const int n = Count();
    // Only the header is looked at, so the caller's object changes only on a match.
    CData probe;
    for (int i = 0; i < n; ++i) {
        if (!ReadAt(probe, i)) return false;
        if (probe.Belegt == 0) continue;
        if (nummer != -1 && probe.Nummer != nummer) continue;
        if (externKey != -1 && probe.Extern != externKey) continue;
        return ReadAt(record, i);
    }
    return false;
}

bool CMemBase::Next(CData& record) {
    if (stop_) {
        stop_ = false;
        pos_ = 0;
        return false;
    }
    // pos_ survives between calls, so each call resumes after the record it last returned; free
    // images are skipped.
    while (ReadAt(record, pos_)) {
        ++pos_;
        if (record.Belegt != 0) return true;
    }
    pos_ = 0;
    return false;
}

void CMemBase::Empty() {
    data_.clear();
    pos_ = 0;
}

void CJPGFilename::Clear() {
    CData::Clear();
    std::memset(FileName, 0, sizeof FileName);
}

void CJPGFilename::Serialize(CArchive& ar) {
    CData::Serialize(ar);
    ar.Bytes(FileName, kFileNameSize);
}

bool CJPGFilename::IsValid() const {
    return CData::IsValid() && std::memchr(FileName, 0, kFileNameSize) != nullptr;
}

bool CJPGFilename::Repair() {
    CData::Repair();
    // When the name fills all 261 bytes, a terminator is forced into the last one.
    if (!std::memchr(FileName, 0, kFileNameSize)) FileName[kFileNameSize - 1] = 0;
    return true;
}

void CJPGFilename::SetFileName(const std::string& name) {
    std::memset(FileName, 0, sizeof FileName);
    // At most 260 characters are copied, so the zero fill always leaves a terminator; longer names
    // are cut.
    std::memcpy(FileName, name.data(), std::min<std::size_t>(name.size(), kFileNameSize - 1));
}
