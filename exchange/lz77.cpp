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
constexpr int SCRATCH = N + 2;  // takes the writes that a branch-free update does not need
constexpr unsigned char ESC = 0x01;

class InBuffer {
public:
    explicit InBuffer(ByteSource& source) : source_(source) {}
    int Get() {
        if (pos_ == len_ && !Fill()) return -1;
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
        return n;
    }
    uint64_t Consumed() const { return before_ + pos_; }
    bool error = false;

private:
    bool Fill() {
        if (eof_ || error) return false;
        long n = source_.Read(buf_, sizeof buf_);
        if (n < 0) error = true;
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        before_ += len_;
        len_ = static_cast<size_t>(n);
        pos_ = 0;
        return true;
    }
    ByteSource& source_;
    unsigned char buf_[kLz77BufferSize];
    size_t pos_ = 0, len_ = 0;
    uint64_t before_ = 0;  // bytes of the blocks before this one
    bool eof_ = false;
};

class OutBuffer {
public:
    explicit OutBuffer(ByteSink& sink) : sink_(sink) {}
    void Put(unsigned char c) {
        if (len_ == sizeof buf_) Flush();
        buf_[len_++] = c;
    }
    void PutRun(const unsigned char* data, size_t n) {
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
        flushed_ += len_;
        len_ = 0;
        return !error;
    }
    uint64_t Written() const { return flushed_ + len_; }
    bool error = false;

private:
    ByteSink& sink_;
    unsigned char buf_[kLz77BufferSize];
    size_t len_ = 0;
    uint64_t flushed_ = 0;  // bytes handed to the sink (or lost to its error)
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
                if (indexed_ && LiteralRun(q, remaining)) {
                    if (out_.error) break;
                    continue;
                }
                int len = Insert(q, remaining, bestPos);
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
                    if (parent_[r] != NIL) {
                        if (indexed_)
                            DeleteKnowingPredecessor(r, IndexErase(r));
                        else
                            Delete(r);
                    }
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
        r.consumed = in_.Consumed();
        r.produced = out_.Written();
        return r;
    }

