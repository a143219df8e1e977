#pragma once
// Printing a list as it is shown: a page head with title and page number, a grey heading
// row, and one grid row per list row, the type shrunk from the chosen size down to 6 points
// until the columns fit the paper.
#include <QString>
#include <QStringList>
#include <QVector>

class CNewListCtrl3;
class QPaintDevice;
class QWidget;

// The columns and rows a list shows: raw cells (with their tags) and their display texts.
struct PrintableList {
    struct Column {
        QString heading;
        int format = 0;  // ListColumnFormat
    };
    QVector<Column> columns;
    QVector<QStringList> cells;    // per row, one raw cell per column
    QVector<QStringList> display;  // per row, the display text of each cell
};

// What the list control shows, read as it would be read back (display texts by the
// control's own tag dialect).
PrintableList ListToPrint(const CNewListCtrl3& list);

// The list view's caption as a page title: "<b>", "</b>", "<link>" and "</link>" removed.
QString PrintTitleOfCaption(const QString& caption);

// Type size and column widths for a page area of a given width, in the device's pixels.
struct ListPrintFit {
    int fontSize = 0;
    QVector<int> widths;
    int digitWidth = 0;  // d: width of "0" in the bold body font
};
ListPrintFit FitListColumns(const PrintableList& list, QPaintDevice* device, int pageWidth, int startSize);

// Row height, rows per page and page count for n rows (all in device pixels). The count is
// that of the pages the layout produces: each page holds the title, the heading rows and
// as many whole rows as end above the page area's bottom (at least one).
struct ListPageCount {
    int rowHeight = 0;  // m
    int rowsPerPage = 0;
    int pages = 0;
};
int ListRowsPerPage(int rowHeight, int titleHeight, int pageHeight);
ListPageCount CountListPages(int rows, int digitHeight, int titleHeight, int pageHeight);

// Prints the list through the current print provider; false when the list is empty (no
// dialog is opened then), the printer choice was cancelled or a page could not be started.
bool PrintList(const PrintableList& list, const QString& title, bool landscape, QWidget* parent = nullptr);
