// Compressing then decompressing any input gives it back, and both match
// searches code it alike; decoding any bytes agrees with the plain rules,
// ends cleanly and never claims more input than it was given.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/lz77.h"
#include "tests/support/lz77_reference.h"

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
