/*
 * Saves a film the user edited. When the save fails because its slot was written elsewhere since
 * loading, the user chooses between appending the edit as a new film and reloading the stored
 * state.
 */
#include "catalogue/edited_film.h"

#include "app/ui_port.h"
#include "storage/record_file.h"

namespace {

constexpr int kTextChangedElsewhere = 37300;
constexpr int kTextRefreshChangedElsewhere = 37301;

bool SlotChanged(const CFilm& film) {
    const CBase* file = film.GetFile();
    return file && file->LastWriteStale();
}

}  // namespace

EditedFilmSaved SaveEditedFilm(CFilm& film) {
    if (film.Save()) return EditedFilmSaved::Saved;
    // A failure on a slot that is not stale is left to the engine's own report.
    if (!SlotChanged(film)) return EditedFilmSaved::Failed;
    if (NewMessageBox(kTextChangedElsewhere, MB_YESNO | MB_ICONQUESTION) == IDYES)
        return film.Append() ? EditedFilmSaved::AsNewFilm : EditedFilmSaved::Failed;
    const int nummer = film.Nummer;
    // Belegt 0 and the dropped image make a deleted film read as gone instead of keeping the old
    // edit.
    film.Belegt = 0;
    film.ForgetStoredImage();
    // LoadByNummer leaves the object alone when the film is gone.
    film.LoadByNummer(nummer);
    return EditedFilmSaved::Reloaded;
}

bool SaveRefreshedFilm(CFilm& film) {
    if (film.Save()) return true;
    if (SlotChanged(film)) NewMessageBox(kTextRefreshChangedElsewhere, MB_ICONINFORMATION);
    return false;
}
