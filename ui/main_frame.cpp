#include "ui/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QStyle>

#include "app/control_tables.h"
#include "app/folders.h"
#include "app/text_ids.h"
#include "app/ui_port.h"
#include "controls/dialog_bar.h"
#include "controls/group_list.h"
#include "controls/ie4_bar.h"
#include "controls/menu_style.h"
#include "controls/palette.h"
#include "controls/status_bar.h"
#include "controls/text_1252.h"
#include "platform/codepage.h"
#include "resources/commands.h"
#include "resources/menus.h"
#include "resources/string_table.h"
#include "ui/about_dlg.h"
#include "ui/command_bars.h"
#include "ui/command_router.h"
#include "ui/list_settings.h"
#include "ui/main_child_dlg.h"
#include "ui/main_child_frame.h"
#include "ui/view_registry.h"
// After resources/menus.h: its short menu item names (Backup, Restore, FilmList,
// NewFilm) would otherwise be ambiguous with the names of these headers.
#include "exchange/restore.h"
#include "catalogue/film_list.h"
#include "scanner/barcode_leser.h"
#include "ui/new_film_flow.h"
#include "ui/search_dialog.h"

namespace {
constexpr int kProgramTitle = 57344;
constexpr int kIdleText = 57345;
constexpr int kScannerGoneText = 37200;
constexpr int kScannerBackText = 37201;
constexpr int kScannerBackShownMs = 5000;
constexpr int kRebarBackground = 35;

// Menus, context menus and drop-downs all take the owner-drawn look.
void InstallMenuStyle() {
    if (!qobject_cast<CNewMenuStyle*>(QApplication::style())) QApplication::setStyle(new CNewMenuStyle);
}
}  // namespace

CNewFrame::CNewFrame(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("CMainFrame"));
    InstallMenuStyle();
    router_ = new CCommandRouter(this);
    router_->SetMainFrame(this);
    setUnifiedTitleAndToolBarOnMac(false);
    QPalette p = palette();
    p.setColor(QPalette::Window, GetColor(kRebarBackground));
    setPalette(p);

    statusBar_ = new CNewStatusBar(this);
    statusBar_->SetIdleText(TableText(kIdleText));
    setStatusBar(statusBar_);

    child_ = new CMainChildFrame(this);
    router_->SetChildFrame(child_);
    setCentralWidget(child_);

    // Menu 128 stands until the first view brings its own.
    FillMenuBar(menuBar(), kMenu128, *router_);

    navigation_ = new CNewDialogBar(this);
    addDockWidget(Qt::LeftDockWidgetArea, navigation_);
    // A click on an entry is a command for the window, run after the click is over.
    connect(navigation_->GroupList(), &CNewGroupList::commandChosen, router_,
            [this](int id) { router_->Execute(id); }, Qt::QueuedConnection);
    UpdateTitle({});
}

CNewFrame::~CNewFrame() = default;

ProgressSink CNewFrame::MakeProgressSink() { return statusBar_->MakeProgressSink(); }

void CNewFrame::LoadNavigation(int menuId) {
    CNewGroupList* list = navigation_->GroupList();
    if (list->MenuId() == menuId) return;
    list->Clear();
    list->SetMenuId(menuId);
    const MenuTable* table = menuId ? FindMenuTable(menuId) : nullptr;
    if (!table) return;
    for (const MenuPopup& popup : table->popups) {
        const int group = list->AddGroup(QString::fromUtf8(popup.text));
        for (const MenuItem& item : popup.items)
            if (item.command != 0)
                list->AddEntry(group, item.command, CommandIcon(item.command), QString::fromUtf8(item.text));
    }
}

void CNewFrame::UpdateTitle(const QString& childTitle) {
    const QString program = TableText(kProgramTitle);
    setWindowTitle(childTitle.isEmpty() ? program : QStringLiteral("%1 - [%2]").arg(program, childTitle));
}

void CNewFrame::SetToolBarShown(bool shown) {
    toolBarShown_ = shown;
    if (CIE4Bar* bar = child_->ToolBar()) bar->setVisible(shown);
}

void CNewFrame::DeclareCommands(CommandMap& map) {
    map.On(cmd::ToggleToolBar, [this] { SetToolBarShown(!toolBarShown_); },
           [this](CommandState& s) { s.SetCheck(toolBarShown_); })
        .On(cmd::ToggleStatusBar, [this] { statusBar_->setVisible(statusBar_->isHidden()); },
            [this](CommandState& s) { s.SetCheck(!statusBar_->isHidden()); })
        .On(cmd::Exit, [this] { close(); });
}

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

CMainChildDlg* CMainFrame::CurrentView() const { return ChildFrame()->View(); }

bool CMainFrame::ShowView(int type, int argument) {
    if (type == kViewList && argument >= 0) CurrentListSettings().page = argument;
    CMainChildDlg* view = MakeView(type, ChildFrame(), argument);
    if (!view) return false;
    ChildFrame()->SetView(view);
    viewType_ = type;
    return true;
}

void CMainFrame::OnScannerCode(int port, const QString& code) {
    if (viewType_ == kViewList && CurrentView()) CurrentView()->OnScannerCode(port, code);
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
