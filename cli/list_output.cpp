/*
 * Renders a FilmList as aligned text, CSV or JSON. It also decides whether terminal output should
 * be UTF-8. Cells are Windows-1252 display texts. Text and CSV stay in that encoding until
 * ToOutputEncoding converts them, while ListAsJson converts its whole result to UTF-8 at the end.
 */
#include "cli/list_output.h"

#include <langinfo.h>

#include <algorithm>
#include <cstdio>

#include "catalogue/display_text.h"
#include "cli/list_names.h"
#include "exchange/csv_export.h"
#include "platform/codepage.h"

namespace {

// CR LF becomes LF, in place.
void ToLineFeeds(std::string& text) {
    size_t to = 0;
    for (size_t from = 0; from < text.size(); ++from) {
        // Only a CR directly before an LF is dropped; a lone CR is copied.
        if (text[from] == '\r' && from + 1 < text.size() && text[from + 1] == '\n') continue;
        text[to++] = text[from];
    }
    text.resize(to);
}

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

std::string ListAsText(const FilmList& list) {
    const size_t columns = list.columns.size();
    std::vector<std::string> cells;  // row by row, display texts
    cells.reserve((list.rows.size() + 1) * columns);
    // The headings come first and are assumed to hold one entry per column, so that i % columns
    // below gives each cell's column.
    for (const std::string& h : list.Headers()) cells.push_back(h);
    for (const FilmRow& row : list.rows)
        for (size_t c = 0; c < columns; ++c)
            cells.push_back(c < row.cells.size() ? FilmListDisplayText(row.cells[c]) : std::string());
    // One byte is one character in Windows-1252, so byte counts are widths.
    std::vector<size_t> width(columns, 0);
    for (size_t i = 0; i < cells.size(); ++i) width[i % columns] = std::max(width[i % columns], cells[i].size());
    std::string text;
    size_t lineWidth = 0;
    for (size_t w : width) lineWidth += w + 2;
    text.reserve((list.rows.size() + 1) * lineWidth);
    for (size_t i = 0; i < cells.size(); ++i) {
        size_t c = i % columns;
        text += cells[i];
        // Every column but the last is padded to its width plus two blanks: a width of 9 and a
        // 5-byte cell give 6 blanks. The last column gets no trailing blanks.
        if (c + 1 < columns)
            text.append(width[c] - cells[i].size() + 2, ' ');
        else
            text += '\n';
    }
    return text;
}

std::string ListCsvDocument(const FilmList& list) {
    // Rows are handed out by index, so CsvDocument reads the cells in place instead of taking a
    // copied table.
    return CsvDocument(list.Headers(), list.rows.size(),
                       [&](size_t i) -> const CsvRow& { return list.rows[i].cells; });
}

std::string ListAsCsv(const FilmList& list) {
    std::string text = ListCsvDocument(list);
    ToLineFeeds(text);
    return text;
}

std::string ListAsJson(const FilmList& list) {
    std::vector<std::string> keys = list.Headers();
    const int title = ColumnNumber(FilmColumn::Title), both = ColumnNumber(FilmColumn::TitleAndDirector);
    // When the Title column is shown, the TitleAndDirector column takes the dialog name as its key
    // so that no JSON key repeats.
    bool titleTwice = std::count(list.columns.begin(), list.columns.end(), title) > 0;
    for (size_t c = 0; c < list.columns.size(); ++c)
        if (list.columns[c] == both && titleTwice) keys[c] = ListColumnName(both);
    std::string json = "[";
    for (size_t r = 0; r < list.rows.size(); ++r) {
        const FilmRow& row = list.rows[r];
        // Gives "[\n{...},\n{...}\n]\n", and "[]\n" for an empty list.
        json += r ? ",\n{\"nummer\":" : "\n{\"nummer\":";
        json += std::to_string(row.nummer);
        for (size_t c = 0; c < keys.size(); ++c) {
            json += ',';
            AppendJsonString(json, keys[c]);
            json += ':';
            AppendJsonString(json, c < row.cells.size() ? FilmListDisplayText(row.cells[c]) : std::string());
        }
        json += '}';
    }
    json += list.rows.empty() ? "]\n" : "\n]\n";
    // The conversion runs on the finished text; the escapes and structure are ASCII and stay
    // unchanged.
    return Cp1252ToUtf8(json);
}

std::string ToOutputEncoding(std::string text, bool utf8) {
    if (!utf8) return text;
    return Cp1252ToUtf8(text);
}

bool LocaleWantsUtf8() {
    // Reads the codeset of LC_CTYPE and upper-cases it so that "utf-8" and "UTF-8" compare alike.
    std::string codeset = nl_langinfo(CODESET);
    for (char& c : codeset) c = static_cast<char>(Cp1252ToUpperChar(static_cast<unsigned char>(c)));
    // The plain C locale says ASCII; today's terminals are UTF-8 all the same.
    return !(codeset == "ISO-8859-1" || codeset == "ISO-8859-15" || codeset == "CP1252" ||
             codeset == "WINDOWS-1252");
}
