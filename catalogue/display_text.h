#pragma once
// The text a list cell shows with its tags removed. Sorting, the CSV export
// and list printing all work on this text, never on the raw cell.
#include <string>
#include <string_view>

// Lists read cells back into a buffer of this many characters.
constexpr int kCellTextLimit = 1023;

// A "<" of a film's own text (title, names) in a film list cell: no tag starts
// there, and display texts and drawing show it as "<".
constexpr char kLiteralLess = '\x01';
// Marks every "<" of cell from `from` on as kLiteralLess.
void MarkLiteralLess(std::string& cell, size_t from);

// The film list's inline tags ("<b>", "<gray>", "<stars>", ... anywhere in the
// cell): every such tag is removed, marked "<" shown as "<", and only the
// first line is kept.
std::string FilmListDisplayText(std::string_view cell);
// The same appended to `out`, without a string of its own.
void AppendFilmListDisplayText(std::string& out, std::string_view cell);
// True when FilmListDisplayText would give the cell back unchanged (no tag, no
// line break, within the limit): callers can then use the cell as it is.
bool IsPlainFilmListText(std::string_view cell);

// The prefix tags of the other report lists ("<b>", "<tab>", "<icon>",
// "<green>"/"<red>" at the start, then "<group>", "<subgroup>", "<line>",
// "<proz>"); tags are matched regardless of letter case.
std::string ReportListDisplayText(std::string_view cell);
