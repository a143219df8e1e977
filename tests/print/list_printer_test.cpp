// List printing read back from real PDF output.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "print/jpg_list_ctrl.h"
#include "print/list_printer.h"
#include "print/print_job.h"
#include "tests/support/pdf_reader.h"

namespace {

struct PrintedList {
    QTemporaryDir dir;
    QString pdf = dir.filePath("liste.pdf");
    PdfFileProvider provider{pdf};
    ScopedPrintProvider scope{&provider};
};

// A film list as the list view fills it: title cells of two lines, a date and a rating.
void FillFilms(CJpgListCtrl2& list, const QVector<QStringList>& rows) {
    list.InsertColumn(0, "Titel");
    list.InsertColumn(1, "Verliehen am", LVCFMT_CENTER);
    list.InsertColumn(2, "Bewertung", LVCFMT_RIGHT);
    for (const QStringList& r : rows) {
        const int row = list.InsertItem(list.GetItemCount(), r[0], QString());
        for (int c = 1; c < r.size(); ++c) list.SetItemText(row, c, r[c]);
    }
}

bool NearColour(QColor a, QColor b, int tolerance = 24) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

TEST(ListPrinting, OneFilmPrintsOnePageNumberedOneOfOne) {
    PrintedList out;
    CJpgListCtrl2 list;
    FillFilms(list, {{"<b>Der Pate\nRegie: Francis", "", "<stars>5"}});
    ASSERT_TRUE(PrintList(ListToPrint(list), "Alle Filme", false));
    EXPECT_EQ(out.provider.Calls(), 1);
    EXPECT_EQ(PdfPageCount(out.pdf), 1);
    const QString text = PdfText(out.pdf);
    EXPECT_TRUE(text.contains("Seite 1 von 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Alle Filme"));
    EXPECT_TRUE(text.contains("Der Pate"));
    EXPECT_FALSE(text.contains("Regie"));
    // Margins of 10/25 inch measured from the paper's edge, whatever the printable area is.
    const QVector<PdfWord> words = PdfWords(out.pdf);  // the word found points into it
    const PdfWord* title = FindWord(words, "Alle");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->box.left(), 72 * 10 / 25.0, 1.5);
    EXPECT_NEAR(title->box.top(), 72 * 10 / 25.0, 3.0);
    // Portrait A4.
    const QSizeF page = PdfPageSize(out.pdf);
    EXPECT_NEAR(page.width(), 595, 1);
    EXPECT_NEAR(page.height(), 842, 1);
}

TEST(ListPrinting, EmptyListPrintsNothingAndAsksNothing) {
    PrintedList out;
    CJpgListCtrl2 list;
    FillFilms(list, {});
    EXPECT_FALSE(PrintList(ListToPrint(list), "Alle Filme", false));
    EXPECT_EQ(out.provider.Calls(), 0);
    EXPECT_FALSE(QFileInfo::exists(out.pdf));
}

TEST(ListPrinting, CancelledPrinterChoicePrintsNothing) {
    PdfFileProvider cancelling{QString()};  // no file: the provider declines
    ScopedPrintProvider scope(&cancelling);
    CJpgListCtrl2 list;
    FillFilms(list, {{"Alien", "", ""}});
    EXPECT_FALSE(PrintList(ListToPrint(list), "Alle Filme", false));
    EXPECT_EQ(cancelling.Calls(), 1);
}

