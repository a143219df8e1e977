/*
 * Reads the tag markup of list cells. RowKindOf and HeadingText look at column 0.
 * ParseCellPrefixes peels a cell's leading tags in one fixed order and reads a number after
 * "<icon>" or "<proz>", which PercentBarRect turns into a bar width. ParseInlineTags walks a line
 * once, turning tags into flags of the whole cell and keeping the rest as word tokens.
 */
#include "print/row_tags.h"

#include <QRect>

#include "catalogue/display_text.h"
#include "controls/text_1252.h"

namespace {

bool TakePrefix(QString& s, QLatin1String tag) {
    if (!s.startsWith(tag, Qt::CaseInsensitive)) return false;
    s.remove(0, tag.size());
    return true;
}

}  // namespace

RowKind RowKindOf(const QString& c) {
    if (c.startsWith(QLatin1String("<group>"), Qt::CaseInsensitive)) return RowKind::Group;
    if (c.startsWith(QLatin1String("<subgroup>"), Qt::CaseInsensitive)) return RowKind::SubGroup;
    if (c.startsWith(QLatin1String("<line>"), Qt::CaseInsensitive)) return RowKind::Separator;
    return RowKind::Data;
}

QString HeadingText(const QString& c) {
    switch (RowKindOf(c)) {
    // 7 and 10 are the lengths of "<group>" and "<subgroup>", so only the text after the tag is
    // kept.
    case RowKind::Group: return QLatin1Char(' ') + c.mid(7) + QLatin1Char(' ');
    case RowKind::SubGroup: return QLatin1Char(' ') + c.mid(10) + QLatin1Char(' ');
    default: return {};
    }
}

int LeadingNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        value = value * 10 + (text[i].unicode() - '0');
        // Clamped at each digit, so "-99999999999" gives −2147483647, "  -42abc" gives −42, and a
        // text without digits gives 0.
        if (value > 2147483647LL) value = 2147483647LL;  // saturate instead of overflowing
        ++i;
    }
    return int(negative ? -value : value);
}

CellFormat ParseCellPrefixes(const QString& cell, bool hasSubImage) {
    CellFormat f;
    QString rest = cell;
    f.bold = TakePrefix(rest, QLatin1String("<b>"));
    // Each prefix is tried once, in this order, so "<tab><b>x" is tab but not bold and keeps
    // "<b>x" as its text.
    f.tab = TakePrefix(rest, QLatin1String("<tab>"));
    if (TakePrefix(rest, QLatin1String("<green>"))) {
        f.colour = kGreenText;
    } else if (TakePrefix(rest, QLatin1String("<red>"))) {
        f.colour = kRedText;
    } else if (hasSubImage && TakePrefix(rest, QLatin1String("<icon>"))) {
        f.kind = CellFormat::IconRow;
        f.number = LeadingNumber(rest);
    }
    f.text = QLatin1Char(' ') + rest + QLatin1Char(' ');
    if (f.kind == CellFormat::Text && f.text.startsWith(QLatin1String(" <proz>"), Qt::CaseInsensitive)) {
        f.kind = CellFormat::PercentBar;
        // f.text starts with the added blank, so 7 characters skip " <proz>": "<proz>-30%" gives
        // −30.
        f.number = LeadingNumber(f.text.mid(7));
    }
    return f;
}

QRect PercentBarRect(const QRect& cell, int percent) {
    const int w = cell.width();
    // The width uses |percent|. With w = 100, 30 gives 30, 2 gives 5 and 150 gives 98. In a
    // 4-pixel cell the upper limit 2 wins, and below 2 pixels the width clamps to 0.
    long long bar = (percent < 0 ? -(long long)percent : (long long)percent) * w / 100;
    if (bar < 5) bar = 5;
    if (bar > w - 2) bar = w - 2;
    return QRect(cell.left(), cell.top() + 2, int(qMax(0LL, bar)), qMax(0, cell.height() - 4));
}

QString ReportCellDisplayText(const QString& cell) { return FromCp1252(ReportListDisplayText(ToCp1252(cell))); }

QString FilmCellDisplayText(const QString& cell) { return FromCp1252(FilmListDisplayText(ToCp1252(cell))); }

QString MeasuredText(const QString& text, bool* isHeading) {
    QString rest = text;
    TakePrefix(rest, QLatin1String("<b>"));
    if (!TakePrefix(rest, QLatin1String("<green>"))) TakePrefix(rest, QLatin1String("<red>"));
    // The bold and colour prefixes are removed first, so "<b><group>x" still counts as a heading,
    // gives an empty text and sets *isHeading.
    const bool heading = RowKindOf(rest) != RowKind::Data;
    if (isHeading) *isHeading = heading;
    return heading ? QString() : rest;
}

InlineCell ParseInlineTags(const QString& line, const QColor& linkColour) {
    InlineCell cell;
    QString& out = cell.text;
    const int n = int(line.size());
    int i = 0;
    while (i < n) {
        const QChar c = line[i];
        if (c == QLatin1Char('<')) {
            const int close = line.indexOf(QLatin1Char('>'), i);
            if (close < 0) {
                out += line.mid(i) + QStringLiteral("(error: missing endtag)");
                break;
            }
            const QString tag = line.mid(i, close - i + 1);
            const QString lower = tag.toLower();
            i = close + 1;
            // Tags are matched case-insensitively and set flags for the whole cell, so a later
            // colour tag overrides an earlier one wherever they stand in the line.
            if (lower == QLatin1String("<b>")) cell.bold = true;
            else if (lower == QLatin1String("<u>")) cell.underline = true;
            else if (lower == QLatin1String("<link>")) { cell.colour = linkColour; cell.underline = true; }
            else if (lower == QLatin1String("<big>")) cell.big = true;
            else if (lower == QLatin1String("<red>")) cell.colour = QColor(192, 0, 0);
            else if (lower == QLatin1String("<green>")) cell.colour = QColor(0, 144, 32);
            else if (lower == QLatin1String("<black>")) cell.colour = QColor(0, 0, 0);
            else if (lower == QLatin1String("<gray>")) cell.colour = QColor(128, 128, 128);
            else if (lower == QLatin1String("<stars>")) cell.stars = true;
            else out += QStringLiteral("(error: unknown token \"%1\")").arg(tag);
            continue;
        }
        // A word: no "<" and no blank, then at most one blank; a lone blank is a word too.
        int j = i;
        while (j < n && line[j] != QLatin1Char('<') && line[j] != QLatin1Char(' ')) ++j;
        // So "a  b" gives the tokens "a ", " " and "b"; blanks are kept as they stand.
        if (j < n && line[j] == QLatin1Char(' ')) ++j;
        // A "<" of the film's own text is marked so that it starts no tag.
        out += line.mid(i, j - i).replace(QLatin1Char(kLiteralLess), QLatin1Char('<'));
        i = j;
    }
    return cell;
}
