#include "exchange/lz77.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

long MemorySource::Read(unsigned char* buffer, size_t size) {
    size_t n = size_ - pos_ < size ? size_ - pos_ : size;
    if (n) std::memcpy(buffer, data_ + pos_, n);
    pos_ += n;
    return static_cast<long>(n);
}

bool StringSink::Write(const unsigned char* data, size_t size) {
    bytes.append(reinterpret_cast<const char*>(data), size);
    return true;
}

long FileSource::Read(unsigned char* buffer, size_t size) {
    size_t n = std::fread(buffer, 1, size, f_);
    if (n < size && std::ferror(f_)) return -1;
    return static_cast<long>(n);
}

bool FileSink::Write(const unsigned char* data, size_t size) {
    return std::fwrite(data, 1, size, f_) == size;
}

namespace {

constexpr int N = kLz77WindowSize;
constexpr int F = 64;        // look-ahead
constexpr int HEAD = N;      // head node: its greater child is the root
constexpr int NIL = N + 1;   // "no node"; a valid index so it can be written to harmlessly
constexpr unsigned char ESC = 0x01;

class InBuffer {
public:
    explicit InBuffer(ByteSource& source) : source_(source) {}
    int Get() {
        if (pos_ == len_ && !Fill()) return -1;
        ++consumed;
        return buf_[pos_++];
    }
    // Hands out the bytes up to the next escape byte (or the end of the
    // buffered block) in one piece; 0 when the input has ended.
    size_t TakeUntil(unsigned char stop, const unsigned char*& run) {
        if (pos_ == len_ && !Fill()) return 0;
        run = buf_ + pos_;
        const void* hit = std::memchr(run, stop, len_ - pos_);
        size_t n = hit ? static_cast<size_t>(static_cast<const unsigned char*>(hit) - run) : len_ - pos_;
        pos_ += n;
        consumed += n;
        return n;
    }
    bool error = false;
    uint64_t consumed = 0;

private:
    bool Fill() {
        if (eof_ || error) return false;
        long n = source_.Read(buf_, sizeof buf_);
        if (n < 0) error = true;
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        len_ = static_cast<size_t>(n);
        pos_ = 0;
        return true;
    }
    ByteSource& source_;
    unsigned char buf_[kLz77BufferSize];
    size_t pos_ = 0, len_ = 0;
    bool eof_ = false;
};

class OutBuffer {
public:
    explicit OutBuffer(ByteSink& sink) : sink_(sink) {}
    void Put(unsigned char c) {
        if (len_ == sizeof buf_) Flush();
        buf_[len_++] = c;
        ++written;
    }
    void PutRun(const unsigned char* data, size_t n) {
        written += n;
        while (n) {
            if (len_ == sizeof buf_) Flush();
            size_t k = std::min(n, sizeof buf_ - len_);
            std::memcpy(buf_ + len_, data, k);
            len_ += k;
            data += k;
            n -= k;
        }
    }
    bool Flush() {
        if (len_ && !error && !sink_.Write(buf_, len_)) error = true;
        len_ = 0;
        return !error;
    }
    bool error = false;
    uint64_t written = 0;

private:
    ByteSink& sink_;
    unsigned char buf_[kLz77BufferSize];
    size_t len_ = 0;
};

class Encoder {
public:
    Encoder(ByteSource& source, ByteSink& sink, Lz77Search search)
        : in_(source), out_(sink), indexed_(search == Lz77Search::Indexed) {}

