#pragma once
// Storing a film the user edited (film editor, online refresh) without
// overwriting what another window or program stored in its slot meanwhile.
#include "catalogue/film.h"

enum class EditedFilmSaved {
    Saved,      // written into its slot
    AsNewFilm,  // the slot had changed; the user stored the edit as a new film
    Reloaded,   // the slot had changed; the film now holds the stored state
                // (Belegt 0 when the film was deleted)
    Failed,     // not stored (the engine reported why)
};

// Saves the film. When its slot no longer holds the film as it was loaded,
// nothing is written: the user is told and chooses between storing the edit
// as a new film and reloading the stored state.
EditedFilmSaved SaveEditedFilm(CFilm& film);

// Saves a film the user did not edit by hand (an online refresh): when its
// slot changed meanwhile, nothing is written and the user is told.
bool SaveRefreshedFilm(CFilm& film);
