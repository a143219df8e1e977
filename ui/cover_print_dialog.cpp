/*
 * Lays out one film's insert into a page document shown in a preview, and prints it. LayOut is the
 * one place that builds the page. It runs at init, and again after each click on the large-cover
 * box, which UpdateData(true) reads first. Before printing, a low-resolution layout leads to a
 * question. Its yes branch fetches the online record and large cover on a worker thread, then lays
 * out again.
 */
#include "ui/cover_print_dialog.h"

#include <QApplication>
#include <QEventLoop>
#include <filesystem>
#include <thread>

#include "app/folders.h"
#include "app/ui_port.h"
#include "framework/data_exchange.h"
#include "online/online_sources.h"
#include "print/cover_layout.h"
#include "print/page_preview.h"
#include "resources/dialogs/cover_print.h"

namespace {

constexpr int kTextLowResolution = 35000;
constexpr int kTextNoLargeCover = 35001;
constexpr int kTextTransferFailed = 144;

enum class Fetch { kTransferFailed, kNoLargeCover, kDownloaded };

// Runs on a worker thread: only the client and the files it writes are touched.
Fetch FetchRecordAndLargeCover(COnlineSources& client, int quelle, int onlineId) {
    COnlineFilm record;
    if (!client.Get(quelle, onlineId, record, true)) return Fetch::kTransferFailed;
    if (record.CoverlinkBig.empty()) return Fetch::kNoLargeCover;
    std::error_code ignored;
    std::filesystem::create_directories(LargeCoverPath(""), ignored);
    client.DownloadLargeCover(record);
    // The client empties the link when the picture could not be stored.
    return record.CoverlinkBig.empty() ? Fetch::kTransferFailed : Fetch::kDownloaded;
}

// Runs the work on a worker thread while the dialogs go on painting; the user's input
// waits until it is done (the client's own time limits bound the wait).
template <class Work>
auto WithoutBlockingPaint(Work work) {
    // The worker writes result, and it is read only after join, so the lambda's references to it
    // and to loop stay valid. Quit is queued to the loop's thread. ExcludeUserInputEvents lets
    // paint events through while clicks and keys wait.
    decltype(work()) result{};
    QEventLoop loop;
    std::thread worker([&] {
        result = work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    worker.join();
    return result;
}

}  // namespace

CDruckenAuswahlDlg::CDruckenAuswahlDlg(int nummer, QWidget* parent)
    : CNewDialog(CoverPrintDlg::kTemplate, parent), nummer_(nummer) {}

void CDruckenAuswahlDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    preview_ = CNewDCPreview::TakeOver(*this, CoverPrintDlg::Preview);
    if (preview_) preview_->SetDocument(&document_);

    // A Nummer below 1 counts as no film. Without a loaded film, LayOut lays out nothing and the
    // print button stays disabled.
    loaded_ = nummer_ >= 1 && film_.LoadByNummer(nummer_);
    if (loaded_) {
        SetDlgItemText(CoverPrintDlg::LargeCover,
                       QStringLiteral("XXL-Cover (%1) beim Ausdruck verwenden").arg(LargeCoverFileName(film_)));
        ShowLargeCoverChoice(LargeCoverExists(film_));
    }
    useLargeCover_ = true;
    LayOut();
    UpdateData(false);
}

bool CDruckenAuswahlDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, CoverPrintDlg::LargeCover, useLargeCover_);
    return dx.Ok();
}

void CDruckenAuswahlDlg::ShowLargeCoverChoice(bool shown) {
    if (QWidget* box = GetDlgItem(CoverPrintDlg::LargeCover)) box->setVisible(shown);
}

void CDruckenAuswahlDlg::LayOut() {
    bool low = false;
    // LayOutCover reports through low whether the cover is too small to print well. lowResolution_
    // takes that value only from a layout that succeeded.
    if (loaded_ && LayOutCover(film_, useLargeCover_, document_, low)) {
        lowResolution_ = low;
        laidOut_ = true;
    }
    // An empty page is no insert: nothing to print without a cover.
    if (QWidget* print = GetDlgItem(CoverPrintDlg::Print)) print->setEnabled(laidOut_);
    if (preview_) preview_->update();
}

void CDruckenAuswahlDlg::OnCommand(int id, int notification) {
    if (id == CoverPrintDlg::LargeCover && notification == BN_CLICKED) {
        UpdateData(true);
        LayOut();
        return;
    }
    CNewDialog::OnCommand(id, notification);
}

void CDruckenAuswahlDlg::reject() {
    // Escape and the close box are ignored while busy_ is set.
    if (!busy_) CNewDialog::reject();
}

bool CDruckenAuswahlDlg::FetchLargeCover() {
    COnlineSources client;
    const int onlineId = film_.OnlineId;
    const int quelle = film_.OnlineQuelle;
    // The dialog is disabled and busy_ is set around the fetch, so nothing in it can be used or
    // closed while the worker runs.
    busy_ = true;
    setEnabled(false);
    const Fetch fetched = WithoutBlockingPaint([&] { return FetchRecordAndLargeCover(client, quelle, onlineId); });
    setEnabled(true);
    busy_ = false;

    switch (fetched) {
    case Fetch::kTransferFailed:
        NewMessageBox(kTextTransferFailed, MB_ICONSTOP);
        return false;
    case Fetch::kNoLargeCover:
        // With no large cover, OK prints with the small one, and Cancel stays in the dialog.
        return NewMessageBox(kTextNoLargeCover, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    case Fetch::kDownloaded:
        useLargeCover_ = true;
        ShowLargeCoverChoice(true);
        UpdateData(false);
        return true;
    }
    return false;
}

bool CDruckenAuswahlDlg::ReadyToPrint() {
    // Only a low-resolution layout of a film with a cover and an online id asks the question. Yes
    // fetches and lays out again, No prints as is, and Cancel stays.
    if (!lowResolution_ || film_.GetCover().empty() || film_.OnlineId <= 0) return true;
    switch (NewMessageBox(kTextLowResolution, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        if (!FetchLargeCover()) return false;
        LayOut();
        return true;
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CDruckenAuswahlDlg::OnOK() {
    // printed_ keeps the print call's result, and the dialog ends with IDOK either way, so
    // ShowCoverPrintDialog checks both.
    if (!laidOut_ || !UpdateData(true)) return;
    if (!ReadyToPrint()) return;
    printed_ = document_.Print(true, this);
    EndDialog(IDOK);
}

bool ShowCoverPrintDialog(int nummer, QWidget* parent) {
    CDruckenAuswahlDlg dialog(nummer, parent);
    return dialog.exec() == IDOK && dialog.Printed();
}
