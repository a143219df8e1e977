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

void ShowLiteralLess(std::string& text) {
    for (char& c : text)
        if (c == kLiteralLess) c = '<';
}

}  // namespace

std::string FilmListDisplayText(std::string_view cell) {
    static constexpr std::string_view kTags[] = {"<big>", "<b>",     "<link>",  "<u>",    "<red>",
                                                 "<green>", "<black>", "<gray>", "<stars>"};
    if (cell.size() > kCellTextLimit) cell = cell.substr(0, kCellTextLimit);
    // No tag holds a line break, so keeping the first line first gives the same text.
    cell = cell.substr(0, cell.find('\n'));
    // Tags are removed one kind after another, as plain text replacement, so a
    // tag formed only after an inner one is removed stays (as it would on screen).
    std::string text(cell);
    if (text.find('<') == std::string::npos) {
        ShowLiteralLess(text);
        return text;
    }
    for (std::string_view tag : kTags) {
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
    ShowLiteralLess(text);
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
