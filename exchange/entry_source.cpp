/*
 * Serves a coder's reads from one file and keeps the coder's output. EntrySource::Read refills a
 * 64 KB piece from the file, reading at the offset already handed out, then copies blocks from it
 * while summing the bytes. ChunkSink::Write appends output to fixed 64 KB chunks up to a limit,
 * and CopyTo replays those chunks in order into another sink.
 */
#include "exchange/entry_source.h"

#include <algorithm>
#include <cstring>

#include "exchange/backup_format.h"

long EntrySource::Read(unsigned char* buffer, size_t size) {
    if (shouldStop_ && shouldStop_()) {
        stopped = true;
        return -1;
    }
    // A refill happens only once the piece is used up, so `length` is also the file offset of the
    // next read.
    if (at_ == held_ && !ended_) {
        if (!piece_) piece_ = std::make_unique_for_overwrite<unsigned char[]>(kPiece);
        size_t got = 0;
        FileStatus st = file_.ReadAt(static_cast<int64_t>(length), piece_.get(), kPiece, &got);
        if (!st.ok() && st.cause != kCauseEndOfFile) {
            cause = st.cause ? st.cause : kCauseHardIO;
            return -1;
        }
        // A piece shorter than kPiece marks the end. Later calls find at_ == held_ with ended_ set
        // and return 0, which ends the stream.
        ended_ = got < kPiece;
        at_ = 0;
        held_ = got;
    }
    size_t n = std::min(size, held_ - at_);
    std::memcpy(buffer, piece_.get() + at_, n);
    at_ += n;
    checksum = ChecksumAdd(checksum, buffer, n);
    length += n;
    return static_cast<long>(n);
}

bool ChunkSink::Write(const unsigned char* data, size_t size) {
    // The write is refused before any byte is copied, so a refused write leaves the stream as it
    // was.
    if (size_ + size > limit_) {
        overflowed = true;
        return false;
    }
    while (size) {
        size_t used = size_ % kChunk;
        // A chunk is added only when size_ sits on a chunk boundary and no chunk exists for that
        // index yet.
        if (used == 0 && size_ / kChunk == chunks_.size()) chunks_.emplace_back(new unsigned char[kChunk]);
        size_t n = std::min(size, kChunk - used);
        std::memcpy(chunks_[size_ / kChunk].get() + used, data, n);
        size_ += n;
        data += n;
        size -= n;
    }
    return true;
}

bool ChunkSink::CopyTo(ByteSink& sink) const {
    uint64_t left = size_;
    for (const auto& chunk : chunks_) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(left, kChunk));
        if (n && !sink.Write(chunk.get(), n)) return false;
        left -= n;
    }
    return true;
}
