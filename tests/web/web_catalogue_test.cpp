/*
 * Exercises the web catalogue from end to end: the fixture writes films through the catalogue
 * core, they are read back into a snapshot, filtered and searched, and rendered to HTML pages.
 * Further tests cover the stored web key and its renewal, JPEG thumbnails and the lookup of cover
 * file names. Every test that stores or reads program data creates a TempProgramFolder before
 * doing so.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "catalogue/category_lists.h"
#include "tests/support/temp_program_folder.h"
#include "tests/web/web_fixture.h"
#include "web/thumbnails.h"
#include "web/web_catalogue.h"
#include "web/web_html.h"
#include "web/web_key.h"

namespace {

// Keeps the order of the result, so one EXPECT_EQ checks both which films were selected and how
// they are sorted.
std::vector<std::string> Titles(const std::vector<const WebFilm*>& films) {
    std::vector<std::string> out;
    for (const WebFilm* f : films) out.push_back(f->title);
    return out;
}

TEST(WebCatalogue, SnapshotHoldsUtf8TextsSortedByTitle) {
    TempProgramFolder folder;
    StoreWebCollection();
    auto snap = ReadWebSnapshot();
    ASSERT_EQ(snap->films.size(), 3u);
    // An empty filter selects every film. '<' sorts before any letter, so the script-titled film
    // comes first, then "N" before "S".
    EXPECT_EQ(Titles(snap->Select({})),
              (std::vector<std::string>{"<script>alert(1)</script>", "Nebelwald", "Schneekönig"}));
    // films itself is in title order, so index 0 is the script-titled film, the only one the
    // fixture stores as lent.
    const WebFilm& lent = snap->films[0];
    EXPECT_TRUE(lent.lent);
    EXPECT_EQ(lent.lentTo, "Jörg");
    EXPECT_EQ(lent.directors, "Anna Ärger");
    EXPECT_EQ(snap->lentCount, 1);
    // The CR LF and the markup are kept exactly as stored; escaping is left to the HTML rendering.
    EXPECT_EQ(snap->films[2].description, "Erste Zeile\r\nZweite <i>Zeile</i>");
}

TEST(WebCatalogue, FiltersAndSearchCombine) {
    TempProgramFolder folder;
    StoreWebCollection();
    auto snap = ReadWebSnapshot();
    // Each case pairs a filter with the expected titles in order. The second field is the genre
    // slot. The case with true in the sixth field returns only the lent film; the -1 fields before
    // it are there so that the flag can be reached by position.
    struct Case {
        WebFilter filter;
        std::vector<std::string> titles;
    } cases[] = {
        {{"schnee"}, {"Schneekönig"}},
        {{"SCHNEEKÖNIG"}, {"Schneekönig"}},           // case of umlauts ignored
        {{"ärger"}, {"<script>alert(1)</script>", "Nebelwald"}},  // by director
        {{"4011111222223"}, {"Nebelwald"}},          // by EAN
        {{"", 1}, {"Nebelwald", "Schneekönig"}},     // genre slot 1
        {{"wald", 1}, {"Nebelwald"}},
        {{"", -1, -1, -1, -1, true}, {"<script>alert(1)</script>"}},
        {{"nichts"}, {}},
    };
    // Streaming the query names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(Titles(snap->Select(c.filter)), c.titles) << c.filter.query;
}

// HaveI matches the start of a title, ignoring case and surrounding blanks, or a whole barcode.
TEST(WebCatalogue, HaveIByTitleStartOrBarcode) {
    TempProgramFolder folder;
    StoreWebCollection();
    auto snap = ReadWebSnapshot();
    EXPECT_EQ(Titles(snap->HaveI("nebelwald")), std::vector<std::string>{"Nebelwald"});
    EXPECT_EQ(Titles(snap->HaveI(" Schnee ")), std::vector<std::string>{"Schneekönig"});
    EXPECT_EQ(Titles(snap->HaveI("4006680012345")), std::vector<std::string>{"Schneekönig"});
    EXPECT_TRUE(snap->HaveI("wald").empty());  // inside the title is no answer to "do I have it"
    // A query of blanks alone yields nothing rather than every film.
    EXPECT_TRUE(snap->HaveI("   ").empty());
}

// Current hands out the same snapshot pointer while the stored data is unchanged, and a new one
// once a film has been added.
TEST(WebCatalogue, ANewSnapshotOnlyWhenAFileChanged) {
    TempProgramFolder folder;
    StoreWebCollection();
    WebCatalogue catalogue;
    auto first = catalogue.Current();
    EXPECT_EQ(catalogue.Current(), first);
    StoreWebFilm({"Vierter Film", 2020, "", 1, false, ""});
    auto second = catalogue.Current();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->films.size(), 4u);
}

// The list is searched for the script title, the film page shows films[0] (the script-titled
// film), and the have page gets the raw tag as its query.
TEST(WebHtml, CatalogueTextIsEscapedEverywhere) {
    TempProgramFolder folder;
    StoreWebCollection();
    auto snap = ReadWebSnapshot();
    const WebLinks links{true};
    std::string list = RenderListPage(*snap, WebFilter{"<script>"}, 0, 40, links);
    std::string film = RenderFilmPage(snap->films[0], links, false, false);
    std::string have = RenderHavePage(*snap, "<script>", links);
    for (const std::string* page : {&list, &film, &have}) {
        EXPECT_EQ(page->find("<script>alert"), std::string::npos);
        EXPECT_NE(page->find("&lt;script&gt;"), std::string::npos);
        // The only script is the page's own.
        size_t scripts = 0;
        // Counts every occurrence of "<script" by moving one position past each hit. Exactly one
        // means the page's own script tag is the only one, so the title appears only in escaped
        // form.
        for (size_t at = 0; (at = page->find("<script", at)) != std::string::npos; ++at) ++scripts;
        EXPECT_EQ(scripts, 1u);
    }
    // Each description line becomes its own paragraph, with the markup inside it escaped.
    EXPECT_NE(film.find("<p>Zweite &lt;i&gt;Zeile&lt;/i&gt;</p>"), std::string::npos);
}

TEST(WebHtml, ServedListPagesAndLinksToTheNext) {
    TempProgramFolder folder;
    // 45 films with the same title in genre slot 1, so every one of them matches the filter below.
    for (int i = 0; i < 45; ++i) StoreWebFilm({"Film", 2000 + i, "", 1, false, ""});
    auto snap = ReadWebSnapshot();
    // Offset 0 with 40 rows per page: the count shows all 45 matches, and the next link keeps the
    // query and genre, with offset 40 and the & escaped as &amp;.
    std::string first = RenderListPage(*snap, WebFilter{"film", 1}, 0, 40, WebLinks{true});
    EXPECT_NE(first.find("45 Filme"), std::string::npos);
    EXPECT_NE(first.find("href=\"/?q=film&amp;genre=1&amp;ab=40\""), std::string::npos);
    size_t rows = 0;
    for (size_t at = 0; (at = first.find("<li ", at)) != std::string::npos; ++at) ++rows;
    EXPECT_EQ(rows, 40u);
    // From offset 40 only 5 films remain, so no link to further films is offered.
    std::string last = RenderListPage(*snap, WebFilter{"film", 1}, 40, 40, WebLinks{true});
    EXPECT_EQ(last.find("Weitere Filme"), std::string::npos);
}

TEST(WebKeyTest, MadeOnceKeptPrivateAndRenewed) {
    TempProgramFolder folder;
    std::string key = WebKey();
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(WebKey(), key);
    struct stat st;
    ASSERT_EQ(stat(folder.Data("cinaro.ini").c_str(), &st), 0);
    // Masking with 0777 keeps only the permission bits, which must allow owner read and write and
    // nothing else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string renewed = RenewWebKey();
    EXPECT_EQ(renewed.size(), 32u);
    EXPECT_NE(renewed, key);
    EXPECT_EQ(WebKey(), renewed);
    EXPECT_TRUE(SameKey(renewed, renewed));
    EXPECT_FALSE(SameKey(key, renewed));
    // Two empty keys never count as the same.
    EXPECT_FALSE(SameKey("", ""));
}

// Needs no program folder, since it reads a sample cover from the CINARO_SAMPLE_COVER tree and
// only works on bytes in memory.
TEST(WebThumbnails, ScaledDownAndRejectingWhatIsNoJpeg) {
    std::string cover = TempProgramFolder::ReadFile(std::string(CINARO_SAMPLE_COVER) + "/covers/dvd1001.jpg");
    ASSERT_FALSE(cover.empty());
    std::string thumb;
    ASSERT_TRUE(MakeJpegThumbnail(cover, kThumbWidth, kThumbHeight, thumb));
    EXPECT_LT(thumb.size(), cover.size());
    EXPECT_LT(thumb.size(), 8000u);
    EXPECT_EQ(thumb.substr(0, 2), "\xFF\xD8");
    std::string again;
    EXPECT_TRUE(MakeJpegThumbnail(thumb, kThumbWidth, kThumbHeight, again));  // small pictures stay readable
    EXPECT_FALSE(MakeJpegThumbnail("<html>Fehler</html>", kThumbWidth, kThumbHeight, thumb));
    // The first 200 bytes of a real JPEG start like one but lack the image data, so they must be
    // rejected as well.
    EXPECT_FALSE(MakeJpegThumbnail(cover.substr(0, 200), kThumbWidth, kThumbHeight, thumb));
}

TEST(WebThumbnails, OnlyBareCoverNamesAreLookedUp) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Pictures("dvd1.jpg"), "x");
    TempProgramFolder::WriteFile(folder.Data("film.dat"), "x");
    // The pictures folder is passed with a trailing slash.
    const std::string pictures = (folder.Path() / "bilder/").string();
    EXPECT_FALSE(CoverFileFor(pictures, "dvd1.jpg").empty());
    // Parent references, absolute paths, bare dots, the empty name and backslash-separated parent
    // steps must all give an empty result.
    for (const char* name : {"../daten/film.dat", "/etc/passwd", "..", ".", "", "a\\..\\b"})
        EXPECT_TRUE(CoverFileFor(pictures, name).empty()) << name;
}

}  // namespace
