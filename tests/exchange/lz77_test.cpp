#include "exchange/lz77.h"
#include "tests/support/lz77_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

namespace {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Hands out its bytes a few at a time, as a slow file or pipe might.
class TrickleSource : public ByteSource {
public:
    explicit TrickleSource(const std::string& bytes) : bytes_(bytes) {}
    long Read(unsigned char* buffer, size_t size) override {
        size_t n = std::min({size, bytes_.size() - pos_, size_t(1 + pos_ % 7)});
        std::copy_n(bytes_.data() + pos_, n, buffer);
        pos_ += n;
        return static_cast<long>(n);
    }

private:
    const std::string& bytes_;
    size_t pos_ = 0;
};

// Hands out one block (of 'x' or of the given bytes), then fails.
class FailingSource : public ByteSource {
public:
    FailingSource() = default;
    explicit FailingSource(std::string bytes) : bytes_(std::move(bytes)) {}
    long Read(unsigned char* buffer, size_t size) override {
        if (calls_++ > 0) return -1;
        if (bytes_.empty()) {
            std::fill_n(buffer, size, 'x');
            return static_cast<long>(size);
        }
        size_t n = std::min(size, bytes_.size());
        std::copy_n(bytes_.data(), n, buffer);
        return static_cast<long>(n);
    }

private:
    std::string bytes_;
    int calls_ = 0;
};

class FailingSink : public ByteSink {
public:
    bool Write(const unsigned char*, size_t) override { return false; }
};

std::string Generated(size_t n, unsigned seed, int alphabet) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng() % alphabet);
    // Sprinkle in repeats at every distance so copies of all lengths occur.
    for (size_t i = 0; i + 80 < n; i += 97) {
        size_t len = rng() % 70;
        for (size_t j = 0; j < len; ++j) s[i + j] = s[i / 2 + j];
    }
    return s;
}

}  // namespace

TEST(Lz77, DecodesRandomValidStreamsLikeTheRules) {
    // Random mixes of literal runs, escapes and copies from anywhere in the
    // window (behind, overlapping, wrapping), far past the first 4096 bytes.
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        std::string stream;
        size_t produced = 0;
        while (produced < 30000) {
            int kind = static_cast<int>(rng() % 4);
            if (kind == 0 || produced == 0) {
                int n = 1 + static_cast<int>(rng() % 300);
                for (int i = 0; i < n; ++i) stream += static_cast<char>(2 + rng() % 254);
                produced += static_cast<size_t>(n);
            } else if (kind == 1) {
                stream += std::string("\x01\x01\x00", 3);
                produced += 1;
            } else {
                unsigned k = 2 + rng() % 14;
                unsigned limit = produced < 4096 ? static_cast<unsigned>(produced) : 4096u;
                unsigned p = static_cast<unsigned>(rng() % limit);
                if (kind == 3 && produced >= 4096) p = static_cast<unsigned>((produced - 1 - rng() % 8) % 4096);
                unsigned w = p << 4 | k;
                stream += '\x01';
                stream += static_cast<char>(w & 0xFF);
                stream += static_cast<char>(w >> 8);
                produced += k <= 13 ? k + 2 : k == 14 ? 32 : 64;
            }
        }
        stream += std::string("\x01\x00\x00", 3);
        std::string expected, decoded;
        ASSERT_EQ(ReferenceDecode(stream, expected), Lz77Status::Ok);
        TrickleSource trickle(stream);
        StringSink sink;
        Lz77Result r = Lz77Decompress(trickle, sink);
        ASSERT_EQ(r.status, Lz77Status::Ok);
        EXPECT_EQ(sink.bytes, expected) << round;
        ASSERT_EQ(Lz77DecompressBytes(stream, decoded).status, Lz77Status::Ok);
        EXPECT_EQ(decoded, expected) << round;
    }
}

TEST(Lz77, EncodesTheDocumentedExamples) {
    struct Case {
        std::string input, encoded;
    } cases[] = {
        // Two literals, 64 bytes from position 1, 4 bytes from position 2, the end code.
        {std::string(70, ' '), "20 20 01 1F 00 01 22 00 01 00 00"},
        {"\x01", "01 01 00 01 00 00"},
        {"a\x01" "b", "61 01 01 00 62 01 00 00"},
        // Four equal bytes after the start are a copy of 4 from position 1.
        {"xyyyyy", "78 79 01 12 00 01 00 00"},
        {"", "01 00 00"},
    };
    for (const Case& c : cases) {
        std::string encoded = Lz77CompressBytes(c.input);
        EXPECT_EQ(Hex(encoded), c.encoded) << Hex(c.input);
        std::string decoded;
        Lz77Result r = Lz77DecompressBytes(encoded, decoded);
        EXPECT_EQ(r.status, Lz77Status::Ok);
        EXPECT_EQ(decoded, c.input);
        EXPECT_EQ(r.consumed, encoded.size());
    }
}

