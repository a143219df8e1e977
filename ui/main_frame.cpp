#include "ui/main_frame.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>

#include "app/folders.h"
#include "app/text_ids.h"
#include "app/ui_port.h"
#include "framework/status_bar.h"
#include "controls/text_1252.h"
#include "platform/codepage.h"
#include "resources/commands.h"
#include "resources/menus.h"
#include "resources/string_table.h"
#include "ui/about_dlg.h"
#include "ui/list_settings.h"
#include "framework/main_child_dlg.h"
#include "framework/main_child_frame.h"
#include "framework/view_registry.h"
// After resources/menus.h: its short menu item names (Backup, Restore, FilmList,
// NewFilm) would otherwise be ambiguous with the names of these headers.
#include "exchange/restore.h"
#include "catalogue/film_list.h"
#include "scanner/barcode_leser.h"
#include "ui/new_film_flow.h"
#include "ui/search_dialog.h"

namespace {
constexpr int kScannerGoneText = 37200;
constexpr int kScannerBackText = 37201;
constexpr int kScannerBackShownMs = 5000;
}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : CNewFrame(parent) {
    CurrentListSettings() = ReadListSettings();
    // Codes of a serial scanner arrive on its reader thread and are posted to this window.
    scanner_ = std::make_unique<CBarcodeLeser>();
    ForwardScannerCodes(*scanner_, this, [this](std::string code) { OnScannerCode(1, FromCp1252(code)); });
    // An unplugged scanner is said in the status bar while it is away; the reader opens it again itself.
    scanner_->SetStateReceiver([this](int, bool present) {
        QMetaObject::invokeMethod(
            this,
            [this, present] {
                StatusBar()->SetIdleText(TableText(present ? kIdleText : kScannerGoneText));
                StatusBar()->showMessage(TableText(present ? kScannerBackText : kScannerGoneText),
                                         present ? kScannerBackShownMs : 0);
            },
            Qt::QueuedConnection);
    });
    scanner_->OpenFromSettings(false);
}

CMainFrame::~CMainFrame() { Shutdown(); }

void CMainFrame::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (scanner_) scanner_->Close();
    ChildFrame()->SetView(nullptr);
    WriteListSettings(CurrentListSettings());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    Shutdown();
    event->accept();
}

bool CMainFrame::ShowView(int type, int argument) {
    if (type == kViewList && argument >= 0) CurrentListSettings().page = argument;
    return CNewFrame::ShowView(type, argument);
}

void CMainFrame::OnScannerCode(int port, const QString& code) {
    if (CurrentViewType() == kViewList && CurrentView()) CurrentView()->OnScannerCode(port, code);
}

void CMainFrame::DeclareCommands(CommandMap& map) {
    CNewFrame::DeclareCommands(map);
    map.On(cmd::DetailView, [this] { ShowView(kViewDetail, -1); })
        // Outside the film list: a new film is shown in the detail view, a search in the list.
        .On(cmd::NewFilm,
            [this] {
                if (const int nummer = NewFilm(this)) ShowView(kViewDetail, nummer);
            })
        .On(cmd::Search,
            [this] {
                if (RunSearchDialog(this)) ShowView(kViewList, kModeSearch);
            })
        .On(cmd::FilmList, [this] { ShowView(kViewList, CurrentListSettings().normalPage); })
        .On(cmd::Options, [this] { ShowView(kViewOptions, -1); })
        .On(cmd::BackToList, [this] { ShowView(kViewList, -1); })
        .On(cmd::LentFilms, [this] { ShowView(kViewList, 5); })
        .On(cmd::About, [this] { ShowAbout(); })
        .On(cmd::Manual, [this] { OpenManual(); })
        .On(cmd::Backup, [this] { BackupData(); })
        .On(cmd::Restore, [this] { RestoreData(); });
}

void CMainFrame::ShowAbout() {
    CMyInfoDlg dlg(this);
    dlg.exec();
}

void CMainFrame::OpenManual() {
    const std::string path = ManualPath();
    // Without the file, or without a program for it, the desktop would do nothing: the user
    // is told where the manual is (or belongs) and can open it another way.
    const bool present = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).isFile();
    if (!present)
        NewMessageBox(FormatText(kTextManualMissing, Utf8ToCp1252(path)), MB_ICONINFORMATION);
    else if (!OpenFileWithShell(FilePath(path)))
        NewMessageBox(FormatText(kTextManualNotOpened, Utf8ToCp1252(path)), MB_ICONINFORMATION);
}

void CMainFrame::BackupData() { BackupDataCommand(); }

void CMainFrame::RestoreData() {
    // The data it replaces is kept as a safety copy, so a restore can be undone.
    if (RestoreDataCommand(true) != CommandResult::Succeeded) return;
    // The program ends so that the next start reads the restored data.
    restored_ = true;
    close();
}
