// The film list as owner data: rows read from the catalogue's rows when first shown,
// columns fitted exactly without measuring every cell, and the width bound that makes
// that possible.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFontMetrics>

#include <random>
#include <string>
#include <vector>

#include "catalogue/film_list.h"
#include "controls/fonts.h"
#include "controls/text_1252.h"
#include "print/jpg_list_ctrl.h"
#include "print/text_width_bound.h"

namespace {

QFont Font(int points, bool bold) {
    QFont f = ProgramFont(QStringLiteral("MS Sans Serif"), points, bold);
    return f;
}

// Texts that stress the bound: pairs that kern wider ("r’"), pairs that kern narrower
// ("AV", "Te"), umlauts, digits, quotes and the rest of the code page.
std::vector<std::string> HardTexts() {
    std::vector<std::string> texts = {"r\x92", "Tr\x92r\x92r\x92", "AVATAR", "Te Wa Yo", "1987", "Jürgen Müller",
                                      "\x84Zitat\x93", "\xABL'\xE9t\xE9\xBB", "ff fi fl ffi", "W.A.V.E.", " ", "",
                                      "x\x01y", "Tab\there", "soft\xADhyphen", "\x80 12,50"};
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        std::string s;
        const int length = 1 + int(rng() % 40);
        for (int k = 0; k < length; ++k) s += char(0x20 + rng() % 0xE0);
        texts.push_back(s);
    }
    return texts;
}

}  // namespace

TEST(TextWidthBound, NeverBelowTheLaidOutWidthAndExactWithoutKerning) {
    for (int points : {8, 10})
        for (bool bold : {false, true}) {
            const QFont font = Font(points, bold);
            const QFontMetrics metrics(font);
            const TextWidthBound bound(font);
            for (const std::string& text : HardTexts()) {
                const int b = bound.Of(text);
                const bool control = text.find_first_of(std::string("\x01\t\xAD\x7F\x81\x8D\x8F\x90\x9D", 9)) !=
                                     std::string::npos;
                if (control) {
                    EXPECT_EQ(b, TextWidthBound::kNone) << text;
                    continue;
                }
                EXPECT_GE(b, metrics.horizontalAdvance(FromCp1252(text))) << text << " " << points << " " << bold;
            }
            // Digits do not kern: the bound is the width.
            for (const char* digits : {"1987", "12345", "0"})
                EXPECT_EQ(bound.Of(digits), metrics.horizontalAdvance(digits)) << digits;
            // Narrowing kerns are left out, widening ones counted.
            EXPECT_GE(bound.Of("AVAVAV"), metrics.horizontalAdvance("AVAVAV"));
        }
}

class FilmRowsTest : public ::testing::Test {
protected:
    // Rows as the catalogue's film list makes them, with hard texts in every column.
    static std::vector<FilmRow> Rows(int count) {
        const std::vector<std::string> texts = HardTexts();
        std::vector<FilmRow> rows;
        for (int i = 0; i < count; ++i) {
            FilmRow row;
            row.nummer = 1000 + i;
            row.cover = i % 3 ? "dvd" + std::to_string(i % 7) + ".jpg" : "";
            const std::string& text = texts[size_t(i) % texts.size()];
            const char* tags[] = {"<b>", "<gray>", "<big><b>", "<big>", ""};
            row.cells = {std::string(tags[i % 5]) + text + "\n" + (i % 2 ? "<gray>" : "") + "Regie: " +
                             texts[size_t(i * 7) % texts.size()],
                         std::to_string(1950 + i % 70), "<stars>" + std::to_string(i % 6),
                         i % 4 ? "<red>" + text : "", text, "<group>" + text,
                         std::string(1100 + i % 3, 'W')};
            rows.push_back(std::move(row));
        }
        return rows;
    }
    static void Columns(CJpgListCtrl2& list) {
        for (const char* heading : {"Filmtitel", "Jahrgang", "Bewertung", "Verliehen an", "Lagerort", "Gruppe", "Lang"})
            list.InsertColumn(list.GetColumnCount(), heading);
    }
};

TEST_F(FilmRowsTest, RowsAreReadWhenShownAndGiveTheSameTextsImagesAndData) {
    const std::vector<FilmRow> rows = Rows(50);
    CJpgListCtrl2 list(nullptr, nullptr);
    QAbstractItemModelTester tester(list.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    Columns(list);
    list.ShowFilmRows(rows);
    ASSERT_EQ(list.GetItemCount(), 50);
    EXPECT_TRUE(list.Model()->IsPending(7));
    EXPECT_EQ(list.GetItemData(7), 1007);
    EXPECT_TRUE(list.Model()->IsPending(7));  // the data word needs no conversion
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(list.GetItemText(r, c), FromCp1252(rows[size_t(r)].cells[size_t(c)]).left(kCellTextLimit)) << r;
        EXPECT_EQ(list.CoverName(list.Model()->Image(r)), FromCp1252(rows[size_t(r)].cover));
        EXPECT_FALSE(list.Model()->IsPending(r));
    }
    // A written cell stays as written.
    list.SetItemText(3, 1, "2001");
    EXPECT_EQ(list.GetItemText(3, 1), "2001");
}

