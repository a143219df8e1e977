#include "catalogue/display_text.h"

#include "platform/codepage.h"

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view tag) {
    return text.size() >= tag.size() && Cp1252EqualNoCase(text.substr(0, tag.size()), tag);
}

bool RemovePrefix(std::string_view& text, std::string_view tag) {
    if (!StartsWithNoCase(text, tag)) return false;
    text.remove_prefix(tag.size());
    return true;
}

constexpr std::string_view kFilmListTags[] = {"<big>", "<b>",     "<link>",  "<u>",    "<red>",
                                              "<green>", "<black>", "<gray>", "<stars>"};

// The first line within the limit: no tag holds a line break, so keeping the
// first line first gives the same text.
std::string_view FirstLine(std::string_view cell) {
    if (cell.size() > kCellTextLimit) cell = cell.substr(0, kCellTextLimit);
    return cell.substr(0, cell.find('\n'));
}

// Appends `line` with every marked "<" shown as "<".
void AppendShown(std::string& out, std::string_view line) {
    const size_t at = out.size();
    out += line;
    for (size_t i = out.find(kLiteralLess, at); i != std::string::npos; i = out.find(kLiteralLess, i + 1)) out[i] = '<';
}

}  // namespace

void AppendFilmListDisplayText(std::string& out, std::string_view cell) {
    const std::string_view line = FirstLine(cell);
    // The common cells: no tag, or one tag and no other "<" (removing that one
    // cannot form another tag, so plain removal gives the same text).
    const size_t less = line.find('<');
    if (less == std::string_view::npos) return AppendShown(out, line);
    if (line.find('<', less + 1) == std::string_view::npos) {
        for (std::string_view tag : kFilmListTags)
            if (line.compare(less, tag.size(), tag) == 0) {
                AppendShown(out, line.substr(0, less));
                return AppendShown(out, line.substr(less + tag.size()));
            }
        return AppendShown(out, line);
    }
    // Tags are removed one kind after another, as plain text replacement, so a
    // tag formed only after an inner one is removed stays (as it would on screen).
    std::string text(line);
    for (std::string_view tag : kFilmListTags) {
        size_t hit = text.find(tag);
        if (hit == std::string::npos) continue;
        // Compact in place; what is left of a removed tag is not searched again.
        size_t w = hit;
        for (size_t r = hit; r < text.size();) {
            if (text[r] == '<' && text.compare(r, tag.size(), tag) == 0)
                r += tag.size();
            else
                text[w++] = text[r++];
        }
        text.resize(w);
    }
    AppendShown(out, text);
}

std::string FilmListDisplayText(std::string_view cell) {
    std::string text;
    AppendFilmListDisplayText(text, cell);
    return text;
}

void MarkLiteralLess(std::string& cell, size_t from) {
    for (size_t i = cell.find('<', from); i != std::string::npos; i = cell.find('<', i + 1)) cell[i] = kLiteralLess;
}

bool IsPlainFilmListText(std::string_view cell) {
    if (cell.size() > kCellTextLimit) return false;
    // Asked for every cell of a list: one pass, not a search per character.
    for (char c : cell)
        if (c == '<' || c == '\n' || c == kLiteralLess) return false;
    return true;
}

std::string ReportListDisplayText(std::string_view cell) {
    if (cell.size() > kCellTextLimit) cell = cell.substr(0, kCellTextLimit);
    RemovePrefix(cell, "<b>");
    RemovePrefix(cell, "<tab>");
    RemovePrefix(cell, "<icon>");
    if (!RemovePrefix(cell, "<green>")) RemovePrefix(cell, "<red>");
    if (RemovePrefix(cell, "<group>") || RemovePrefix(cell, "<subgroup>")) return std::string(cell);
    if (StartsWithNoCase(cell, "<line>") || StartsWithNoCase(cell, "<proz>")) return std::string();
    return std::string(cell);
}
