// The DVD-case insert: picture choice and size, the back text layout, and the printed page.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "catalogue/film.h"
#include "print/cover_layout.h"
#include "print/print_job.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/turned_photo.h"

namespace {

// Writes a picture of one solid colour, so any pixel inside the drawn cover can be checked against
// that colour.
void SavePicture(const std::filesystem::path& path, int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(QString::fromStdString(path.string()), "JPG"));
}

// A stored film with cover "dvd7.jpg", one director and two actors.
CFilm StoredFilm(const std::string& description = "Ein Frachter empf\xe4ngt ein Signal.") {
    // Entry 0 of each list gets a name so the layout's "Genre:" and "Sprachen:" lines have text.
    // The person added with 0 appears under "Regie:", those added with 1 under "Darsteller:".
    // Append stores the film, so tests can look it up by Nummer.
    GenreList().SetEntryName(0, "Science-Fiction");
    LanguageList().SetEntryName(0, "Deutsch");
    CFilm film;
    film.SetTitel("Der Sternenfahrer");
    film.Jahrgang = 1984;
    film.Laufzeit = 101;
    film.FSK = 2;
    film.OnlineId = 4711;
    film.SetCover("dvd7.jpg");
    film.SetBeschreibung(description);
    film.SetGenre(0, true);
    film.SetSprache(0, true);
    film.SetDarsteller(0, AddPerson("Ada Regie", 0));
    film.SetDarsteller(1, AddPerson("Bert Held", 1));
    film.SetDarsteller(2, AddPerson("Clara Stern", 1));
    CastCache(true);
    EXPECT_TRUE(film.Append());
    return film;
}

// Returns the first text object whose text starts with the given prefix, or nullptr; the pointer
// is only valid while the document is not changed.
const CPageObject* TextStarting(const CPageDocument& doc, const QString& start) {
    for (const CPageObject& o : doc.Objects())
        if (o.kind == CPageObject::kText && o.text.startsWith(start)) return &o;
    return nullptr;
}

}  // namespace

TEST(CoverLayout, PictureScaledCentredAndMarkedWhenTooSmall) {
    struct Case { int w, h; CPageRect rect; bool low; };
    const Case cases[] = {
        // s = min(3.25, 3.233): fills the panel's height.
        {400, 566, {1553, 135, 1553 + 1293, 135 + 1830}, false},
        {150, 212, {1553, 135, 1553 + 1294, 1965}, true},  // sx = 8.67
        {1300, 1830, {1550, 135, 2850, 1965}, false},
        {2000, 1000, {1550, 725, 2850, 725 + 650}, false},  // wide: centred vertically
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        const CoverPicturePlacement p = PlaceCoverPicture(c.w, c.h);
        EXPECT_EQ(p.lowResolution, c.low);
        EXPECT_EQ(p.rect.left, c.rect.left);
        EXPECT_EQ(p.rect.top, c.rect.top);
        EXPECT_EQ(p.rect.right, c.rect.right);
        EXPECT_EQ(p.rect.bottom, c.rect.bottom);
    }
}

// The large cover's name comes from OnlineId, and it is used only when asked for and present on
// disk. With OnlineId 0 there is no large cover. A missing normal cover gives an empty path.
TEST(CoverLayout, ChoosesTheLargeCoverOnlyWhenWantedAndPresent) {
    TempProgramFolder folder;
    CFilm film;
    film.OnlineId = 4711;
    film.SetCover("DVD7.JPG");  // restored files are lower-case
    TempProgramFolder::WriteFile(folder.Pictures("dvd7.jpg"), "x");
    const QString normal = QString::fromStdString(folder.Pictures("dvd7.jpg").string());
    EXPECT_EQ(LargeCoverFileName(film), "xxl4711.jpg");
    EXPECT_FALSE(LargeCoverExists(film));
    EXPECT_EQ(CoverPicturePath(film, true), normal);  // no XXL file: the normal cover

    TempProgramFolder::WriteFile(folder.LargeCovers("xxl4711.jpg"), "x");
    const QString large = QString::fromStdString(folder.LargeCovers("xxl4711.jpg").string());
    EXPECT_TRUE(LargeCoverExists(film));
    EXPECT_EQ(CoverPicturePath(film, true), large);
    EXPECT_EQ(CoverPicturePath(film, false), normal);
    film.OnlineId = 0;
    EXPECT_FALSE(LargeCoverExists(film));
    EXPECT_EQ(CoverPicturePath(film, true), normal);
    film.SetCover("dvd8.jpg");
    EXPECT_EQ(CoverPicturePath(film, false), "");
}