    Lz77Result Run() {
        Lz77Result r;
        int n = 0;
        for (; n < F + 1; ++n) {
            int c = in_.Get();
            if (c < 0) break;
            SetByte(n, static_cast<unsigned char>(c));
        }
        // An empty source still gets its end code, so that every stream in a
        // backup is self-delimiting even if a file shrank while being saved.
        if (n > 0) {
            InitTree();
            Literal(win_[0]);
            int q = 1, remaining = n - 1;
            // The index needs every key at its full length; near the end of
            // the source the tree alone decides.
            if (indexed_ && n == F + 1) {
                StartIndex();
                IndexInsert(0);
            } else {
                indexed_ = false;
            }
            while (remaining > 0) {
                int bestPos = 0;
                if (indexed_ && remaining < F) DropIndex();
                int len = indexed_ && AttachWithoutMatch(q) ? 0 : Insert(q, remaining, bestPos);
                int advance;
                if (len < 4) {
                    Literal(win_[q]);
                    advance = 1;
                } else {
                    int k;
                    if (len <= 15) {
                        k = len - 2;
                        advance = len;
                    } else if (len < 32) {
                        k = 13;
                        advance = 15;
                    } else if (len < 64) {
                        k = 14;
                        advance = 32;
                    } else {
                        k = 15;
                        advance = 64;
                    }
                    Code(static_cast<unsigned>(bestPos << 4 | k));
                }
                for (int i = 0; i < advance; ++i) {
                    int r = (q + F) & (N - 1);
                    if (indexed_ && parent_[r] != NIL) IndexErase(r);
                    Delete(r);
                    int c = in_.Get();
                    if (c >= 0)
                        SetByte(r, static_cast<unsigned char>(c));
                    else
                        --remaining;
                    q = (q + 1) & (N - 1);
                }
                if (out_.error) break;
            }
        }
        if (in_.error) {
            r.status = Lz77Status::ReadError;
        } else {
            Code(0);
            if (!out_.Flush()) r.status = Lz77Status::WriteError;
        }
        if (out_.error) r.status = Lz77Status::WriteError;
        r.consumed = in_.consumed;
        r.produced = out_.written;
        return r;
    }

private:
    void SetByte(int pos, unsigned char c) {
        win_[pos] = c;
        if (pos < F + 8) win_[pos + N] = c;
    }
    void Literal(unsigned char c) {
        if (c == ESC)
            Code(1);
        else
            out_.Put(c);
    }
    void Code(unsigned w) {
        out_.Put(ESC);
        out_.Put(static_cast<unsigned char>(w & 0xFF));
        out_.Put(static_cast<unsigned char>(w >> 8));
    }
    void InitTree() {
        for (int i = 0; i < N + 2; ++i) parent_[i] = kid_[i][0] = kid_[i][1] = NIL;
        kid_[HEAD][1] = 0;
        parent_[0] = HEAD;
    }
    static uint64_t Load8(const unsigned char* p) {
        uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    // Length of the common prefix of a and b, at most limit (<= 64). The
    // window's mirror keeps every 8-byte load inside the array.
    static int CommonLength(const unsigned char* a, const unsigned char* b, int limit) {
        for (int i = 0; i < limit; i += 8) {
            uint64_t x = Load8(a + i) ^ Load8(b + i);
            if (x) {
                int at = i + (__builtin_ctzll(x) >> 3);  // little-endian: lowest byte first
                return at < limit ? at : limit;
            }
        }
        return limit;
    }
    // Inserts q and returns the longest match among the nodes passed; the
    // first node reaching a length wins.
    int Insert(int q, int limit, int& bestPos) {
        int best = 0;
        int p = kid_[HEAD][1];
        if (p == NIL) {
            Attach(q, HEAD, 1);
            if (indexed_) IndexInsert(q);
            return 0;
        }
        const unsigned char* key = &win_[q];
        for (;;) {
            const unsigned char* node = &win_[p];
            int i = CommonLength(key, node, limit);
            if (i > best && p != 0) {
                best = i;
                bestPos = p;
            }
            if (i >= limit) {
                Replace(p, q);
                if (indexed_) {
                    IndexErase(p);
                    IndexInsert(q);
                }
                return best;
            }
            // A predicted branch lets the next node's load start early; a
            // computed index would wait for every compare.
            int next;
            if (key[i] > node[i]) {
                next = kid_[p][1];
                if (next == NIL) {
                    Attach(q, p, 1);
                    if (indexed_) IndexInsert(q);
                    return best;
                }
            } else {
                next = kid_[p][0];
                if (next == NIL) {
                    Attach(q, p, 0);
                    if (indexed_) IndexInsert(q);
                    return best;
                }
            }
            p = next;
        }
    }
    void Attach(int q, int at, int dir) {
        kid_[at][dir] = static_cast<uint16_t>(q);
        parent_[q] = static_cast<uint16_t>(at);
        kid_[q][0] = kid_[q][1] = NIL;
    }
    void Relink(int up, int from, int to) {
        kid_[up][kid_[up][1] == from ? 1 : 0] = static_cast<uint16_t>(to);
    }
    // q takes node p's place in the tree.
    void Replace(int p, int q) {
        parent_[q] = parent_[p];
        kid_[q][0] = kid_[p][0];
        kid_[q][1] = kid_[p][1];
        parent_[kid_[p][0]] = static_cast<uint16_t>(q);
        parent_[kid_[p][1]] = static_cast<uint16_t>(q);
        Relink(parent_[p], p, q);
        parent_[p] = NIL;
        parent_[NIL] = NIL;
    }
    void Delete(int p) {
        if (parent_[p] == NIL) return;
        int q;
        if (kid_[p][1] == NIL) {
            q = kid_[p][0];
        } else if (kid_[p][0] == NIL) {
            q = kid_[p][1];
        } else {
            // Replace p by its in-order predecessor.
            q = kid_[p][0];
            if (kid_[q][1] != NIL) {
                do q = kid_[q][1];
                while (kid_[q][1] != NIL);
                kid_[parent_[q]][1] = kid_[q][0];
                parent_[kid_[q][0]] = parent_[q];
                kid_[q][0] = kid_[p][0];
                parent_[kid_[p][0]] = static_cast<uint16_t>(q);
            }
            kid_[q][1] = kid_[p][1];
            parent_[kid_[p][1]] = static_cast<uint16_t>(q);
        }
        parent_[q] = parent_[p];
        Relink(parent_[p], p, q);
        parent_[p] = NIL;
        parent_[NIL] = NIL;  // the sentinel may have been written above
    }

    // --- Sorted index of the tree's keys ---------------------------------------
    // The tree walk costs a chain of dependent loads per position, most of it
    // spent on photographs where nothing matches. The same keys kept sorted
    // (buckets by their first bits, each a sorted list) give a
    // position's in-order neighbours almost directly. When neither shares 4
    // bytes with it, no node does: the walk would end in a literal and attach
    // the position below one of the two neighbours, so that is done without
    // the walk. Everything else takes the walk, so the coded bytes are always
    // the tree's. Data that compresses well fills few buckets with long lists;
    // there the index is dropped for the rest of the stream.
    static constexpr uint16_t NONE = 0xFFFF;
    // Buckets by the first two bytes: random data's lists stay near one entry.
    static constexpr int kBucketBits = 16;
    static constexpr int kBuckets = 1 << kBucketBits;
    static constexpr int kSummaryWords = (kBuckets / 64 + 63) / 64;
    static constexpr int kMaxListWalk = 48;
    static uint64_t Load8Big(const unsigned char* p) { return __builtin_bswap64(Load8(p)); }
    bool KeyLess(int a, int b) const {
        // Most keys differ in their first 8 bytes: one word compare decides.
        uint64_t x = Load8Big(&win_[a]), y = Load8Big(&win_[b]);
        if (x != y) return x < y;
        return std::memcmp(&win_[a] + 8, &win_[b] + 8, F - 8) < 0;
    }
    int BucketOf(int pos) const { return (win_[pos] << 8 | win_[pos + 1]) >> (16 - kBucketBits); }
    void StartIndex() {
        index_ = std::make_unique<Index>();
        std::fill(std::begin(index_->head), std::end(index_->head), NONE);
        std::fill(std::begin(index_->tail), std::end(index_->tail), NONE);
    }
    void DropIndex() {
        indexed_ = false;
        index_.reset();
    }
    // Finds where key q belongs in its bucket: the last entry below it and
    // the first entry not below it (NONE at either end). False when the walk
    // got too long (the index is then dropped).
    bool Locate(int q, int& below, int& notBelow) {
        below = NONE;
        int at = index_->head[BucketOf(q)];
        for (int steps = 0; at != NONE && KeyLess(at, q); ++steps) {
            if (steps > kMaxListWalk) {
                DropIndex();
                return false;
            }
            below = at;
            at = index_->next[at];
        }
        notBelow = at;
        return true;
    }
    void Link(int pos, int below, int notBelow) {
        Index& x = *index_;
        int b = BucketOf(pos);
        x.prev[pos] = static_cast<uint16_t>(below);
        x.next[pos] = static_cast<uint16_t>(notBelow);
        if (below == NONE) x.head[b] = static_cast<uint16_t>(pos); else x.next[below] = static_cast<uint16_t>(pos);
        if (notBelow == NONE) x.tail[b] = static_cast<uint16_t>(pos); else x.prev[notBelow] = static_cast<uint16_t>(pos);
        x.bits[b >> 6] |= uint64_t(1) << (b & 63);
        x.summary[b >> 12] |= uint64_t(1) << ((b >> 6) & 63);
    }
    void IndexInsert(int pos) {
        int below, notBelow;
        if (Locate(pos, below, notBelow)) Link(pos, below, notBelow);
    }
    void IndexErase(int pos) {
        Index& x = *index_;
        int b = BucketOf(pos);
        int below = x.prev[pos], above = x.next[pos];
        if (below == NONE) x.head[b] = static_cast<uint16_t>(above); else x.next[below] = static_cast<uint16_t>(above);
        if (above == NONE) x.tail[b] = static_cast<uint16_t>(below); else x.prev[above] = static_cast<uint16_t>(below);
        if (x.head[b] == NONE) {
            x.bits[b >> 6] &= ~(uint64_t(1) << (b & 63));
            if (!x.bits[b >> 6]) x.summary[b >> 12] &= ~(uint64_t(1) << ((b >> 6) & 63));
        }
    }
    // Nearest non-empty bucket below / above b, or -1.
    int BucketBelow(int b) const {
        const Index& x = *index_;
        int w = b >> 6;
        uint64_t bits = x.bits[w] & ((uint64_t(1) << (b & 63)) - 1);
        if (bits) return w * 64 + 63 - __builtin_clzll(bits);
        for (int s = w >> 6; s >= 0; --s) {
            uint64_t sum = x.summary[s];
            if (s == w >> 6) sum &= (uint64_t(1) << (w & 63)) - 1;
            if (sum) {
                int w2 = s * 64 + 63 - __builtin_clzll(sum);
                return w2 * 64 + 63 - __builtin_clzll(x.bits[w2]);
            }
        }
        return -1;
    }
    int BucketAbove(int b) const {
        const Index& x = *index_;
        int w = b >> 6;
        uint64_t bits = x.bits[w] & ~((uint64_t(2) << (b & 63)) - 1);
        if (bits) return w * 64 + __builtin_ctzll(bits);
        for (int s = w >> 6; s < kSummaryWords; ++s) {
            uint64_t sum = x.summary[s];
            if (s == w >> 6) sum &= ~((uint64_t(2) << (w & 63)) - 1);
            if (sum) {
                int w2 = s * 64 + __builtin_ctzll(sum);
                return w2 * 64 + __builtin_ctzll(x.bits[w2]);
            }
        }
        return -1;
    }
    bool SharesFour(int a, int b) const { return std::memcmp(&win_[a], &win_[b], 4) == 0; }
    // The literal case without the walk; false when the walk is needed.
    bool AttachWithoutMatch(int q) {
        if (++attempts_ == 4096) {
            // Mostly matches: the walk is needed anyway, the index only costs.
            if (failures_ > attempts_ / 2) {
                DropIndex();
                return false;
            }
            attempts_ = failures_ = 0;
        }
        int below, notBelow;
        if (!Locate(q, below, notBelow)) return false;
        ++failures_;
        if (notBelow != NONE && !KeyLess(q, notBelow)) return false;  // an equal key
        int pred = below, succ = notBelow;
        int b = BucketOf(q);
        if (pred == NONE) {
            int lb = BucketBelow(b);
            if (lb >= 0) pred = index_->tail[lb];
        }
        if (succ == NONE) {
            int ub = BucketAbove(b);
            if (ub >= 0) succ = index_->head[ub];
        }
        if ((pred != NONE && SharesFour(pred, q)) || (succ != NONE && SharesFour(succ, q))) return false;
        if (pred != NONE && kid_[pred][1] == NIL)
            Attach(q, pred, 1);
        else if (succ != NONE && kid_[succ][0] == NIL)
            Attach(q, succ, 0);
        else if (pred == NONE && succ == NONE && kid_[HEAD][1] == NIL)
            Attach(q, HEAD, 1);
        else
            return false;  // not reached in a search tree; the walk is always right
        Link(q, below, notBelow);
        --failures_;
        return true;
    }
    struct Index {
        uint16_t head[kBuckets], tail[kBuckets];  // per bucket: smallest and largest key
        uint16_t next[N], prev[N];                // sorted list within a bucket
        uint64_t bits[kBuckets / 64] = {};        // non-empty buckets
        uint64_t summary[kSummaryWords] = {};     // non-empty words of bits
    };

    InBuffer in_;
    OutBuffer out_;
    bool indexed_;
    std::unique_ptr<Index> index_;
    int attempts_ = 0, failures_ = 0;
    // The last F + 8 bytes mirror the first ones, so that compares never
    // wrap and 8-byte loads stay inside.
    unsigned char win_[N + F + 8] = {};
    uint16_t parent_[N + 2];
    uint16_t kid_[N + 2][2];  // [0] smaller child, [1] greater child
};

class Decoder {
public:
    Decoder(ByteSource& source, ByteSink& sink) : in_(source), out_(sink) {}

