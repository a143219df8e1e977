#pragma once
// The film editor: a tabbed dialog over one film object in memory. The caller loads
// the film and saves it after OK; the editor never writes the film file.
//
//   CFilm film;                               // a new film (Belegt 0) or one loaded
//   if (EditFilm(film, parent, 0)) film.Save() / film.Append();
class CBgPropertySheet;
class CFilm;
class QWidget;

// Pages, in tab order.
enum FilmEditorPage { kPageFilm = 0, kPageGenre = 1, kPageLanguages = 2, kPageCover = 3, kPageCast = 4,
                      kPageDescription = 5 };

// True after OK with every field written into the film; false after "Abbrechen" with
// the film unchanged. A film without a record starts with the current year and the
// next free film number at or above the setting "Nummer".
bool EditFilm(CFilm& film, QWidget* parent, int startPage = kPageFilm);

// The six pages on a sheet, working on `work` (which must outlive the sheet).
void AddFilmEditorPages(CBgPropertySheet& sheet, CFilm& work);