TEST(CoverLayout, BackSpineAndFront) {
    TempProgramFolder folder;
    SavePicture(folder.Pictures("dvd7.jpg"), 400, 566, Qt::blue);
    const CFilm film = StoredFilm();
    CPageDocument doc;
    // Starts true so the test can see that a successful layout clears it.
    bool low = true;
    // The overload taking a film number looks the stored film up; true asks for the large cover,
    // which falls back here.
    ASSERT_TRUE(LayOutCover(film.Nummer, true, doc, low));  // no XXL file: the normal cover
    EXPECT_FALSE(low);
    // The page is 2970 by 2100 units, A4 landscape at 0.1 mm per unit.
    EXPECT_EQ(doc.PageRect().right, 2970);
    EXPECT_EQ(doc.PageRect().bottom, 2100);

    const auto& objects = doc.Objects();
    ASSERT_GE(objects.size(), 3u);
    // Object order: front panel outline, picture, back panel outline, then the texts, with the
    // spine last.
    EXPECT_EQ(objects[0].kind, CPageObject::kRectangle);
    EXPECT_EQ(objects[0].rect.left, 1550);
    EXPECT_EQ(objects[0].rect.right, 2850);
    EXPECT_EQ(objects[1].kind, CPageObject::kPicture);
    EXPECT_EQ(doc.Picture(objects[1].picture).image.size(), QSize(400, 566));
    EXPECT_EQ(objects[1].rect.bottom - objects[1].rect.top, 1830);
    EXPECT_EQ(objects[2].kind, CPageObject::kRectangle);
    EXPECT_EQ(objects[2].rect.left, 110);
    EXPECT_EQ(objects[2].rect.right, 1410);

    struct Entry { const char* text; int top, size, format; bool bold; };
    const Entry entries[] = {
        {"Der Sternenfahrer", 235, 16, CPageDocument::kSingleLine, true},
        {"Erschienen: 1984", 302, 12, CPageDocument::kSingleLine, false},
        {"Regie: Ada Regie", 351, 12, 0, false},
        {"Laufzeit: 101 min.", 400, 12, 0, false},
        {"FSK: Freigegeben ab 12 Jahren", 449, 12, 0, false},
        {"Genre: Science-Fiction", 498, 12, 0, false},
        {"Sprachen: Deutsch", 547, 12, 0, false},
        {"Beschreibung: Ein Frachter empf\u00e4ngt ein Signal.", 547 + 49 + 130, 11, CPageDocument::kWordBreak, false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.text);
        const CPageObject* o = TextStarting(doc, QString::fromUtf8(e.text));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->text, QString::fromUtf8(e.text));
        EXPECT_EQ(o->rect.top, e.top);
        EXPECT_EQ(o->rect.left, 210);
        EXPECT_EQ(o->rect.right, 1310);
        EXPECT_EQ(o->rect.bottom, 1865);
        EXPECT_EQ(o->fontSize, e.size);
        EXPECT_EQ(o->format, e.format);
        EXPECT_EQ(o->bold, e.bold);
    }
    // One line of actors, bottom-aligned, but never above 150 mm.
    const CPageObject* actors = TextStarting(doc, "Darsteller: ");
    ASSERT_NE(actors, nullptr);
    EXPECT_EQ(actors->text, "Darsteller: Bert Held, Clara Stern");
    // The actors' box is one 8-point line (31 units) high, resting on the bottom of the text area.
    EXPECT_EQ(actors->rect.top, 1865 - 31);
    EXPECT_EQ(actors->format, CPageDocument::kWordBreak | CPageDocument::kBottom);
    EXPECT_EQ(actors->fontSize, 8);

    // The spine: E = 67, left edge (140 - 50) / 2 + 1410, from the lower end upwards.
    const CPageObject& spine = objects.back();
    EXPECT_EQ(spine.text, "Der Sternenfahrer");
    EXPECT_EQ(spine.rotation, 90);
    EXPECT_TRUE(spine.bold);
    EXPECT_EQ(spine.rect.left, 1455);
    EXPECT_EQ(spine.rect.right, 1550);
    // Top is larger than bottom: the rotated title runs upwards from the lower text edge at 1865
    // to the title's top at 235.
    EXPECT_EQ(spine.rect.top, 1865);
    EXPECT_EQ(spine.rect.bottom, 235);
}

