/*
 * Connects the new-film flow to the real dialogs: DialogSteps gives NewFilmFromOnline the barcode
 * dialog, the search dialog and the film editor, and Store saves or appends the filled film.
 * NewFilm runs one round. ScanFilms repeats rounds until one stores nothing. ScannerCodeArrived
 * routes a serial-scanner code into an open scan dialog or starts a new series.
 */
#include "ui/new_film_flow.h"

#include <QApplication>
#include <QMetaObject>
#include <utility>

#include "app/ui_port.h"
#include "catalogue/edited_film.h"
#include "catalogue/film.h"
#include "online/takeover.h"
#include "scanner/barcode_leser.h"
#include "ui/barcode_dlg.h"
#include "ui/new_film_dlg.h"

namespace {

// A function-local static, so the editor set by SetFilmEditorForNewFilms is shared by every round.
FilmEditorForNew& Editor() {
    static FilmEditorForNew editor;
    return editor;
}

class DialogSteps : public NewFilmDialogs {
public:
    DialogSteps(QWidget* parent, std::string code) : parent_(parent), code_(std::move(code)) {}

    int RunBarcodeDialog(COnlineFilm& record) override {
        // The pending code is handed over once: std::exchange empties code_, so a later barcode
        // dialog from the same steps starts without it.
        CBarcodeDlg dlg(parent_, std::exchange(code_, {}));
        int result = dlg.exec();
        if (result == IDOK) record = dlg.Film;
        return result;
    }
    int RunNewFilmDialog(COnlineFilm& record, bool& manualEntry) override {
        CNewFilmDlg dlg(parent_);
        int result = dlg.exec();
        if (result == IDOK) record = dlg.Film;
        manualEntry = dlg.EnterByHand;
        return result;
    }
    // An empty editor function counts as not confirmed, so entering by hand stores nothing.
    bool RunFilmEditor(CFilm& film) override { return Editor() && Editor()(film, parent_); }

private:
    QWidget* parent_;
    std::string code_;
};

// A film replaced in place keeps its slot; a new one is appended.
int Store(CFilm& film) {
    // A film with Belegt 1 is saved in place. Any other film is appended, and a failed Append
    // yields 0.
    if (film.Belegt != 1) return film.Append() ? film.Nummer : 0;
    switch (SaveEditedFilm(film)) {
        case EditedFilmSaved::Saved:
        case EditedFilmSaved::AsNewFilm: return film.Nummer;
        default: return 0;
    }
}

}  // namespace

void SetFilmEditorForNewFilms(FilmEditorForNew editor) { Editor() = std::move(editor); }

bool TakeNewFilm(QWidget* parent, CFilm& film, bool fromScanner, std::string code) {
    PrepareNewFilm(film);
    DialogSteps steps(parent, std::move(code));
    return NewFilmFromOnline(film, fromScanner, steps);
}

int NewFilm(QWidget* parent) {
    CFilm film;
    return TakeNewFilm(parent, film, false) ? Store(film) : 0;
}

std::vector<int> ScanFilms(QWidget* parent, std::string initialCode, StoreNewFilm store) {
    std::vector<int> added;
    for (;;) {
        CFilm film;
        // Only the first round gets the initial code; exchange leaves initialCode empty for later
        // rounds.
        if (!TakeNewFilm(parent, film, true, std::exchange(initialCode, {}))) break;
        const int nummer = store ? store(film) : Store(film);
        // A film that could not be stored ends the series, as does a round without a film.
        if (nummer == 0) break;
        added.push_back(nummer);
    }
    return added;
}

std::vector<int> ScannerCodeArrived(QWidget* parent, const std::string& code, StoreNewFilm store) {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* scan = qobject_cast<CBarcodeDlg*>(modal)) {
        scan->TakeCode(code);
        return {};
    }
    // A dialog the user is working in must not be covered by a new one.
    if (modal) return {};
    return ScanFilms(parent, code, std::move(store));
}

void ForwardScannerCodes(CBarcodeLeser& reader, QObject* context, std::function<void(std::string code)> handler) {
    reader.SetReceiver([context, handler = std::move(handler)](int, std::string code) {
        // Queued, so handler runs on context's thread whatever thread the reader calls from; each
        // code is moved into its posted call.
        QMetaObject::invokeMethod(context, [handler, code = std::move(code)] { handler(code); }, Qt::QueuedConnection);
    });
}
