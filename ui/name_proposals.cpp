#include "ui/name_proposals.h"

#include <algorithm>
#include <array>

#include "controls/text_1252.h"

namespace {

// How Qt folds and orders each Windows-1252 character, as byte ranks: comparing
// rank strings bytewise orders them exactly as QString compares the folded (or
// the original) texts, since every character of the code page is one UTF-16 unit.
struct CharTables {
    std::vector<char16_t> foldedUnits;     // every unit a character folds to, ascending
    std::array<std::string, 256> foldKey;  // the ranks of a byte's folded units
    std::array<unsigned char, 256> rank;   // the byte's own unit, as a rank among all
    CharTables() {
        const auto& [chars, folded] = Cp1252CharacterTable();
        std::vector<char16_t> units;
        for (int b = 0; b < 256; ++b) {
            for (QChar u : folded[b]) foldedUnits.push_back(u.unicode());
            units.push_back(chars[b].isEmpty() ? 0 : chars[b].at(0).unicode());
        }
        std::sort(foldedUnits.begin(), foldedUnits.end());
        foldedUnits.erase(std::unique(foldedUnits.begin(), foldedUnits.end()), foldedUnits.end());
        std::vector<char16_t> ordered = units;
        std::sort(ordered.begin(), ordered.end());
        for (int b = 0; b < 256; ++b) {
            for (QChar u : folded[b]) foldKey[b] += static_cast<char>(FoldRank(u.unicode()));
            rank[b] = static_cast<unsigned char>(std::lower_bound(ordered.begin(), ordered.end(), units[b]) -
                                                 ordered.begin());
        }
    }
    // -1 for a unit no character of the code page folds to.
    int FoldRank(char16_t unit) const {
        auto at = std::lower_bound(foldedUnits.begin(), foldedUnits.end(), unit);
        return at != foldedUnits.end() && *at == unit ? static_cast<int>(at - foldedUnits.begin()) : -1;
    }
};

const CharTables& Tables() {
    static const CharTables tables;
    return tables;
}

uint64_t Prefix(std::string_view key) {
    uint64_t prefix = 0;
    for (size_t b = 0; b < 8; ++b) prefix = prefix << 8 | (b < key.size() ? static_cast<unsigned char>(key[b]) : 0u);
    return prefix;
}

// The original texts in QString's order: by the ranks of their bytes.
bool RankLess(std::string_view a, std::string_view b, const CharTables& t) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = t.rank[static_cast<unsigned char>(a[i])], y = t.rank[static_cast<unsigned char>(b[i])];
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

}  // namespace

void NameProposals::Build(const std::vector<std::string_view>& names) {
    const CharTables& t = Tables();
    names_.clear();
    keys_.clear();
    entries_.clear();
    size_t bytes = 0;
    for (std::string_view name : names) bytes += name.size();
    names_.reserve(bytes);
    keys_.reserve(bytes);
    entries_.reserve(names.size());
    for (std::string_view name : names) {
        // A register name is shorter than 40 bytes; longer ones are cut alike.
        name = name.substr(0, 0xFFFF / 2);
        Entry e{0, static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(keys_.size()),
                static_cast<uint16_t>(name.size()), 0};
        names_ += name;
        for (char c : name) keys_ += t.foldKey[static_cast<unsigned char>(c)];
        e.keySize = static_cast<uint16_t>(keys_.size() - e.keyAt);
        e.prefix = Prefix(KeyOf(e));
        entries_.push_back(e);
    }
    std::sort(entries_.begin(), entries_.end(), [this, &t](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        if (int c = KeyOf(a).compare(KeyOf(b))) return c < 0;
        return RankLess(NameOf(a), NameOf(b), t);
    });
    // A person listed as director and as actor is proposed once.
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [this](const Entry& a, const Entry& b) { return NameOf(a) == NameOf(b); }),
                   entries_.end());
}

QString NameProposals::NameAt(size_t index) const { return FromCp1252(Cp1252NameAt(index)); }

std::string_view NameProposals::Cp1252NameAt(size_t index) const {
    return index < entries_.size() ? NameOf(entries_[index]) : std::string_view();
}

NameProposals::Range NameProposals::Matching(const QString& typed) const {
    const CharTables& t = Tables();
    std::string key;
    for (QChar u : typed.toCaseFolded()) {
        const int r = t.FoldRank(u.unicode());
        if (r < 0) return {};  // no name holds that character
        key += static_cast<char>(r);
    }
    // The keys that begin with `key` stand together, right from the first key not below it.
    auto first = std::lower_bound(entries_.begin(), entries_.end(), key,
                                  [this](const Entry& e, const std::string& k) { return KeyOf(e) < k; });
    auto end = std::partition_point(first, entries_.end(),
                                    [this, &key](const Entry& e) { return KeyOf(e).substr(0, key.size()) == key; });
    return {static_cast<size_t>(first - entries_.begin()), static_cast<size_t>(end - first)};
}
