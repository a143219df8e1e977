#pragma once
// Reading one file that a backup saves: a coder source over the program's
// file interface that sums the bytes it hands out, and the buffers a
// compressed stream is kept in until its turn comes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/lz77.h"
#include "platform/file.h"

// Reads a file from its start and hands it out in the blocks the coder asks
// for. The file is read in larger pieces, as a call to the system costs more
// than copying a block, and a short piece is taken as its end. Read returns
// -1 on a read error (cause in `cause`) and when `shouldStop` says so.
class EntrySource : public ByteSource {
public:
    EntrySource(File& file, std::function<bool()> shouldStop = {})
        : file_(file), shouldStop_(std::move(shouldStop)) {}
    long Read(unsigned char* buffer, size_t size) override;

    uint64_t length = 0;   // bytes handed out so far
    uint8_t checksum = 0;  // their sum modulo 256
    int cause = 0;         // storage error cause of a failed read
    bool stopped = false;

private:
    static constexpr size_t kPiece = 64 * 1024;
    File& file_;
    std::function<bool()> shouldStop_;
    std::unique_ptr<unsigned char[]> piece_;
    size_t at_ = 0, held_ = 0;  // the unread part of the piece: [at_, held_)
    bool ended_ = false;
};

// Keeps a compressed stream in 64 KB chunks (no copying as it grows; a small
// file's stream costs one chunk) and refuses to grow past `limit` bytes.
class ChunkSink : public ByteSink {
public:
    explicit ChunkSink(uint64_t limit) : limit_(limit) {}
    bool Write(const unsigned char* data, size_t size) override;
    // Hands every byte to `sink` in order; false when the sink refuses.
    bool CopyTo(ByteSink& sink) const;
    uint64_t size() const { return size_; }
    uint64_t capacity() const { return chunks_.size() * kChunk; }
    bool overflowed = false;

private:
    static constexpr size_t kChunk = 64 * 1024;
    std::vector<std::unique_ptr<unsigned char[]>> chunks_;
    uint64_t size_ = 0, limit_;
};
