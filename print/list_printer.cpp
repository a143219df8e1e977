/*
 * Prints a list control's rows as a paged grid. ListToPrint copies the model's raw cells and the
 * control's display texts into a PrintableList. FitListColumns measures the display texts to
 * choose a type size and column widths, and CountListPages chooses the row height and page count.
 * PrintList then walks the raw cells and draws a page head before the first row of each page, then
 * one outlined grid row of tagged cells per list row. It breaks pages after exactly the
 * rows-per-page the count used, and a Layout value carries the measures the drawing helpers share.
 */
#include "print/list_printer.h"

#include <QFontMetrics>
#include <QPainter>

#include "controls/fonts.h"
#include "print/list_ctrl.h"
#include "print/outline_box.h"
#include "print/print_job.h"
#include "print/row_tags.h"

namespace {

const QString kListFace = QStringLiteral("MS Sans Serif");
constexpr QColor kHeadingBand(192, 192, 192);
constexpr QColor kGrid(80, 80, 80);

// Strips the tag from the front of the text, ignoring case, and says whether it was there; only a
// tag at the very start is recognised.
bool TakeTag(QString& text, QLatin1String tag) {
    if (!text.startsWith(tag, Qt::CaseInsensitive)) return false;
    text.remove(0, tag.size());
    return true;
}

Qt::Alignment ColumnAlignment(int format) {
    if (format == LVCFMT_RIGHT) return Qt::AlignRight;
    if (format == LVCFMT_CENTER) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// Measures one print run shares, all in device pixels: x holds each column's left edge, widths the
// column widths, d the digit width used as cell padding and m the row height.
struct Layout {
    QRect area;  // page area; right and bottom exclusive through Right()/Bottom()
    int Right() const { return area.x() + area.width(); }
    int Bottom() const { return area.y() + area.height(); }
    QVector<int> x, widths;
    int d = 0, m = 0, rowsPerPage = 0, pages = 0, titleHeight = 0;
    QFont title, body, bold, heading;
};

// Outlines one box per column between top and bottom. Each box starts one pixel left of its
// column's running edge, so neighbours share a line, and the last box always ends at the area's
// right edge whatever the widths add up to.
void DrawGridRow(QPainter& p, const Layout& L, int top, int bottom) {
    p.setPen(OnePixelPen(kGrid));
    p.setBrush(Qt::NoBrush);
    int g = L.area.x() + 1;
    for (int i = 0; i < L.widths.size(); ++i) {
        const bool last = i + 1 == L.widths.size();
        OutlineBox(p, g - 1, top, last ? L.Right() - 1 : g + L.widths[i], bottom);
        g += L.widths[i];
    }
}

// Title, page number and the grey heading row with an empty row below; returns the new top.
int DrawPageHead(QPainter& p, const Layout& L, const PrintableList& list, const QString& title, int page) {
    const int top = L.area.y();
    const int titleBottom = top + L.titleHeight;
    p.setPen(Qt::black);
    p.setFont(L.title);
    p.drawText(L.area, Qt::AlignLeft | Qt::AlignTop, title);
    // The page number is drawn only when a page count is set, right-aligned in the title band
    // three pixels above its bottom.
    if (L.pages > 0) {
        p.setFont(L.body);
        p.drawText(QRect(QPoint(L.area.x(), top), QPoint(L.Right() - 1, titleBottom - 3)),
                   Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                   QStringLiteral("Seite %1 von %2").arg(page).arg(L.pages));
    }
    // A gap of one row height below the title, then a grey band m + 2 pixels high behind the
    // headings.
    const int y = titleBottom + L.m;
    p.fillRect(QRect(L.area.x(), y, L.area.width(), L.m + 2), kHeadingBand);
    p.setFont(L.heading);
    p.setPen(Qt::black);
    for (int i = 0; i < L.widths.size(); ++i)
        p.drawText(QRect(L.x[i], y, L.widths[i], L.m), Qt::AlignCenter | Qt::TextSingleLine,
                   list.columns[i].heading);
    // The heading row and the empty row under it are outlined separately; with titleBottom 100 and
    // m 30 the headings sit at 130 and the first list row starts at 190.
    DrawGridRow(p, L, y + 1, y + L.m);
    DrawGridRow(p, L, y + L.m, y + 2 * L.m);
    return y + 2 * L.m;
}

void DrawCell(QPainter& p, const Layout& L, const QString& raw, int column, int format, int top) {
    // Only the first line of a multi-line cell is printed.
    QString text = raw.section(QLatin1Char('\n'), 0, 0);
    // Tags are taken in the order bold, tab, colour; a tag out of that order stays in the text and
    // is left to FilmCellDisplayText.
    const bool bold = TakeTag(text, QLatin1String("<b>"));
    int left = L.x[column];
    // <tab> indents the text by three digit widths.
    if (TakeTag(text, QLatin1String("<tab>"))) left += 3 * L.d;
    QColor colour = Qt::black;
    if (TakeTag(text, QLatin1String("<green>"))) colour = QColor(0, 120, 0);
    else if (TakeTag(text, QLatin1String("<red>"))) colour = QColor(120, 0, 0);
    else TakeTag(text, QLatin1String("<gray>"));  // grey would be too faint on paper
    text = FilmCellDisplayText(text);
    // The text box runs from left + d to one digit width short of the column's right edge; qMax
    // keeps its width from going negative when an indent passes a narrow column.
    const int right = L.x[column] + L.widths[column] - L.d;
    p.setFont(bold ? L.bold : L.body);
    p.setPen(colour);
    p.drawText(QRect(left + L.d, top, qMax(0, right - left - L.d), L.m),
               ColumnAlignment(format) | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

}  // namespace

// Reads every column heading and format and, per row, both the model's raw text and the control's
// display text, so cells are drawn from the tagged raw text while widths are measured on what the
// screen shows.
PrintableList ListToPrint(const CNewListCtrl3& list) {
    PrintableList out;
    const ListRowModel* model = list.Model();
    const int columns = model->columnCount();
    for (int c = 0; c < columns; ++c) out.columns.push_back({model->ColumnAt(c).heading, model->ColumnAt(c).format});
    const int rows = model->rowCount();
    out.cells.reserve(rows);
    out.display.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList cells, display;
        for (int c = 0; c < columns; ++c) {
            cells << model->Text(r, c);
            display << list.DisplayText(r, c);
        }
        out.cells.push_back(cells);
        out.display.push_back(display);
    }
    return out;
}

QString PrintTitleOfCaption(const QString& caption) {
    QString title = caption;
    // Each tag is removed wherever it occurs, case-sensitively.
    for (const char* tag : {"<b>", "</b>", "<link>", "</link>"}) title.remove(QLatin1String(tag));
    return title;
}

// Starting at startSize, each column takes the widest of its heading (cut to kHeadingTextMax
// characters) and its display texts, plus two digit widths. The size drops one point at a time
// until the sum fits pageWidth less one digit width, or the size is 6 or less.
ListPrintFit FitListColumns(const PrintableList& list, QPaintDevice* device, int pageWidth, int startSize) {
    ListPrintFit fit;
    int size = startSize;
    qint64 sum = 0;
    for (;;) {
        const QFontMetrics fm(ProgramFont(kListFace, size, true), device);
        fit.fontSize = size;
        fit.digitWidth = fm.horizontalAdvance(QLatin1Char('0'));
        fit.widths.fill(0, list.columns.size());
        sum = 0;
        for (int c = 0; c < list.columns.size(); ++c) {
            int widest = fm.horizontalAdvance(list.columns[c].heading.left(kHeadingTextMax));
            for (const QStringList& row : list.display) {
                bool heading = false;
                // Cells that MeasuredText reports as headings do not widen their column.
                const QString text = MeasuredText(row.value(c), &heading);
                if (!heading) widest = qMax(widest, fm.horizontalAdvance(text));
            }
            fit.widths[c] = widest + 2 * fit.digitWidth;
            sum += fit.widths[c];
        }
        if (sum <= pageWidth - fit.digitWidth || size <= 6) break;
        --size;
    }
    // If even the last size is too wide, every width is scaled by room / sum and truncated; widths
    // 600 and 400 with room 800 become 480 and 320.
    const int room = pageWidth - fit.digitWidth;
    if (sum > room && sum > 0) {
        const double factor = double(room) / double(sum);
        for (int& w : fit.widths) w = int(w * factor);
    }
    return fit;
}

int ListRowsPerPage(int m, int titleHeight, int pageHeight) {
    // A row height below 1 gives one row per page instead of dividing by zero.
    if (m < 1) return 1;
    // The head takes the title, a gap of one row and the heading with its empty row; a row
    // then fits while its bottom stays above the area's bottom edge.
    const int room = pageHeight - 1 - titleHeight - 3 * m;
    // At least one row per page. With pageHeight 3000, titleHeight 100 and m 50: room = 3000 - 1 -
    // 100 - 150 = 2749, so 54 rows.
    return room < m ? 1 : room / m;
}

// A formula of the page count from the area's height ran apart from the rows the pages
// really take (whole rows only, the head counted once per page); the count comes from
// the same rule that breaks the pages.
ListPageCount CountListPages(int rows, int h, int titleHeight, int pageHeight) {
    // Rows are tried at 3/2 of the font height, and at 5/4 only to see whether that saves pages; h
    // 40 gives normal 60 and compact 50.
    const int normal = 3 * h / 2, compact = 5 * h / 4;
    const auto pagesAt = [&](int m) {
        const int perPage = ListRowsPerPage(m, titleHeight, pageHeight);
        // No rows still counts one page; the qint64 sum keeps rows + perPage - 1 from overflowing.
        return rows <= 0 ? 1 : int((qint64(rows) + perPage - 1) / perPage);
    };
    ListPageCount count;
    count.rowHeight = normal;
    count.pages = pagesAt(normal);
    const int fewest = pagesAt(compact);
    if (fewest < count.pages) {
        // Tighter rows save a page: as loose as that page count allows.
        int m = normal - 1;
        while (m > compact && pagesAt(m) > fewest) --m;
        // m is the first height, going down from normal - 1, whose count equals fewest, or compact
        // if no height above it reaches it.
        count.rowHeight = m;
        count.pages = fewest;
    }
    // Rows per page are recomputed at the chosen height, so PrintList breaks pages by the same
    // rule that counted them.
    count.rowsPerPage = ListRowsPerPage(count.rowHeight, titleHeight, pageHeight);
    return count;
}

bool PrintList(const PrintableList& list, const QString& title, bool landscape, QWidget* parent) {
    // An empty list returns false before any printer dialog.
    if (list.cells.isEmpty()) return false;
    CPrintJob job;
    job.optionA = 1;
    job.optionB = 1;
    // The starting type size that FitListColumns shrinks from.
    job.fontSize = 12;
    if (!job.ChoosePrinter(title, landscape, parent)) return false;
    // A page is started before any measuring; if that fails, the result is false.
    if (!job.NextPage()) return false;

    QPaintDevice* device = &job.Printer();
    Layout L;
    L.area = job.PrintableRect(10, 10, 10, 10);
    const ListPrintFit fit = FitListColumns(list, device, L.area.width(), job.fontSize);
    L.widths = fit.widths;
    L.d = fit.digitWidth;
    // Each x[i] is the area's left edge plus the widths of the columns before it.
    for (int i = 0, x = L.area.x(); i < L.widths.size(); x += L.widths[i++]) L.x.push_back(x);
    L.title = ProgramFont(kListFace, 14, true);
    L.body = ProgramFont(kListFace, fit.fontSize);
    L.bold = ProgramFont(kListFace, fit.fontSize, true);
    L.heading = ProgramFont(kListFace, fit.fontSize, false, true);
    // Row heights derive from the line height of the bold body font.
    const int h = QFontMetrics(L.bold, device).height();
    // The title height is that of the title's bounding box in the title font, so a title with line
    // breaks takes several lines.
    L.titleHeight = QFontMetrics(L.title, device).boundingRect(L.area, Qt::AlignLeft | Qt::AlignTop, title).height();
    const ListPageCount count = CountListPages(int(list.cells.size()), h, L.titleHeight, L.area.height());
    L.m = count.rowHeight;
    L.rowsPerPage = count.rowsPerPage;
    L.pages = count.pages;

    QPainter& p = job.Painter();
    int top = L.area.y();
    bool headDue = true;
    int page = 1, onPage = 0;
    // Cells are drawn from the raw texts; the display texts served only to measure widths.
    for (const QStringList& row : list.cells) {
        // The rule the count was made with: a row goes on while it ends above the bottom.
        if (onPage == L.rowsPerPage) {
            if (!job.NextPage()) return false;
            ++page;
            onPage = 0;
            top = L.area.y();
            headDue = true;
        }
        if (headDue) {
            top = DrawPageHead(p, L, list, title, page);
            headDue = false;
        }
        // The row's box starts one pixel above its top, so it shares a line with the row above.
        DrawGridRow(p, L, top - 1, top + L.m);
        // value(c) yields an empty cell where a row has fewer cells than columns.
        for (int c = 0; c < L.widths.size(); ++c) DrawCell(p, L, row.value(c), c, list.columns[c].format, top);
        top += L.m;
        ++onPage;
    }
    // The result is that of finishing the document.
    return job.EndDocument();
}
