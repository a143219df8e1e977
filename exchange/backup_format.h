#pragma once
// Byte layout of a backup file: a 72-byte file head, then per saved file a
// 276-byte entry head followed by the file's LZ77 stream. Integers are 32-bit
// little-endian. Encoding and decoding work on memory so they can be fuzzed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kBackupHeadSize = 72;
constexpr int kEntryHeadSize = 276;
constexpr int kEntryPathSize = 260;
constexpr int kEntryKindCompressed = 3;
constexpr int kBackupVersion = 16;

// A backup says in its head how many entries and bytes it holds, so that one
// cut at an entry boundary is told from a whole one. The fields lie in the
// head's zero bytes 28-43, which readers never looked at: older backups (zero
// there) restore as before, and older readers read these as before.
constexpr int kSealOffset = 28;
constexpr char kSealTag[4] = {'G', 'A', 'N', 'Z'};

struct BackupHead {
    int32_t headSize = kBackupHeadSize;
    int32_t version = kBackupVersion;
    int32_t date = 0;  // day | month << 8 | year << 16; 0 = no date
    bool sealed = false;     // the tag at 28 is there: the two counts hold
    uint32_t entries = 0;    // at 32
    uint64_t fileLength = 0; // at 36, low and high 32 bits
};

struct EntryHead {
    int32_t headSize = kEntryHeadSize;
    std::string path;  // relative to the program folder, "\" between names, Windows-1252
    int32_t kind = kEntryKindCompressed;
    uint32_t length = 0;
    uint8_t checksum = 0;
};

std::array<unsigned char, kBackupHeadSize> EncodeBackupHead(const BackupHead& head);
// Reads the fields a reader looks at; no check is made here.
BackupHead DecodeBackupHead(const unsigned char* bytes);

// The path is cut to 259 bytes so that it stays terminated.
std::array<unsigned char, kEntryHeadSize> EncodeEntryHead(const EntryHead& entry);
EntryHead DecodeEntryHead(const unsigned char* bytes);

// Sum of all bytes modulo 256.
uint8_t ChecksumAdd(uint8_t sum, const unsigned char* data, size_t size);
