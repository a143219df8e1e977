#include "ui/list_view_registration.h"

#include "catalogue/edited_film.h"
#include "catalogue/film.h"
#include "ui/film_editor.h"
#include "ui/list_settings.h"
#include "ui/liste_dlg.h"
#include "ui/new_film_flow.h"
#include "framework/view_registry.h"

namespace {

// The list's state lives as long as the process; the frame keeps its six settings in
// CurrentListSettings(), which each list view reads when made and writes on every change.
ListViewState& SharedState() {
    static ListViewState state;
    return state;
}

void TakeSettings(ListViewState& state, const ListSettings& s) {
    state.mode = s.page;
    state.normalMode = s.normalPage;
    state.selection.genre = s.genre;
    state.selection.medium = s.medium;
    state.selection.owner = s.owner;
    state.selection.ageClass = s.fsk;
}

void GiveSettings(const ListViewState& state, ListSettings& s) {
    s.page = state.mode;
    s.normalPage = state.normalMode;
    s.genre = state.selection.genre;
    s.medium = state.selection.medium;
    s.owner = state.selection.owner;
    s.fsk = state.selection.ageClass;
}

ListViewFlows FlowsFor(CListeDlg* view) {
    ListViewFlows flows;
    // The flows fill films; the list stores them, by its rule for films added in a selection.
    flows.newFilm = [view](CFilm& film) { return TakeNewFilm(view, film, false); };
    flows.editFilm = [view](CFilm& film) {
        if (!EditFilm(film, view, kPageFilm)) return false;
        switch (SaveEditedFilm(film)) {
            case EditedFilmSaved::Saved: return true;
            case EditedFilmSaved::Failed: return false;
            default: break;
        }
        // A new film or the stored state of a changed or deleted one: show the list anew.
        view->Refill();
        return false;
    };
    // Shown once the current command has ended (the list view itself is replaced).
    flows.showDetails = [view](int nummer) { view->RequestView(kViewDetail, nummer); };
    flows.scanFilm = [view](CFilm& film) { return TakeNewFilm(view, film, true); };
    flows.scannedCode = [view](const std::string& code) {
        ScannerCodeArrived(view, code, [view](CFilm& film) { return view->AddNewFilm(film); });
    };
    return flows;
}

}  // namespace

void RegisterListView() {
    SetFilmEditorForNewFilms([](CFilm& film, QWidget* parent) { return EditFilm(film, parent, kPageFilm); });
    RegisterView(kViewList, [](QWidget* parent, int) -> CMainChildDlg* {
        ListViewState& state = SharedState();
        TakeSettings(state, CurrentListSettings());
        auto* view = new CListeDlg(state, parent);
        view->SetFlows(FlowsFor(view));
        // The shown list's choices are the truth: they reach the frame's copy as they
        // change, so a view switch and the exit find them there, whenever the old view goes.
        QObject::connect(view, &CListeDlg::stateChanged, [] { GiveSettings(SharedState(), CurrentListSettings()); });
        return view;
    });
}