    Lz77Result Run() {
        Lz77Result r;
        r.status = Decode();
        // What was decoded before a failure still reaches the sink.
        if (!out_.Flush() && r.status == Lz77Status::Ok) r.status = Lz77Status::WriteError;
        r.consumed = in_.consumed;
        r.produced = out_.written;
        return r;
    }

private:
    Lz77Status Ended() const { return in_.error ? Lz77Status::ReadError : Lz77Status::Truncated; }

    Lz77Status Decode() {
        for (;;) {
            // Runs of literals are the common case in photographs: move them whole.
            const unsigned char* run = nullptr;
            if (size_t n = in_.TakeUntil(ESC, run)) EmitRun(run, n);
            int c = in_.Get();
            if (c < 0) return Ended();
            if (c != ESC) {
                Emit(static_cast<unsigned char>(c));
            } else {
                int lo = in_.Get();
                if (lo < 0) return Ended();
                int hi = in_.Get();
                if (hi < 0) return Ended();
                unsigned w = static_cast<unsigned>(lo | hi << 8);
                unsigned k = w & 0xF, p = w >> 4;
                if (k == 0) return Lz77Status::Ok;
                if (k == 1) {
                    Emit(ESC);
                } else {
                    unsigned n = k <= 13 ? k + 2 : (k == 14 ? 32 : 64);
                    // Before the window has filled once, a copy may only start at
                    // a position already written; later bytes of an overlapping
                    // copy are written before they are read.
                    if (total_ < static_cast<uint64_t>(N) && p >= total_) return Lz77Status::BadCopy;
                    Copy(p, n);
                }
            }
            if (out_.error) return Lz77Status::WriteError;
        }
    }
    void Emit(unsigned char c) {
        win_[pos_] = c;
        pos_ = (pos_ + 1) & (N - 1);
        ++total_;
        out_.Put(c);
    }
    void EmitRun(const unsigned char* data, size_t n) {
        out_.PutRun(data, n);
        total_ += n;
        if (n >= static_cast<size_t>(N)) {  // only the last N bytes stay in the window
            pos_ = static_cast<unsigned>((pos_ + (n - N)) & (N - 1));
            data += n - N;
            n = N;
        }
        size_t first = std::min(n, static_cast<size_t>(N - pos_));
        std::memcpy(win_ + pos_, data, first);
        std::memcpy(win_, data + first, n - first);
        pos_ = static_cast<unsigned>((pos_ + n) & (N - 1));
    }
    void Copy(unsigned p, unsigned n) {
        // Without wrap-around, and unless the copy repeats bytes it writes
        // itself (a source just behind the target), it is a block move.
        if (p + n <= static_cast<unsigned>(N) && pos_ + n <= static_cast<unsigned>(N) &&
            (p >= pos_ || p + n <= pos_)) {
            out_.PutRun(win_ + p, n);
            std::memmove(win_ + pos_, win_ + p, n);
            pos_ = (pos_ + n) & (N - 1);
            total_ += n;
            return;
        }
        for (unsigned i = 0; i < n; ++i) Emit(win_[(p + i) & (N - 1)]);
    }

    InBuffer in_;
    OutBuffer out_;
    unsigned char win_[N] = {};
    unsigned pos_ = 0;
    uint64_t total_ = 0;
};

}  // namespace

Lz77Result Lz77Compress(ByteSource& source, ByteSink& sink, Lz77Search search) {
    auto encoder = std::make_unique<Encoder>(source, sink, search);
    return encoder->Run();
}

Lz77Result Lz77Decompress(ByteSource& source, ByteSink& sink) {
    auto decoder = std::make_unique<Decoder>(source, sink);
    return decoder->Run();
}

std::string Lz77CompressBytes(const std::string& input, Lz77Search search) {
    MemorySource source(input);
    StringSink sink;
    Lz77Compress(source, sink, search);
    return sink.bytes;
}

Lz77Result Lz77DecompressBytes(const std::string& input, std::string& output) {
    MemorySource source(input);
    StringSink sink;
    Lz77Result r = Lz77Decompress(source, sink);
    output = std::move(sink.bytes);
    return r;
}
