#pragma once
// Backup files assembled byte by byte in tests, independently of the writer.
#include <cstdint>
#include <string>

inline std::string Le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

inline std::string HandHead(uint32_t size = 72, uint32_t version = 16, uint32_t date = 0) {
    return Le32(size) + Le32(4) + std::string(8, '\0') + Le32(date) + Le32(1) + Le32(1) +
           std::string(40, '\0') + Le32(version);
}

inline uint8_t HandSum(const std::string& content) {
    unsigned sum = 0;
    for (unsigned char c : content) sum += c;
    return static_cast<uint8_t>(sum);
}

// Entry head plus stream; the checksum is that of `content` unless given.
inline std::string HandEntry(const std::string& path, const std::string& stream, const std::string& content,
                             uint32_t kind = 3, int checksum = -1) {
    std::string p = path;
    p.resize(260, '\0');
    char sum = static_cast<char>(checksum < 0 ? HandSum(content) : checksum);
    return Le32(276) + p + Le32(kind) + Le32(static_cast<uint32_t>(content.size())) + sum +
           std::string(3, '\0') + stream;
}

// A stream of literals only (none of them 0x01), with its end code.
inline std::string LiteralStream(const std::string& text) { return text + std::string("\x01\x00\x00", 3); }
