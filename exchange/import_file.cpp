#include "exchange/import_file.h"

#include <fstream>
#include <sstream>
#include <unordered_set>

#include "platform/codepage.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) return false;
    content = all.str();
    return true;
}

// Calls f for every line; CR LF, LF and a lone CR end a line, and a last
// line without an ending counts only when it is not empty.
template <typename F>
void ForEachLine(std::string_view text, F f) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        if (!f(text.substr(start, end - start))) return;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

std::string_view FirstLine(std::string_view text) {
    std::string_view first;
    ForEachLine(text, [&](std::string_view line) {
        first = line;
        return false;
    });
    return first;
}

std::vector<std::string> SplitAt(std::string_view line, std::string_view separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t hit = line.find(separator, start);
        if (hit == std::string_view::npos) {
            out.emplace_back(line.substr(start));
            return out;
        }
        out.emplace_back(line.substr(start, hit - start));
        start = hit + separator.size();
    }
}

}  // namespace

std::vector<std::string> SplitImportLine(std::string_view line, bool quoted) {
    if (!quoted) return SplitAt(line, ",");
    std::vector<std::string> fields = SplitAt(line, "\",\"");
    std::string& first = fields.front();
    size_t text = first.find_first_not_of('"');
    first.erase(0, text == std::string::npos ? first.size() : text);
    std::string& last = fields.back();
    while (!last.empty() && last.back() == '"') last.pop_back();
    return fields;
}

ImportHeader ParseImportHeader(std::string_view firstLine) {
    ImportHeader h;
    h.quoted = firstLine.find("\",\"") != std::string_view::npos;
    h.fields = SplitImportLine(firstLine, h.quoted);
    return h;
}

bool ReadImportHeader(const std::string& path, ImportHeader& header) {
    std::string content;
    if (!ReadWholeFile(path, content)) return false;
    header = ParseImportHeader(FirstLine(content));
    return true;
}

int ChooseTitleColumn(const std::vector<std::string>& fields) {
    int column = 0;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i)
        for (const char* name : {"titel", "filmtitel", "name", "filmname"})
            if (Cp1252EqualNoCase(fields[i], name)) column = i;
    return column;
}

std::vector<std::string> TitleListFromText(std::string_view content, int column, bool quoted) {
    std::vector<std::string> titles;
    std::unordered_set<std::string> seen;  // upper-case forms
    if (column < 0) return titles;
    bool header = true;
    ForEachLine(content, [&](std::string_view line) {
        if (header) {
            header = false;
            return true;
        }
        std::vector<std::string> fields = SplitImportLine(line, quoted);
        if (static_cast<int>(fields.size()) <= column) return true;
        std::string title;
        for (char c : fields[column])
            if (c != '"') title += c;
        if (seen.insert(Cp1252ToUpper(title)).second) titles.push_back(std::move(title));
        return true;
    });
    return titles;
}

bool ReadTitleList(const std::string& path, int column, bool quoted, std::vector<std::string>& titles) {
    std::string content;
    if (!ReadWholeFile(path, content)) return false;
    titles = TitleListFromText(content, column, quoted);
    return true;
}