TEST(Lz77, DecodesHandWrittenStreams) {
    struct Case {
        std::string stream, output;
    } cases[] = {
        {Bytes({'A', 'B', 0x01, 0x00, 0x00}), "AB"},
        {Bytes({0x01, 0x01, 0x00, 0x01, 0x00, 0x00}), "\x01"},
        // Overlapping copy of 4 from position 0 repeats the two bytes written so far.
        {Bytes({'a', 'b', 0x01, 0x02, 0x00, 0x01, 0x00, 0x00}), "ababab"},
        // k = 14 copies 32 bytes, k = 15 copies 64.
        {Bytes({'z', 0x01, 0x0E, 0x00, 0x01, 0x00, 0x00}), std::string(33, 'z')},
        {Bytes({'z', 0x01, 0x0F, 0x00, 0x01, 0x00, 0x00}), std::string(65, 'z')},
        // Copy from position 2 (w = 0x2B: k = 11, 13 bytes), starting mid-stream.
        {Bytes({'0', '1', '2', '3', 0x01, 0x2B, 0x00, 0x01, 0x00, 0x00}), "0123" "2323232323232"},
    };
    for (const Case& c : cases) {
        std::string decoded;
        Lz77Result r = Lz77DecompressBytes(c.stream, decoded);
        EXPECT_EQ(r.status, Lz77Status::Ok) << Hex(c.stream);
        EXPECT_EQ(decoded, c.output) << Hex(c.stream);
    }
}

TEST(Lz77, CopiesWrapAroundTheWindow) {
    // 4100 distinct-ish literals, then a copy from position 4095 that runs over
    // the window's end into positions 0 and 1 (now holding bytes 4096, 4097).
    std::string stream, expected;
    for (int i = 0; i < 4100; ++i) {
        char c = static_cast<char>(2 + i % 250);
        stream += c;
        expected += c;
    }
    unsigned w = 4095u << 4 | 2;  // 4 bytes
    stream += Bytes({0x01, int(w & 0xFF), int(w >> 8), 0x01, 0x00, 0x00});
    expected += expected.substr(4095, 1) + expected.substr(4096, 3);
    std::string decoded;
    ASSERT_EQ(Lz77DecompressBytes(stream, decoded).status, Lz77Status::Ok);
    EXPECT_EQ(decoded, expected);
}

TEST(Lz77, DamagedStreamsFailCleanly) {
    struct Case {
        std::string stream;
        Lz77Status status;
    } cases[] = {
        {"", Lz77Status::Truncated},
        {"abc", Lz77Status::Truncated},                       // no end code
        {Bytes({'a', 0x01}), Lz77Status::Truncated},          // code cut after the escape
        {Bytes({'a', 0x01, 0x00}), Lz77Status::Truncated},    // code cut after its low byte
        {Bytes({0x01, 0x02, 0x00, 0x01, 0x00, 0x00}), Lz77Status::BadCopy},  // nothing written yet
        {Bytes({'a', 'b', 0x01, 0x22, 0x00, 0x01, 0x00, 0x00}), Lz77Status::BadCopy},  // from position 2 of 2
        {Bytes({'a', 'b', 0x01, 0xF2, 0xFF, 0x01, 0x00, 0x00}), Lz77Status::BadCopy},  // from 4095
    };
    for (const Case& c : cases) {
        std::string decoded;
        EXPECT_EQ(Lz77DecompressBytes(c.stream, decoded).status, c.status) << Hex(c.stream);
    }
}