TEST(ListPrinting, CellTagsOnPaper) {
    PrintedList out;
    CJpgListCtrl2 list;
    FillFilms(list, {
                        {"<b>Alphaville\nRegie: Godard", "<red>01.02.2024", "<stars>3"},
                        {"Alphaville", "<green>05.06.2023", "<stars>0"},
                        {"<gray>Grauzone\n<gray>Regie: Niemand", "<gray>07.08.2022", "<big>4"},
                    });
    ASSERT_TRUE(PrintList(ListToPrint(list), "Alle Filme", false));
    const QString text = PdfText(out.pdf);
    EXPECT_FALSE(text.contains("Regie")) << text.toStdString();
    EXPECT_FALSE(text.contains("<"));
    EXPECT_FALSE(text.contains("Niemand"));

    const QVector<PdfWord> words = PdfWords(out.pdf);
    QVector<const PdfWord*> alpha;
    for (const PdfWord& w : words)
        if (w.text == "Alphaville") alpha << &w;
    ASSERT_EQ(alpha.size(), 2);
    // The "<b>" cell is set in the bold body font: same word, wider.
    EXPECT_GT(alpha[0]->box.width(), alpha[1]->box.width() * 1.04);
    for (const char* number : {"3", "0", "4"}) EXPECT_NE(FindWord(words, number), nullptr) << number;

    const int dpi = 300;
    const QImage page = RenderPdfPage(out.pdf, 0, dpi);
    struct Case { const char* word; QColor ink; };
    for (const Case& c : {Case{"01.02.2024", QColor(120, 0, 0)}, Case{"05.06.2023", QColor(0, 120, 0)},
                          Case{"07.08.2022", QColor(0, 0, 0)}, Case{"Grauzone", QColor(0, 0, 0)}}) {
        const PdfWord* w = FindWord(words, c.word);
        ASSERT_NE(w, nullptr) << c.word;
        const QColor ink = DarkestIn(page, w->box, dpi);
        EXPECT_TRUE(NearColour(ink, c.ink)) << c.word << " " << ink.name().toStdString();
    }
}

TEST(ListPrinting, TooWideForSixPointsIsScaledDown) {
    PrintedList out;
    CJpgListCtrl2 list;
    const int columns = 6;
    for (int c = 0; c < columns; ++c) list.InsertColumn(c, QString("Spalte%1").arg(c));
    const QString longText = QString("Breit ").repeated(30);
    for (int r = 0; r < 3; ++r) {
        list.InsertItem(r, longText + "Anfang", QString());
        for (int c = 1; c < columns; ++c) list.SetItemText(r, c, longText + QString("Ende%1").arg(c));
    }
    const PrintableList printable = ListToPrint(list);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.dir.filePath("probe.pdf"));
    const int width = printer.width();
    const ListPrintFit fit = FitListColumns(printable, &printer, width, 12);
    EXPECT_EQ(fit.fontSize, 6);
    int sum = 0;
    for (int w : fit.widths) sum += w;
    EXPECT_LE(sum, width - fit.digitWidth);
    EXPECT_GE(sum, width - fit.digitWidth - columns);
    // Every column shrunk by the same factor from its natural 6-point width.
    const ListPrintFit natural = FitListColumns(printable, &printer, 1 << 30, 6);
    int naturalSum = 0;
    for (int w : natural.widths) naturalSum += w;
    for (int c = 0; c < columns; ++c)
        EXPECT_NEAR(fit.widths[c], double(natural.widths[c]) * (width - fit.digitWidth) / naturalSum, 1.0) << c;

    ASSERT_TRUE(PrintList(printable, "Breite Liste", false));
    const QVector<PdfWord> words = PdfWords(out.pdf);
    const PdfWord* heading = FindWord(words, "Spalte5");
    ASSERT_NE(heading, nullptr);
    // 6-point type: a word box is about as high as the font's line.
    EXPECT_LT(heading->box.height(), 8.0);
    EXPECT_LT(heading->box.right(), 595);
}

// The count is that of the pages the rows take: whole rows below the head (title v,
// a gap and two heading rows of m each) while they end above the bottom, at least one.
TEST(ListPrinting, PageCountRule) {
    struct Case { int rows, h, title, pageHeight, m, perPage, pages; };
    const Case cases[] = {
        {60, 10, 20, 1000, 15, 62, 1},   // (1000 - 1 - 20 - 45) / 15 rows fit at the normal height
        {62, 10, 20, 1000, 15, 62, 1},
        {65, 10, 20, 1000, 14, 66, 1},   // compact saves a page: as loose as one page allows
        {70, 10, 20, 1000, 13, 72, 1},
        {200, 10, 20, 1000, 13, 72, 3},  // 4 pages at 15, 3 at 12, and still 3 at 13
        {124, 10, 20, 1000, 15, 62, 2},  // compact saves nothing: the normal height stays
        {5, 10, 20, 50, 15, 1, 5},       // no room below the head: one row on each page
    };
    for (const Case& c : cases) {
        const ListPageCount n = CountListPages(c.rows, c.h, c.title, c.pageHeight);
        EXPECT_EQ(n.rowHeight, c.m) << c.rows;
        EXPECT_EQ(n.rowsPerPage, c.perPage) << c.rows;
        EXPECT_EQ(n.pages, c.pages) << c.rows;
        EXPECT_EQ(ListRowsPerPage(n.rowHeight, c.title, c.pageHeight), c.perPage) << c.rows;
    }
}