TEST(CoverLayout, DescriptionTypeShrinksAndStopsAtSixPoints) {
    struct Case { int words; int size; };
    // Short text: 11 points; longer ones step down; far too long: 6 points anyway.
    TempProgramFolder folder;
    SavePicture(folder.Pictures("dvd7.jpg"), 400, 566, Qt::blue);
    CFilm film = StoredFilm();
    // 5 words keep the largest size (11 points); 120 and 160 words step down; 2000 words would
    // need less than 6 points but stay at 6.
    for (const Case& c : {Case{5, 11}, Case{120, 8}, Case{160, 7}, Case{2000, 6}}) {
        QString text;
        for (int i = 0; i < c.words; ++i) text += QStringLiteral("Sternenstaub ");
        film.SetBeschreibung(text.toStdString());
        CPageDocument doc;
        bool low = false;
        ASSERT_TRUE(LayOutCover(film, false, doc, low));
        const CPageObject* description = TextStarting(doc, "Beschreibung: ");
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->fontSize, c.size) << c.words;
        const CPageObject* actors = TextStarting(doc, "Darsteller: ");
        ASSERT_NE(actors, nullptr);
        // 1500 units is the 150 mm limit: a long description never pushes the actors' box higher
        // up.
        EXPECT_GE(actors->rect.top, 1500);
    }
}

TEST(CoverLayout, NothingIsLaidOutWithoutAUsablePicture) {
    TempProgramFolder folder;
    CFilm film = StoredFilm();
    CPageDocument doc;
    // A marker object: each failing call must leave the document with only this object.
    doc.AddRectangle(1, 2, 3, 4);
    bool low = true;
    // The failures cover a missing file, undecodable bytes, an empty cover name, film number 0 and
    // a number with no film.
    EXPECT_FALSE(LayOutCover(film, false, doc, low));  // dvd7.jpg is not there
    TempProgramFolder::WriteFile(folder.Pictures("dvd7.jpg"), "kein Bild");
    EXPECT_FALSE(LayOutCover(film, false, doc, low));  // cannot be decoded
    film.SetCover("");
    EXPECT_FALSE(LayOutCover(film, false, doc, low));
    EXPECT_FALSE(LayOutCover(0, false, doc, low));
    EXPECT_FALSE(LayOutCover(film.Nummer + 100, false, doc, low));
    EXPECT_EQ(doc.Objects().size(), 1u);  // the page stays as it was
    // Failed calls also leave the low-resolution flag untouched.
    EXPECT_TRUE(low);

    SavePicture(folder.Pictures("dvd7.jpg"), 150, 212, Qt::blue);
    // Success with a 150x212 picture, which needs over eightfold enlargement to fill the panel.
    ASSERT_TRUE(LayOutCover(film.Nummer, false, doc, low));
    EXPECT_TRUE(low);
}

