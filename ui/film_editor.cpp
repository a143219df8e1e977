/*
 * Builds the six-page film editor over a working copy of the film and copies the result back only
 * after OK.
 */
#include "ui/film_editor.h"

#include "catalogue/film.h"
#include "controls/text_1252.h"
#include "ui/film_pages.h"

namespace {
constexpr int kGenreName = 130, kLanguageName = 146;
}

void AddFilmEditorPages(CBgPropertySheet& sheet, CFilm& work) {
    // The order of these calls is the tab order that FilmEditorPage numbers, so adding or moving a
    // page shifts those numbers.
    sheet.AddPage(new CFilmNamePage(work));
    sheet.AddPage(new CFilmGenrePage(kGenreName, GenreList(), work.Genres));
    sheet.AddPage(new CFilmGenrePage(kLanguageName, LanguageList(), work.Sprachen));
    sheet.AddPage(new CFilmCoverPage(work));
    sheet.AddPage(new CFilmDarstellerPage(work));
    sheet.AddPage(new CFilmTextPage(work));
}

bool EditFilm(CFilm& film, QWidget* parent, int startPage) {
    // The pages work on a copy, so "Abbrechen" leaves the caller's film as it was.
    CFilm work = film;
    // A film whose record is not occupied (Belegt other than 1) gets its defaults from
    // PrepareNewFilm before any page reads it.
    if (work.Belegt != 1) PrepareNewFilm(work);
    CBgPropertySheet sheet(QStringLiteral("Filmdaten"), parent);
    AddFilmEditorPages(sheet, work);
    // An out-of-range start page falls back to the first page, so 9 or -1 opens the Film page.
    sheet.SetActivePage(startPage >= 0 && startPage < sheet.PageCount() ? startPage : 0);
    if (sheet.exec() != QDialog::Accepted) return false;
    film = work;
    RememberFilmNumber(film.Extern);
    return true;
}
