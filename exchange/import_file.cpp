/*
 * Turns the bytes of an import file into Windows-1252 text and then into a title list.
 * DecodeImportText recognises UTF-16 with a byte order mark, UTF-8 with or without one, or else
 * keeps the bytes as they are. ParseImportHeader takes the separator and the field names from the
 * first line, and ChooseTitleColumn picks a column from those names. TitleListFromText then splits
 * every later line and gathers distinct titles. ReadImportHeader and ReadTitleList each read and
 * decode the whole file on their own.
 */
#include "exchange/import_file.h"

#include <algorithm>
#include <unordered_set>

#include "platform/atomic_file.h"
#include "platform/codepage.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Sets `high` when a byte above 0x7F occurs.
bool IsUtf8(std::string_view s, bool& high) {
    // The lo/hi pair narrows the second byte: E0 needs A0..BF (no overlong forms), ED stops at 9F
    // (no surrogates), F0 needs 90..BF, and F4 stops at 8F (nothing above U+10FFFF). For example,
    // "\xE0\x80\x80" fails because 0x80 < 0xA0.
    high = false;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        high = true;
        size_t len;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is not UTF-8.
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? (cc < lo || cc > hi) : (cc & 0xC0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}

// Calls f for every line; CR LF, LF and a lone CR end a line, and a last
// line without an ending counts only when it is not empty.
template <typename F>
void ForEachLine(std::string_view text, F f) {
    // For "a\r\nb\rc\n" f sees "a", "b" and "c". A final ending leaves start at the end, so no
    // empty last line is passed. "\n\r" counts as two endings with an empty line between them.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        // A false return from f stops the walk; the return of the unended last line is not looked
        // at.
        if (!f(text.substr(start, end - start))) return;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

// UTF-16 after its byte order mark (little or big endian) as UTF-8; an
// unpaired surrogate or a last odd byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian) {
    // Builds a 16-bit unit from two bytes, in the byte order given by the mark.
    auto unit = [&](size_t i) -> char32_t {
        auto lo = static_cast<unsigned char>(bytes[i + (littleEndian ? 0 : 1)]);
        auto hi = static_cast<unsigned char>(bytes[i + (littleEndian ? 1 : 0)]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    auto put = [](std::string& out, char32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    };
    constexpr char32_t kReplacement = 0xFFFD;
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t u = unit(i);
        // A high surrogate followed by a low one forms one code point. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. The check i + 3 < size ensures the second unit exists.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                put(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        put(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
    }
    // An odd byte left over at the end becomes one replacement character.
    if (i < bytes.size()) put(out, kReplacement);
    return out;
}

// A title that holds nothing to show: empty, or only blanks, control
// characters and NULs (a line of a file padded with zeros).
bool IsBlankTitle(std::string_view title) {
    // Bytes above 0x7F are taken as visible, because each byte is compared as unsigned.
    for (char c : title)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

std::string_view FirstLine(std::string_view text) {
    // When there is no line ending, find gives npos and the min keeps the whole text.
    return text.substr(0, std::min(text.size(), text.find_first_of("\r\n")));
}

}  // namespace

ImportText DecodeImportText(std::string_view bytes) {
    ImportText result;
    // What a spreadsheet saves as "Unicode text": UTF-16 with its byte order mark.
    std::string fromUtf16;
    const bool littleEndian = bytes.substr(0, 2) == "\xFF\xFE";
    if (littleEndian || bytes.substr(0, 2) == "\xFE\xFF") {
        fromUtf16 = Utf16ToUtf8(bytes.substr(2), littleEndian);
        // `bytes` now views fromUtf16, which lives until the function returns.
        bytes = fromUtf16;
    }
    bool bom = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (bom) bytes.remove_prefix(kByteOrderMark.size());
    bool high = false;
    // Text that did not come from UTF-16, has no UTF-8 mark, and is either invalid UTF-8 or pure
    // ASCII is kept byte for byte. In that case utf8 stays false and unmappable stays 0.
    if (fromUtf16.empty() && !bom && (!IsUtf8(bytes, high) || !high)) {
        result.text.assign(bytes);
        return result;
    }
    result.utf8 = true;
    result.text = Utf8ToCp1252(bytes);
    // Every "?" the conversion added stands for a character it could not map.
    auto questions = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
    // Counts the '?' characters in the result minus those in the source. A source with two '?'
    // whose conversion has five gives 3.
    result.unmappable = static_cast<int>(questions(result.text) - questions(bytes));
    return result;
}

char ImportSeparator(std::string_view firstLine) {
    // Precedence is comma, then semicolon, then tab. A comma anywhere in the first line wins, even
    // inside quotes, and a line with none of the three falls back to a comma.
    if (firstLine.find(',') != std::string_view::npos) return ',';
    if (firstLine.find(';') != std::string_view::npos) return ';';
    if (firstLine.find('\t') != std::string_view::npos) return '\t';
    return ',';
}

std::vector<std::string> SplitImportLine(std::string_view line, char separator) {
    // The list starts with one field, so an empty line yields one empty field. Each separator adds
    // a field: "a;;b" with ';' gives "a", "", "b".
    std::vector<std::string> fields(1);
    size_t i = 0;
    bool fieldStart = true;
    while (i < line.size()) {
        char c = line[i];
        if (c == separator) {
            fields.emplace_back();
            fieldStart = true;
            ++i;
            continue;
        }
        // A quote is special only at the start of a field. Inside the quotes, separators are kept.
        // Text after the closing quote joins the same field, so "\"a\"b" gives "ab". An unclosed
        // quote runs to the end of the line.
        if (c == '"' && fieldStart) {
            // A quoted stretch: up to the closing quote, "" is one quote.
            std::string& field = fields.back();
            for (++i; i < line.size(); ++i) {
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            fieldStart = false;
            continue;
        }
        fields.back() += c;
        fieldStart = false;
        ++i;
    }
    return fields;
}

ImportHeader ParseImportHeader(std::string_view text) {
    ImportHeader h;
    std::string_view first = FirstLine(text);
    h.separator = ImportSeparator(first);
    h.fields = SplitImportLine(first, h.separator);
    return h;
}

bool ReadImportHeader(const std::string& path, ImportHeader& header) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    ImportText decoded = DecodeImportText(bytes);
    header = ParseImportHeader(decoded.text);
    header.utf8 = decoded.utf8;
    header.unmappable = decoded.unmappable;
    return true;
}

int ChooseTitleColumn(const std::vector<std::string>& fields) {
    // The last field that matches wins. Case is ignored, so "Titel" matches. When nothing matches,
    // the result is column 0.
    int column = 0;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i)
        for (const char* name : {"titel", "filmtitel", "name", "filmname"})
            if (Cp1252EqualNoCase(fields[i], name)) column = i;
    return column;
}

std::vector<std::string> TitleListFromText(std::string_view text, int column, char separator, int* blank) {
    std::vector<std::string> titles;
    if (blank) *blank = 0;
    std::unordered_set<std::string> seen;  // upper-case forms
    // A negative column gives an empty list and leaves *blank at 0.
    if (column < 0) return titles;
    bool header = true;
    ForEachLine(text, [&](std::string_view line) {
        if (header) {
            header = false;
            return true;
        }
        std::vector<std::string> fields = SplitImportLine(line, separator);
        // A row too short for the column is skipped and is not counted as blank.
        if (static_cast<int>(fields.size()) <= column) return true;
        std::string title;
        for (char c : fields[column])
            if (c != '"' && c != '\0') title += c;
        // Nothing to show would make a film without a title: kept as the empty title.
        if (IsBlankTitle(title)) {
            title.clear();
            if (blank) ++*blank;
        }
        // Duplicates are found through the upper-case form, and the first spelling is kept. All
        // blank rows collapse into one empty title, while *blank counts every blank row.
        if (seen.insert(Cp1252ToUpper(title)).second) titles.push_back(std::move(title));
        return true;
    });
    return titles;
}

bool ReadTitleList(const std::string& path, int column, char separator, std::vector<std::string>& titles,
                   int* blank) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    // The file is decoded again here, and the caller supplies the separator.
    titles = TitleListFromText(DecodeImportText(bytes).text, column, separator, blank);
    return true;
}
