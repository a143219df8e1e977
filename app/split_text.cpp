/*
 * Implements the two splitters: SplitText refills pieces_ from scratch, scanning for each
 * separator from the end of the previous one, and SplitQuoted cuts at the quote-c-quote separator,
 * then strips the quotes left at the outer ends.
 */
#include "app/split_text.h"

int CTextSplitter::SplitText(std::string_view text, std::string_view separator) {
    pieces_.clear();
    if (text.empty()) return 0;
    if (separator.empty()) {
        pieces_.emplace_back(text);
        return 1;
    }
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        pieces_.emplace_back(text.substr(start, at - start));
        // Scanning resumes after the whole separator, so matches never overlap: "aaa" cut at "aa"
        // gives "" and "a".
        start = at + separator.size();
    }
    pieces_.emplace_back(text.substr(start));
    return Count();
}

int CTextSplitter::SplitQuoted(std::string_view text, char c) {
    const char separator[3] = {'"', c, '"'};
    // Example: "\"a\",\"b\"" with ',' cuts into "\"a" and "b\"", which the two trims turn into a
    // and b.
    if (SplitText(text, std::string_view(separator, 3)) == 0) return 0;
    std::string& first = pieces_.front();
    first.erase(0, first.find_first_not_of('"') == std::string::npos ? first.size()
                                                                     : first.find_first_not_of('"'));
    std::string& last = pieces_.back();
    size_t keep = last.find_last_not_of('"');
    // A piece made only of quotes becomes empty.
    last.erase(keep == std::string::npos ? 0 : keep + 1);
    return Count();
}

const std::string& CTextSplitter::Piece(int i) const {
    static const std::string empty;
    if (i < 0 || i >= Count()) return empty;
    return pieces_[static_cast<size_t>(i)];
}
