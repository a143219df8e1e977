#pragma once
// The names the search dialog proposes, in its order: case ignored first (as
// QString::toCaseFolded folds), then the case itself, each name once. The names
// stay Windows-1252 bytes with order keys made through byte tables, so that a
// register of 200 000 people is put in order without a QString per name, and
// only the proposals on screen become QStrings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

class NameProposals {
public:
    // Windows-1252 names, in any order and with repeats.
    void Build(const std::vector<std::string_view>& names);
    size_t Count() const { return entries_.size(); }
    QString NameAt(size_t index) const;
    std::string_view Cp1252NameAt(size_t index) const;

    // The names that begin with `typed`, case ignored: indexes [first, first + count).
    struct Range {
        size_t first = 0;
        size_t count = 0;
    };
    Range Matching(const QString& typed) const;

private:
    struct Entry {
        uint64_t prefix;  // the key's first 8 bytes, big-endian: most compares end here
        uint32_t nameAt, keyAt;
        uint16_t nameSize, keySize;
    };
    std::string_view KeyOf(const Entry& e) const { return std::string_view(keys_).substr(e.keyAt, e.keySize); }
    std::string_view NameOf(const Entry& e) const { return std::string_view(names_).substr(e.nameAt, e.nameSize); }

    std::string names_;  // every name once, back to back
    std::string keys_;   // the folded names as ranks of their folded characters
    std::vector<Entry> entries_;
};