TEST(CoverLayout, PrintedInsertOnLandscapeA4) {
    TempProgramFolder folder;
    SavePicture(folder.Pictures("dvd7.jpg"), 400, 566, QColor(0, 0, 200));
    const CFilm film = StoredFilm();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cover.pdf");
    // The provider sends the print job into this PDF file; the scope object makes it the one used
    // until the end of the test.
    PdfFileProvider provider(pdf);
    ScopedPrintProvider scope(&provider);
    ASSERT_TRUE(PrintFilmInsert(film.Nummer, true));

    EXPECT_EQ(PdfPageCount(pdf), 1);
    const QSizeF size = PdfPageSize(pdf);
    // 842 by 595 points is A4 landscape.
    EXPECT_NEAR(size.width(), 842, 1);
    EXPECT_NEAR(size.height(), 595, 1);

    // Back texts in order, from top to bottom, inside the back panel (points: 1 pt = 3.5278 units).
    const QVector<PdfWord> words = PdfWords(pdf);
    double previous = 0;
    for (const char* first : {"Sternenfahrer", "Erschienen:", "Regie:", "Laufzeit:", "FSK:", "Genre:", "Sprachen:",
                              "Beschreibung:", "Darsteller:"}) {
        const PdfWord* w = nullptr;
        for (const PdfWord& candidate : words)
            if (candidate.text == first && candidate.box.left() < 1410 / 3.5278) w = &candidate;
        ASSERT_NE(w, nullptr) << first;
        // Each heading must lie lower than the previous one, so the back texts keep their order on
        // paper.
        EXPECT_GT(w->box.top(), previous) << first;
        EXPECT_GT(w->box.left(), 200 / 3.5278) << first;
        previous = w->box.top();
    }
    const QString text = PdfText(pdf);
    for (const char* s : {"Erschienen: 1984", "Regie: Ada Regie", "Laufzeit: 101 min.", "FSK: Freigegeben ab 12 Jahren"})
        EXPECT_TRUE(text.contains(s)) << s;

    // At 254 dots per inch one pixel is 0.1 mm: the panels' outlines within a millimetre.
    const QImage page = RenderPdfPage(pdf, 0, 254);
    ASSERT_NEAR(page.width(), 2970, 1);
    const auto darkColumns = [&](int y, int from, int to) {
        QVector<int> xs;
        for (int x = from; x < to; ++x)
            if (qGray(page.pixel(x, y)) < 160) xs << x;
        return xs;
    };
    const auto near = [](const QVector<int>& xs, int x) {
        // Within 10 pixels, which is one millimetre.
        return std::any_of(xs.begin(), xs.end(), [&](int v) { return qAbs(v - x) <= 10; });
    };
    const QVector<int> row = darkColumns(1000, 0, 2970);
    // Both vertical edges of the back panel (110, 1409) and of the front panel (1550, 2849) must
    // show dark ink on row 1000.
    for (int x : {110, 1409, 1550, 2849}) EXPECT_TRUE(near(row, x)) << x;
    QVector<int> column;
    for (int y = 0; y < 2100; ++y)
        if (qGray(page.pixel(300, y)) < 160) column << y;
    // At x = 300 the back panel's top and bottom outlines must appear near 135 and 1964.
    EXPECT_TRUE(near(column, 135));
    EXPECT_TRUE(near(column, 1964));
    // The cover picture fills the front panel's middle; the back panel stays paper-white there.
    const QColor front = page.pixelColor(2200, 1000);
    EXPECT_LT(front.red(), 40);
    EXPECT_GT(front.blue(), 160);
    EXPECT_EQ(page.pixelColor(1000, 1300), QColor(Qt::white));
}

