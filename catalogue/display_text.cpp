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

}  // namespace

std::string FilmListDisplayText(std::string_view cell) {
    static constexpr std::string_view kTags[] = {"<big>", "<b>",     "<link>",  "<u>",    "<red>",
                                                 "<green>", "<black>", "<gray>", "<stars>"};
    if (cell.size() > kCellTextLimit) cell = cell.substr(0, kCellTextLimit);
    // Tags are removed one kind after another, as plain text replacement, so a
    // tag formed only after an inner one is removed stays (as it would on screen).
    std::string text(cell);
    for (std::string_view tag : kTags) {
        std::string out;
        out.reserve(text.size());
        size_t pos = 0;
        for (size_t hit; (hit = text.find(tag, pos)) != std::string::npos; pos = hit + tag.size())
            out.append(text, pos, hit - pos);
        out.append(text, pos, std::string::npos);
        text.swap(out);
    }
    size_t lineEnd = text.find('\n');
    if (lineEnd != std::string::npos) text.resize(lineEnd);
    return text;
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