TEST(Lz77, RoundTripsAndReportsWhereTheStreamEnds) {
    struct Case {
        size_t size;
        int alphabet;
    } cases[] = {{1, 256}, {64, 2}, {65, 2}, {66, 3}, {4095, 4}, {4097, 256},
                 {25000, 2}, {60000, 256}, {130000, 17}};
    unsigned seed = 1;
    for (const Case& c : cases) {
        std::string input = Generated(c.size, seed++, c.alphabet);
        std::string encoded = Lz77CompressBytes(input);
        // Whatever follows the end code (the next entry head) is not read into the stream.
        std::string decoded;
        Lz77Result r = Lz77DecompressBytes(encoded + "NEXT ENTRY", decoded);
        ASSERT_EQ(r.status, Lz77Status::Ok) << c.size;
        EXPECT_EQ(decoded, input) << c.size;
        EXPECT_EQ(r.consumed, encoded.size());
        EXPECT_EQ(r.produced, input.size());
    }
    std::string escapes(20000, '\x01');
    std::string decoded;
    Lz77DecompressBytes(Lz77CompressBytes(escapes), decoded);
    EXPECT_EQ(decoded, escapes);
}

TEST(Lz77, IndexedSearchCodesExactlyLikeTheTreeWalk) {
    std::mt19937 rng(5);
    auto random = [&](size_t n) {
        std::string s(n, '\0');
        for (auto& c : s) c = static_cast<char>(rng());
        return s;
    };
    std::vector<std::string> inputs = {
        random(70), random(4200), random(200000),
        // Photograph-like data with short repeats now and then.
        Generated(150000, 21, 256),
        // Text: few buckets, long lists, mostly matches.
        [&] {
            std::string t;
            while (t.size() < 120000) t += "Nacht Stadt Herz Spiel Reise "[rng() % 29];
            return t;
        }(),
        // Records: zero runs between short texts, and a random byte each.
        [&] {
            std::string t;
            while (t.size() < 100000) {
                std::string r(3600, '\0');
                for (int i = 0; i < 40; ++i) r[4 + i] = static_cast<char>('A' + rng() % 26);
                r[3000] = static_cast<char>(rng());
                t += r;
            }
            return t;
        }(),
        // Random data that turns repetitive halfway, and back.
        random(30000) + std::string(30000, 'z') + random(30000),
        // Keys sharing long prefixes with the first position's.
        std::string(100, 'a') + random(5000) + std::string(100, 'a') + random(5000),
        std::string(3, '\x01') + random(10000),
        // Photograph bytes with every 0xFF followed by 0x00: one crowded
        // bucket among sparse ones.
        [&] {
            std::string t;
            while (t.size() < 150000) {
                char c = static_cast<char>(rng());
                t += c;
                if (c == '\xFF') t += '\0';
            }
            return t;
        }(),
        // A quarter of all keys start alike but differ within 4 bytes: the
        // bucket grows too long for the index halfway through.
        [&] {
            std::string t;
            while (t.size() < 60000) t += "QZ" + random(2);
            return t + random(30000);
        }(),
    };
    for (size_t i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(Lz77CompressBytes(inputs[i], Lz77Search::Indexed), Lz77CompressBytes(inputs[i], Lz77Search::Tree))
            << "input " << i;
}

TEST(Lz77, OutputDoesNotDependOnHowTheSourceIsRead) {
    std::string input = Generated(40000, 7, 5);
    TrickleSource trickle(input);
    StringSink sink;
    ASSERT_EQ(Lz77Compress(trickle, sink).status, Lz77Status::Ok);
    EXPECT_EQ(sink.bytes, Lz77CompressBytes(input));

    TrickleSource compressed(sink.bytes);
    StringSink out;
    Lz77Result r = Lz77Decompress(compressed, out);
    EXPECT_EQ(r.status, Lz77Status::Ok);
    EXPECT_EQ(out.bytes, input);
}

TEST(Lz77, ReportsReadAndWriteErrors) {
    FailingSource failing;
    StringSink sink;
    EXPECT_EQ(Lz77Compress(failing, sink).status, Lz77Status::ReadError);
    // The same in the middle of bytes that do not compress.
    std::string noise = Generated(25000, 9, 256);
    FailingSource failingNoise(noise);
    EXPECT_EQ(Lz77Compress(failingNoise, sink).status, Lz77Status::ReadError);
    FailingSource failing2;
    EXPECT_EQ(Lz77Decompress(failing2, sink).status, Lz77Status::ReadError);

    std::string input = Generated(30000, 3, 256);
    MemorySource source(input);
    FailingSink full;
    EXPECT_EQ(Lz77Compress(source, full).status, Lz77Status::WriteError);
    std::string encoded = Lz77CompressBytes(input);
    MemorySource source2(encoded);
    EXPECT_EQ(Lz77Decompress(source2, full).status, Lz77Status::WriteError);
}