private:
    // Codes literals for as long as the index shows that nothing matches.
    // True when it stopped after a literal (the source or the sink ended);
    // false when position q needs the walk.
    bool LiteralRun(int& q, int& remaining) {
        for (;;) {
            if (!AttachWithoutMatch(q)) return false;
            Literal(win_[q]);
            int r = (q + F) & (N - 1);
            if (parent_[r] != NIL) DeleteKnowingPredecessor(r, IndexErase(r));
            int c = in_.Get();
            q = (q + 1) & (N - 1);
            if (c < 0) {
                --remaining;
                return true;
            }
            SetByte(r, static_cast<unsigned char>(c));
            if (out_.error) return true;
        }
    }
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
        for (int i = 0; i < N + 3; ++i) parent_[i] = kid_[i][0] = kid_[i][1] = NIL;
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
    // Removes p, which is in the tree.
    void Delete(int p) {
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
    // a if c (0 or 1), else b, without a branch. The compiler makes a branch
    // of a plain conditional, which the tree's random shapes mispredict half
    // the time; a conditional move is two instructions.
    static int Select(int c, int a, int b) {
#if defined(__x86_64__)
        asm("test %1, %1\n\tcmovne %2, %0" : "+r"(b) : "r"(c), "r"(a) : "cc");
        return b;
#else
        return b ^ ((a ^ b) & -c);
#endif
    }
    // The same removal when p's in-order predecessor is known (the index
    // tells it): no walk down to it, and the cases are told apart by selects
    // rather than branches, which the tree's random shapes would mispredict.
    // Writes that a case does not need go to the scratch node.
    void DeleteKnowingPredecessor(int p, int pred) {
        int l = kid_[p][0], g = kid_[p][1];
        int two = (l != NIL) & (g != NIL);
        int one = Select(g == NIL, l, g);
        int q = Select(two, pred, one);
        int deep = two & (q != l);
        // Deep predecessor: it leaves its place to its smaller child and
        // takes p's smaller subtree.
        int qUp = parent_[q], qSmall = kid_[q][0];
        kid_[Select(deep, qUp, SCRATCH)][1] = static_cast<uint16_t>(qSmall);
        parent_[Select(deep, qSmall, SCRATCH)] = static_cast<uint16_t>(qUp);
        kid_[Select(deep, q, SCRATCH)][0] = static_cast<uint16_t>(l);
        parent_[Select(deep, l, SCRATCH)] = static_cast<uint16_t>(q);
        // With two children the predecessor also takes p's greater subtree.
        kid_[Select(two, q, SCRATCH)][1] = static_cast<uint16_t>(g);
        parent_[Select(two, g, SCRATCH)] = static_cast<uint16_t>(q);
        int up = parent_[p];
        parent_[q] = static_cast<uint16_t>(up);
        kid_[up][kid_[up][1] == p] = static_cast<uint16_t>(q);
        parent_[p] = NIL;
        parent_[NIL] = NIL;
    }

    // --- Sorted index of the tree's keys ---------------------------------------
    // The tree walk costs a chain of dependent, badly predicted steps per
    // position, most of it spent on photographs where nothing matches. The
    // same keys kept in one sorted, doubly linked list give a position's
    // in-order neighbours almost directly: buckets by the first two bytes
    // remember their smallest key, and a bitmap of non-empty buckets finds
    // the next one up. When neither neighbour shares 4 bytes with the
    // position, no node does: the walk would end in a literal and attach the
    // position below one of the two, so that is done without the walk.
    // Everything else takes the walk, so the coded bytes are always the
    // tree's. The list also hands a removed node's predecessor to the tree.
    // Data that compresses well makes long buckets; there the index is
    // dropped for the rest of the stream.
    static constexpr int END = N;  // the list's head: next is the smallest key, prev the largest
    static constexpr int kBuckets = 1 << 16;
    static constexpr int kSummaryWords = kBuckets / 64 / 64;
    static constexpr int kMaxListWalk = 48;
    bool KeyLess(int a, int b) const {
        // Most keys differ in their first 8 bytes: one word compare decides.
        uint64_t x = __builtin_bswap64(Load8(&win_[a])), y = __builtin_bswap64(Load8(&win_[b]));
        if (x != y) return x < y;
        return std::memcmp(&win_[a] + 8, &win_[b] + 8, F - 8) < 0;
    }
    int BucketOf(int pos) const {
        uint16_t v;
        std::memcpy(&v, &win_[pos], sizeof v);
        return __builtin_bswap16(v);
    }
    bool SharesFour(int a, int b) const { return Load4(&win_[a]) == Load4(&win_[b]); }
    static uint32_t Load4(const unsigned char* p) {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    void StartIndex() {
        std::memset(index_.bits, 0, sizeof index_.bits);  // the word after the last too
        std::memset(index_.summary, 0, sizeof index_.summary);
        index_.next[END] = index_.prev[END] = END;
    }
    void DropIndex() { indexed_ = false; }
    bool Filled(int b) const { return index_.bits[b >> 6] >> (b & 63) & 1; }
    // The smallest key of the nearest non-empty bucket above b, or END.
    int FirstAbove(int b) const {
        const Index& x = index_;
        int w = b >> 6;
        // Buckets are sparse: looking at the next word too saves a badly
        // predicted branch on most steps.
        uint64_t near = x.bits[w] & ~((uint64_t(2) << (b & 63)) - 1), next = x.bits[w + 1];
        if (near | next) {
            uint64_t useNext = uint64_t(0) - (near == 0);
            uint64_t bits = near | (next & useNext);
            return x.first[w * 64 + static_cast<int>(64 & useNext) + __builtin_ctzll(bits)];
        }
        for (int s = w >> 6; s < kSummaryWords; ++s) {
            uint64_t sum = x.summary[s];
            if (s == w >> 6) sum &= ~((uint64_t(2) << (w & 63)) - 1);
            if (sum) {
                int w2 = s * 64 + __builtin_ctzll(sum);
                return x.first[w2 * 64 + __builtin_ctzll(x.bits[w2])];
            }
        }
        return END;
    }
    // The first key not below q (END past the largest); false when the
    // bucket is too long to walk (the index is then dropped).
    __attribute__((always_inline)) bool Locate(int q, int b, int& notBelow, bool& filled) {
        const Index& x = index_;
        filled = Filled(b);
        if (!filled) {
            notBelow = FirstAbove(b);
            return true;
        }
        int at = x.first[b];
        for (int steps = 0; at != END && BucketOf(at) == b && KeyLess(at, q); ++steps) {
            if (steps > kMaxListWalk) {
                DropIndex();
                return false;
            }
            at = x.next[at];
        }
        notBelow = at;
        return true;
    }
    // Puts q into the list just before succ.
    void Link(int q, int b, int succ, bool filled) {
        Index& x = index_;
        int pred = x.prev[succ];
        x.next[q] = static_cast<uint16_t>(succ);
        x.prev[q] = static_cast<uint16_t>(pred);
        x.next[pred] = static_cast<uint16_t>(q);
        x.prev[succ] = static_cast<uint16_t>(q);
        // q heads its bucket unless its predecessor is in the same bucket.
        if (!filled) {
            x.first[b] = static_cast<uint16_t>(q);
            if (!x.bits[b >> 6]) x.summary[b >> 12] |= uint64_t(1) << ((b >> 6) & 63);
            x.bits[b >> 6] |= uint64_t(1) << (b & 63);
        } else if (x.first[b] == succ) {
            x.first[b] = static_cast<uint16_t>(q);
        }
    }
    void IndexInsert(int q) {
        int b = BucketOf(q), succ;
        bool filled;
        if (Locate(q, b, succ, filled)) Link(q, b, succ, filled);
    }
    // Removes pos and returns its predecessor in key order (END for none).
    int IndexErase(int pos) {
        Index& x = index_;
        int pred = x.prev[pos], succ = x.next[pos];
        x.next[pred] = static_cast<uint16_t>(succ);
        x.prev[succ] = static_cast<uint16_t>(pred);
        int b = BucketOf(pos);
        if (x.first[b] == pos) {
            if ((succ != END) & (BucketOf(succ) == b)) {
                x.first[b] = static_cast<uint16_t>(succ);
            } else {
                x.bits[b >> 6] &= ~(uint64_t(1) << (b & 63));
                if (!x.bits[b >> 6]) x.summary[b >> 12] &= ~(uint64_t(1) << ((b >> 6) & 63));
            }
        }
        return pred;
    }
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
        int b = BucketOf(q), succ;
        bool filled;
        if (!Locate(q, b, succ, filled)) return false;
        int pred = index_.prev[succ];
        // An equal key or a neighbour sharing 4 bytes: the walk decides. Only a
        // key of q's own bucket can share its first 4 bytes, so without one
        // nothing needs comparing. (A missing neighbour reads the window's
        // mirror at END: at worst a needless walk.)
        if (filled && (int(SharesFour(pred, q)) | int(SharesFour(succ, q)))) {
            ++failures_;
            return false;
        }
        // Of two neighbours in a search tree one lies below the other, on
        // the side facing it: q goes there. The successor has a smaller child
        // exactly when it is the one above (a smallest key has none), so its
        // own child tells, without waiting for the predecessor. Selects rather
        // than branches; the tree's shape is random on such data.
        // (END is HEAD's index: an empty tree gets q as its root.)
        int right = (succ == END) | (kid_[succ][0] != NIL);
        int at = Select(right, pred, succ);
        Attach(q, at, right);
        Link(q, b, succ, filled);
        return true;
    }
    struct Index {
        uint16_t first[kBuckets];            // per non-empty bucket: its smallest key
        uint16_t next[N + 1], prev[N + 1];   // the sorted list; END is its head
        uint64_t bits[kBuckets / 64 + 1];     // non-empty buckets; the last word stays 0
        uint64_t summary[kSummaryWords];  // non-empty words of bits
    };

    InBuffer in_;
    OutBuffer out_;
    bool indexed_;
    Index index_;  // valid while indexed_
    int attempts_ = 0, failures_ = 0;
    // The last F + 8 bytes mirror the first ones, so that compares never
    // wrap and 8-byte loads stay inside.
    unsigned char win_[N + F + 8] = {};
    uint16_t parent_[N + 3];
    uint16_t kid_[N + 3][2];  // [0] smaller child, [1] greater child
};

class Decoder {
public:
    Decoder(ByteSource& source, ByteSink& sink) : in_(source), out_(sink) {}

    Lz77Result Run() {
        Lz77Result r;
        r.status = Decode();
        // What was decoded before a failure still reaches the sink.
        if (!out_.Flush() && r.status == Lz77Status::Ok) r.status = Lz77Status::WriteError;
        r.consumed = in_.Consumed();
        r.produced = out_.Written();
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