// A photo with an orientation tag is measured as it is drawn: upright, not squashed.
TEST(CoverLayout, PhotoTurnedByItsOrientationTagPrintsUpright) {
    TempProgramFolder folder;
    ASSERT_TRUE(WriteTurnedPhoto(QString::fromStdString(folder.Pictures("dvd7.jpg").string())));
    const CFilm film = StoredFilm();
    CPageDocument doc;
    bool low = true;
    ASSERT_TRUE(LayOutCover(film.Nummer, false, doc, low));
    const CPageObject* picture = nullptr;
    for (const CPageObject& o : doc.Objects())
        if (o.kind == CPageObject::kPicture) picture = &o;
    ASSERT_NE(picture, nullptr);
    // s = min(1300 / 283, 1830 / 400): the picture fills the panel's height.
    EXPECT_EQ(picture->rect.bottom - picture->rect.top, 1830);
    EXPECT_EQ(picture->rect.right - picture->rect.left, 1294);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("cover.pdf");
    PdfFileProvider provider(pdf);
    ScopedPrintProvider scope(&provider);
    ASSERT_TRUE(PrintFilmInsert(film.Nummer, true));
    const QImage page = RenderPdfPage(pdf, 0, 254);  // one pixel = 0.1 mm
    const auto near = [](QColor c, QColor want) {
        // The sum of channel differences below 90 tolerates JPEG and rendering blur around the
        // expected colour.
        return qAbs(c.red() - want.red()) + qAbs(c.green() - want.green()) + qAbs(c.blue() - want.blue()) < 90;
    };
    // The upper half of the upright photo is red and the lower half blue; a sideways drawing would
    // split left and right instead.
    for (int y : {300, 900}) EXPECT_TRUE(near(page.pixelColor(2200, y), QColor(200, 0, 0))) << y;
    for (int y : {1100, 1800}) EXPECT_TRUE(near(page.pixelColor(2200, y), QColor(0, 0, 200))) << y;
    // x = 1570 lies just inside the picture's left edge, so the picture reaches across the
    // computed width. This pixel sits close to the red and blue boundary, so either colour is
    // accepted.
    EXPECT_TRUE(near(page.pixelColor(1570, 1000), QColor(200, 0, 0)) || near(page.pixelColor(1570, 1000), QColor(0, 0, 200)));
}

TEST(CoverLayout, LongCastGetsTheRoomItsTypeNeeds) {
    TempProgramFolder folder;
    SavePicture(folder.Pictures("dvd7.jpg"), 400, 566, Qt::blue);
    std::string longText;
    while (longText.size() < 2700) longText += "Sternenstaub ";
    CFilm film = StoredFilm(longText);
    // 27 more actors make the cast wrap over several lines.
    for (int i = 3; i < 30; ++i) film.SetDarsteller(i, AddPerson("Schauspieler Nummer " + std::to_string(i), 1));
    CastCache(true);
    CPageDocument doc;
    bool low = false;
    ASSERT_TRUE(LayOutCover(film, false, doc, low));
    ASSERT_EQ(TextStarting(doc, "Beschreibung: ")->fontSize, 6);
    const CPageObject* actors = TextStarting(doc, "Darsteller: ");
    ASSERT_NE(actors, nullptr);
    // The box is as high as the names need when wrapped in their own 8-point type (the
    // description's smaller type would give too few lines and cut the first names off).
    const int needed = CPageDocument::WrappedHeight(actors->text, {0, 0, int(1100 * 1000 / (8 * 3.5273)), 0}, 8);
    const int narrower = CPageDocument::WrappedHeight(actors->text, {0, 0, int(1100 * 1000 / (6 * 3.5273)), 0}, 8);
    ASSERT_GT(needed, narrower);
    EXPECT_EQ(actors->rect.bottom - actors->rect.top, needed);
}

TEST(CoverLayout, TitleTooWideForTheBackWrapsAndPushesTheDataDown) {
    TempProgramFolder folder;
    SavePicture(folder.Pictures("dvd7.jpg"), 400, 566, Qt::blue);
    CFilm film = StoredFilm();
    film.SetTitel("Das Schweigen am Weidensee - Die erweiterte Fassung");
    CPageDocument doc;
    bool low = false;
    ASSERT_TRUE(LayOutCover(film, false, doc, low));
    const CPageObject* title = TextStarting(doc, "Das Schweigen");
    ASSERT_NE(title, nullptr);
    // Too wide for one line, the title switches from single-line to word-break format.
    EXPECT_EQ(title->format, CPageDocument::kWordBreak);
    EXPECT_TRUE(title->bold);
    const CPageObject* year = TextStarting(doc, "Erschienen: ");
    ASSERT_NE(year, nullptr);
    // The year follows two 16-point title lines instead of one.
    EXPECT_EQ(year->rect.top, 235 + 2 * CPageDocument::LineHeight(16));
    // The spine keeps the title on one line.
    EXPECT_EQ(doc.Objects().back().format, CPageDocument::kSingleLine);
}
