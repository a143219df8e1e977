// The new film dialog, the preview and the scan dialog, fed by the sample
// film database server started in-process.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <filesystem>

#include "app/folders.h"
#include "app/global_daten.h"
#include "online/online_client.h"
#include "print/list_ctrl.h"
#include "resources/dialogs/barcode.h"
#include "resources/dialogs/new_film.h"
#include "tools/gallery/gallery.h"
#include "tools/sample_server/sample_server.h"
#include "ui/barcode_dlg.h"
#include "ui/new_film_dlg.h"
#include "ui/preview_dlg.h"

namespace {

// Polls the predicate and processes events in slices of at most 20 ms. It gives up with false
// after 10 s. After success it processes events once more so the result is painted before a grab.
template <class Pred>
bool WaitFor(Pred done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QCoreApplication::processEvents();
    return true;
}

void TypeDigits(QWidget& w, const char* digits) {
    for (const char* c = digits; *c; ++c) {
        // Digits only: each character is mapped by its offset from Key_0, so '4' becomes
        // Qt::Key_4. Only key presses are sent, no releases.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (*c - '0'), Qt::NoModifier, QString(QChar(*c)));
        QApplication::sendEvent(&w, &press);
    }
}

}  // namespace

GALLERY_PAGE("new_film") {
    QTemporaryDir dir;
    std::filesystem::current_path(dir.path().toStdString());
    // The program folder is fixed by the first page that asked for it.
    std::filesystem::create_directories(DataPath(""));
    std::filesystem::create_directories(PicturePath(""));
    // A Start() result of zero or below counts as failure. The server's URL is stored so the
    // online client in the dialogs asks it.
    sample::Server server{sample::SourceDataFolder()};
    if (!server.Loaded() || server.Start() <= 0) return gallery::Fail("sample server did not start");
    CGlobalDaten().WriteString("OnlineDB", server.BaseUrl());
    CGlobalDaten().SetLastNew("nacht");

    {
        CNewFilmDlg dlg;
        dlg.show();
        dlg.GetDlgItem(NewFilmDlg::Search)->setFocus();
        QMetaObject::invokeMethod(dlg.GetDlgItem(NewFilmDlg::Search), "click");
        // Waits until loading has ended and at least one hit is listed; then row 1 is selected for
        // the picture.
        if (!WaitFor([&] { return !dlg.Loading() && dlg.Item<CNewListCtrl3>(NewFilmDlg::Hits)->GetItemCount() > 0; }))
            return gallery::Fail("no hits for the new film dialog");
        dlg.Item<CNewListCtrl3>(NewFilmDlg::Hits)->SelectRow(1);
        gallery::Save(dlg, "new_film_hits.png");
    }
    {
        COnlineClient client;
        COnlineFilm record;
        if (!client.Get(1002, record, true)) return gallery::Fail("no record for the preview");
        CVorschauDlg preview(record);
        preview.show();
        gallery::Save(preview, "new_film_preview.png");
    }
    {
        // The typed digits are kept in static storage, so they are cleared before and after this
        // dialog and do not leak into the next.
        CBarcodeDlg::TypedDigits().clear();
        CBarcodeDlg dlg;
        dlg.show();
        QCoreApplication::processEvents();
        gallery::Save(dlg, "scan_waiting.png");
        TypeDigits(dlg, "40066800");
        gallery::Save(dlg, "scan_code_typed.png");
        CBarcodeDlg::TypedDigits().clear();
    }
    {
        // Built with the same search text as SetLastNew above. The picture waits for loading to
        // end and the hits control to become visible.
        CBarcodeDlg dlg(nullptr, "nacht");
        dlg.show();
        if (!WaitFor([&] { return !dlg.Loading() && dlg.GetDlgItem(BarcodeDlg::Hits)->isVisible(); }))
            return gallery::Fail("no hits for the scan dialog");
        gallery::Save(dlg, "scan_several_hits.png");
    }
}
