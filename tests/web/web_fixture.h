#pragma once
// A small collection for the web catalogue's tests, written through the core.
#include <string>

#include "catalogue/category_lists.h"
#include "catalogue/film.h"
#include "platform/codepage.h"
#include "tests/support/catalogue_fixture.h"

struct WebTestFilm {
    const char* title;  // UTF-8
    int year;
    const char* director;
    int genre;
    bool lent;
    const char* barcode;
};

inline int StoreWebFilm(const WebTestFilm& t, const std::string& cover = "") {
    CFilm f;
    f.SetTitel(Utf8ToCp1252(t.title));
    f.Jahrgang = t.year;
    f.Laufzeit = 95;
    f.FSK = 2;
    f.Bewertung = 4;
    f.SetGenre(t.genre, true);
    if (t.director[0]) f.SetDarsteller(0, AddPerson(Utf8ToCp1252(t.director), 0));
    f.SetBarcode(t.barcode);
    f.SetBeschreibung("Erste Zeile\r\nZweite <i>Zeile</i>");
    if (!cover.empty()) f.SetCover(cover);
    if (t.lent) f.Lend(Utf8ToCp1252("Jörg"));
    EXPECT_TRUE(f.Append());
    return f.Nummer;
}

// Three films; the genre list's slots 1 and 2 are the ones used.
inline void StoreWebCollection() {
    StoreWebFilm({"Schneekönig", 1999, "Pavel Dvorak", 1, false, "4006680012345"});
    StoreWebFilm({"<script>alert(1)</script>", 2004, "Anna Ärger", 2, true, ""});
    StoreWebFilm({"Nebelwald", 2011, "Anna Ärger", 1, false, "4011111222223"});
}
