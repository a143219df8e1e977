#pragma once
// The backup's byte-oriented LZ77 coder: a 4096-byte circular window, codes
// escaped by 0x01, streamed both ways through 10000-byte buffers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Where the coder reads from. Read returns the number of bytes read (0 at the
// end) or a negative number on a read error.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual long Read(unsigned char* buffer, size_t size) = 0;
};

// Where the coder writes to; false on a write error.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(const unsigned char* data, size_t size) = 0;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const void* data, size_t size)
        : data_(static_cast<const unsigned char*>(data)), size_(size) {}
    explicit MemorySource(const std::string& bytes) : MemorySource(bytes.data(), bytes.size()) {}
    long Read(unsigned char* buffer, size_t size) override;

private:
    const unsigned char* data_;
    size_t size_;
    size_t pos_ = 0;
};

class StringSink : public ByteSink {
public:
    bool Write(const unsigned char* data, size_t size) override;
    std::string bytes;
};

// Reads or writes an open stdio stream from its current position.
class FileSource : public ByteSource {
public:
    explicit FileSource(std::FILE* f) : f_(f) {}
    long Read(unsigned char* buffer, size_t size) override;

private:
    std::FILE* f_;
};

class FileSink : public ByteSink {
public:
    explicit FileSink(std::FILE* f) : f_(f) {}
    bool Write(const unsigned char* data, size_t size) override;

private:
    std::FILE* f_;
};

constexpr size_t kLz77BufferSize = 10000;
constexpr int kLz77WindowSize = 4096;

enum class Lz77Status {
    Ok,
    ReadError,
    WriteError,
    Truncated,   // the input ended before the end code
    BadCopy,     // a copy from a window position that was never written
};

struct Lz77Result {
    Lz77Status status = Lz77Status::Ok;
    uint64_t consumed = 0;  // input bytes used, end code included
    uint64_t produced = 0;  // output bytes
};

// How the encoder finds matches. Both give the same bytes: Tree walks the
// search tree at every position; Indexed skips the walk where a sorted index
// shows that nothing can match (much faster on data that does not compress).
enum class Lz77Search { Indexed, Tree };

// Compresses the whole source into the sink, end code included.
Lz77Result Lz77Compress(ByteSource& source, ByteSink& sink, Lz77Search search = Lz77Search::Indexed);
// Decodes one stream up to and including its end code. The source may hold
// more bytes after it; `consumed` tells where the stream ended.
Lz77Result Lz77Decompress(ByteSource& source, ByteSink& sink);

// Convenience for memory buffers (tests, fuzzing).
std::string Lz77CompressBytes(const std::string& input, Lz77Search search = Lz77Search::Indexed);
Lz77Result Lz77DecompressBytes(const std::string& input, std::string& output);
