#pragma once
// The backup coder's decoding rules written out plainly, byte by byte. The real
// decoder moves literal runs and copies in blocks; tests and the fuzzer check
// that it agrees with this one.
#include <string>

#include "exchange/lz77.h"

inline Lz77Status ReferenceDecode(const std::string& in, std::string& out) {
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