// Every page says "Seite i von N" with N the pages the file really has, and every film is
// printed once, for short and long lists on both orientations.
TEST(ListPrinting, PageTotalsAreThePagesPrinted) {
    for (const bool landscape : {false, true})
        for (const int films : {1, 4, 141, 10000}) {
            SCOPED_TRACE(QString("%1 films, %2").arg(films).arg(landscape ? "landscape" : "portrait").toStdString());
            PrintedList out;
            CJpgListCtrl2 list;
            QVector<QStringList> rows;
            for (int i = 0; i < films; ++i)
                rows.push_back({QString("<b>Film%1\nRegie: Ada Regie").arg(i + 1), "", "<stars>3"});
            FillFilms(list, rows);
            ASSERT_TRUE(PrintList(ListToPrint(list), "Alle Filme", landscape));
            const int pages = PdfPageCount(out.pdf);
            ASSERT_GE(pages, 1);
            const QStringList sheets = PdfText(out.pdf).split(QChar('\f'), Qt::SkipEmptyParts);
            ASSERT_EQ(sheets.size(), pages);
            static const QRegularExpression number(R"(Seite (\d+) von (\d+))");
            static const QRegularExpression film(R"(\bFilm(\d+)\b)");
            QVector<int> seen(films + 1, 0);
            for (int i = 0; i < pages; ++i) {
                const auto m = number.match(sheets[i]);
                ASSERT_TRUE(m.hasMatch()) << "page " << i + 1;
                EXPECT_EQ(m.captured(1).toInt(), i + 1);
                EXPECT_EQ(m.captured(2).toInt(), pages) << "page " << i + 1;
                for (auto it = film.globalMatch(sheets[i]); it.hasNext();) ++seen[it.next().captured(1).toInt()];
            }
            EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), films);
        }
}

TEST(ListPrinting, LongListNumbersEveryPageOfTheCount) {
    PrintedList out;
    CJpgListCtrl2 list;
    QVector<QStringList> rows;
    for (int i = 0; i < 150; ++i) rows.push_back({QString("Film %1").arg(i + 1), "", "<stars>2"});
    FillFilms(list, rows);
    ASSERT_TRUE(PrintList(ListToPrint(list), "Alle Filme", false));
    const int pages = PdfPageCount(out.pdf);
    ASSERT_GT(pages, 1);
    const QString text = PdfText(out.pdf);
    EXPECT_TRUE(text.contains(QString("Seite %1 von %1").arg(pages))) << text.toStdString();
    EXPECT_FALSE(text.contains(QString("Seite %1 von").arg(pages + 1)));
    EXPECT_TRUE(text.contains("Film 150"));
}

TEST(ListPrinting, SearchCaptionPrintsWithoutTags) {
    EXPECT_EQ(PrintTitleOfCaption("<b>Suchergebnis</b> für <link>Neue Suche...</link>"),
              "Suchergebnis für Neue Suche...");
    PrintedList out;
    CJpgListCtrl2 list;
    FillFilms(list, {{"Alien", "", ""}});
    ASSERT_TRUE(PrintList(ListToPrint(list), PrintTitleOfCaption("<b>Suche: \"Alien\"</b>"), false));
    const QString text = PdfText(out.pdf);
    EXPECT_TRUE(text.contains("Suche: \"Alien\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("<"));
}
