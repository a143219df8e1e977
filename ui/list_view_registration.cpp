#include "ui/list_view_registration.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <vector>

#include "catalogue/edited_film.h"
#include "catalogue/film.h"
#include "ui/film_editor.h"
#include "ui/list_settings.h"
#include "ui/liste_dlg.h"
#include "ui/main_frame.h"
#include "ui/new_film_flow.h"
#include "ui/view_registry.h"

namespace {

// The list's state lives as long as the process; the frame keeps its six settings in
// CurrentListSettings(), which each list view reads when made and writes when it goes.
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

// Asks the main window to show another view once the current command has ended
// (the list view itself may be replaced).
void ShowLater(QWidget* view, int type, int argument) {
    QPointer<CMainFrame> frame = qobject_cast<CMainFrame*>(view->window());
    if (!frame) return;
    QMetaObject::invokeMethod(
        frame, [frame, type, argument] { if (frame) frame->ShowView(type, argument); }, Qt::QueuedConnection);
}

ListViewFlows FlowsFor(CListeDlg* view) {
    ListViewFlows flows;
    flows.newFilm = [view](CFilm& film) {
        const int nummer = NewFilm(view);
        return nummer > 0 && film.LoadByNummer(nummer);
    };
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
    flows.showDetails = [view](int nummer) { ShowLater(view, kViewDetail, nummer); };
    // The scan series stores each film itself; the list then adds their rows one by one.
    auto pending = std::make_shared<std::vector<int>>();
    auto running = std::make_shared<bool>(false);
    flows.scanFilm = [view, pending, running](CFilm& film) {
        if (!*running) {
            *pending = ScanFilms(view);
            std::reverse(pending->begin(), pending->end());
            *running = true;
        }
        while (!pending->empty()) {
            const int nummer = pending->back();
            pending->pop_back();
            if (film.LoadByNummer(nummer)) return true;
        }
        *running = false;
        return false;
    };
    flows.scannedCode = [view](const std::string& code) {
        if (!ScannerCodeArrived(view, code).empty()) view->Refill();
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
        QObject::connect(view, &QObject::destroyed, [] { GiveSettings(SharedState(), CurrentListSettings()); });
        return view;
    });
}
