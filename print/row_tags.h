#pragma once
// The two tag dialects of list rows as the list controls draw and measure them.
#include <QColor>
#include <QRect>
#include <QString>

// ---- prefix tags of the report list (CNewListCtrl3) ---------------------------------

enum class RowKind { Data, Group, SubGroup, Separator };
// Decided by the start of the column-0 text, case ignored.
RowKind RowKindOf(const QString& column0);
// A heading's shown text: the rest after its tag with one blank before and after.
QString HeadingText(const QString& column0);

struct CellFormat {
    enum Kind { Text, IconRow, PercentBar };
    Kind kind = Text;
    bool bold = false;
    bool tab = false;     // the text starts 20 pixels further right
    QColor colour;        // invalid: the default colour
    QString text;         // shown text, with one blank before and after
    int number = 0;       // icons of an icon row, or the percentage
};
// The cell prefixes in their fixed order ("<b>", "<tab>", one of "<green>", "<red>",
// "<icon>" (only with a sub-item image), then " <proz>"), each only at the start.
CellFormat ParseCellPrefixes(const QString& cell, bool hasSubImage);

constexpr QColor kGreenText(0, 144, 32);
constexpr QColor kRedText(192, 0, 0);
constexpr QColor kBarPositive(50, 224, 100);
constexpr QColor kBarNegative(224, 80, 80);

// The percentage bar drawn for p in a cell rectangle: |p|·w/100 wide (at least 5, at
// most w − 2), 2 pixels inside at top and bottom, from the left edge.
QRect PercentBarRect(const QRect& cell, int percent);

// The whole number at the start of a text, as C's atoi reads it (0 when none).
int LeadingNumber(const QString& text);

// Display text of a report-list cell (tags removed, as the CSV export sees it).
QString ReportCellDisplayText(const QString& cell);
// Width measuring: removes a leading "<b>", then "<green>"/"<red>"; 0 for headings and
// separators; else the text as it stands.
QString MeasuredText(const QString& text, bool* isHeading);

// ---- inline tags of the film list (CJpgListCtrl2) -----------------------------------

struct InlineCell {
    QString text;            // the word tokens joined
    bool bold = false, underline = false, big = false, stars = false;
    QColor colour{0, 0, 0};
};
// One line of a film-list cell cut into tokens; unknown tags and a "<" without ">"
// become error words. linkColour is what "<link>" sets.
InlineCell ParseInlineTags(const QString& line, const QColor& linkColour);
// Display text of a film-list cell: the known tags removed anywhere, first line only.
QString FilmCellDisplayText(const QString& cell);
