// Compressing then decompressing any input gives it back, and both match
// searches code it alike; decoding any bytes agrees with the plain rules,
// ends cleanly and never claims more input than it was given.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/lz77.h"

namespace {

// The decoding rules written out plainly, byte by byte; the real decoder moves
// literal runs and copies in blocks and must agree with it.
Lz77Status ReferenceDecode(const std::string& in, std::string& out) {
    unsigned char win[4096] = {};
    unsigned pos = 0;
    out.clear();
    auto emit = [&](unsigned char c) {
        win[pos] = c;
        pos = (pos + 1) % 4096;
        out += static_cast<char>(c);
    };
    for (size_t i = 0; i < in.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        if (c != 1) {
            emit(c);
            continue;
        }
        if (i + 2 >= in.size()) return Lz77Status::Truncated;
        unsigned w = static_cast<unsigned char>(in[i + 1]) | static_cast<unsigned char>(in[i + 2]) << 8;
        i += 2;
        unsigned k = w & 15, p = w >> 4;
        if (k == 0) return Lz77Status::Ok;
        if (k == 1) {
            emit(1);
            continue;
        }
        if (out.size() < 4096 && p >= out.size()) return Lz77Status::BadCopy;
        unsigned n = k <= 13 ? k + 2 : k == 14 ? 32 : 64;
        for (unsigned j = 0; j < n; ++j) emit(win[(p + j) % 4096]);
    }
    return Lz77Status::Truncated;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::string encoded = Lz77CompressBytes(input);
    std::string decoded;
    Lz77Result r = Lz77DecompressBytes(encoded, decoded);
    if (r.status != Lz77Status::Ok || decoded != input || r.consumed != encoded.size()) std::abort();
    // The index only skips tree walks that cannot change the result.
    if (Lz77CompressBytes(input, Lz77Search::Tree) != encoded) std::abort();

    Lz77Result raw = Lz77DecompressBytes(input, decoded);
    if (raw.consumed > size || raw.produced != decoded.size()) std::abort();
    // Each input byte yields at most 64 output bytes (a 3-byte code copies 64).
    if (decoded.size() > 64 * size) std::abort();
    std::string reference;
    if (ReferenceDecode(input, reference) != raw.status || reference != decoded) std::abort();
    return 0;
}
