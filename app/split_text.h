#pragma once
// The shared text splitters. A splitter object keeps the pieces of its last
// split; Piece(i) gives an empty text for an index outside them.
#include <string>
#include <string_view>
#include <vector>

class CTextSplitter {
public:
    // Cuts at every occurrence of separator; empty pieces between adjacent
    // separators are kept, the text after the last separator is the last piece.
    // An empty text gives no piece. Returns the number of pieces.
    int SplitText(std::string_view text, std::string_view separator);
    // For lines of fields all in double quotes: splits at quote, c, quote and
    // removes the leading quotes of the first and the trailing quotes of the last piece.
    int SplitQuoted(std::string_view text, char c);

    int Count() const { return static_cast<int>(pieces_.size()); }
    const std::string& Piece(int i) const;
    const std::vector<std::string>& Pieces() const { return pieces_; }

private:
    std::vector<std::string> pieces_;
};