TEST_F(FilmRowsTest, ARowTheSourceDroppedOrMovedIsFoundByItsFilmNumber) {
    std::vector<FilmRow> rows = Rows(6);
    CJpgListCtrl2 list(nullptr, nullptr);
    Columns(list);
    list.ShowFilmRows(rows);
    const QString fifth = FromCp1252(rows[4].cells[4]);
    rows.erase(rows.begin() + 1);  // what returning a film in the lent list does
    EXPECT_EQ(list.GetItemText(4, 4), fifth);
    EXPECT_EQ(list.GetItemData(4), 1004);
    // The dropped film's own row has nothing to show any more.
    EXPECT_EQ(list.GetItemText(1, 0), QString());
}

// Typing into the list looks at rows not read yet without reading them, and finds
// exactly what the shown texts of read rows give.
TEST_F(FilmRowsTest, TypeAheadOnRowsNotReadYetMatchesTheShownTexts) {
    std::vector<FilmRow> rows = Rows(400);
    rows[0].cells[0] = "<b>  \xB5sser\nRegie: x";  // blanks first, a micro sign that folds to Greek
    rows[1].cells[0] = "<gray>\xA0\xDF-Bahn";       // a no-break space, sharp s
    rows[2].cells[0] = "<b>\n";                      // nothing shown
    rows[3].cells[0] = "\x8A\x9A\x9F\xFF";            // letters outside Latin-1
    CJpgListCtrl2 pending(nullptr, nullptr), read(nullptr, nullptr);
    Columns(pending);
    Columns(read);
    pending.ShowFilmRows(rows);
    read.ShowFilmRows(rows);
    for (int r = 0; r < read.GetItemCount(); ++r) read.GetItemText(r, 0);  // every row made
    QStringList typed = {QString(QChar(0x03BC)), "SS", QString::fromUtf8("ß"), "  ", "Regie"};
    for (int b = 1; b < 256; ++b) {
        const char c = static_cast<char>(b);
        typed << FromCp1252(std::string_view(&c, 1));
    }
    for (int r = 0; r < 40; ++r) {
        const QString shown = read.DisplayText(r, 0).trimmed();
        typed << shown.left(1).toUpper() << shown.left(3).toLower() << shown.left(3) + "\x01";
    }
    int matches = 0;
    for (int r = 0; r < pending.GetItemCount(); ++r)
        for (const QString& t : typed) {
            if (t.isEmpty()) continue;
            const bool expected = read.TypeAheadMatches(r, t);
            EXPECT_EQ(pending.TypeAheadMatches(r, t), expected) << r << " " << t.toStdString();
            matches += expected;
        }
    EXPECT_GT(matches, 400);
    for (int r = 0; r < pending.GetItemCount(); ++r) EXPECT_TRUE(pending.Model()->IsPending(r)) << r;
}

TEST_F(FilmRowsTest, FittedWidthsEqualMeasuringEveryCell) {
    const std::vector<FilmRow> rows = Rows(3000);
    CJpgListCtrl2 owner(nullptr, nullptr), measured(nullptr, nullptr);
    Columns(owner);
    Columns(measured);
    owner.ShowFilmRows(rows);
    QVector<CJpgListCtrl2::FilmRowData> data;
    for (const FilmRow& row : rows) {
        QStringList cells;
        for (const std::string& c : row.cells) cells << FromCp1252(c);
        data.push_back({cells, row.nummer, FromCp1252(row.cover)});
    }
    measured.SetRows(data);
    // Some rows read already (shown, or rewritten) are measured as they are now.
    owner.SetItemText(5, 4, "Ein sehr langer Lagerort, der die Spalte verbreitert");
    measured.SetItemText(5, 4, "Ein sehr langer Lagerort, der die Spalte verbreitert");
    owner.GetItemText(9, 0);
    owner.FitColumnWidths();
    measured.FitColumnWidths();
    for (int c = 0; c < 7; ++c) EXPECT_EQ(owner.GetColumnWidth(c), measured.GetColumnWidth(c)) << c;
    EXPECT_TRUE(owner.Model()->IsPending(2000));  // fitting read no row
}
