/*
 * Renders parts of the main window (a styled popup menu, the navigation bar, the toolbar with its
 * status bar) and then whole main windows and dialogs into PNG files. Every helper writes through
 * SaveImage into gDir and counts failures in gFailed, so RenderMainWindowGallery sets both before
 * anything is saved and returns the count. Popups are separate windows, so their own grabs are
 * painted onto the parent's picture to show both together. The full windows need a program folder
 * and the bitmap slots, which are prepared before MainWindows and Dialogs run. The folder is
 * removed afterwards only when this run created it.
 */
#include "tools/gallery/main_window_gallery.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "app/control_tables.h"
#include "app/folders.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "catalogue/online_quelle.h"
#include "controls/palette.h"
#include "online/source_settings.h"
#include "ui/about_dlg.h"
#include "ui/cast_dlg.h"
#include "ui/category_dlg.h"
#include "ui/colour_dlg.h"
#include "ui/import_dlg.h"
#include "ui/main_frame.h"
#include "ui/online_sources_dlg.h"
#include "ui/option_dlg.h"
#include "framework/view_registry.h"
#include "controls/bitmaps.h"
#include "controls/dialog_bar.h"
#include "controls/group_list.h"
#include "controls/ie4_bar.h"
#include "controls/menu_style.h"
#include "framework/qt_ui_port.h"
#include "framework/status_bar.h"
#include "platform/codepage.h"

namespace {

QString gDir;
int gFailed = 0;

// A failed write is reported on stderr and counted. A successful one prints its path on stdout, so
// the output lists every written file.
void SaveImage(const QImage& image, const QString& name) {
    const QString path = gDir + "/" + name;
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++gFailed;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

void Expose(QWidget* w) {
    // A timeout only warns: the grab still happens and nothing is counted.
    if (!QTest::qWaitForWindowExposed(w)) std::fprintf(stderr, "window not exposed\n");
}

QAction* CommandAction(const char* text, int command, QObject* owner) {
    auto* a = new QAction(QString::fromUtf8(text), owner);
    const int icon = CommandIcon(command);
    // An icon is set only for a non-negative index from CommandIcon; otherwise the action has text
    // only. owner is the action's Qt parent.
    if (icon >= 0) a->setIcon(QIcon(CommandIconStrip().Image(icon)));
    return a;
}

// A popup with icons, a separator, a checked and a greyed item, one of them hot.
void OpenMenu(QStyle* style) {
    QMenu menu;
    menu.setStyle(style);
    QAction* hot = CommandAction("&Filmliste", 32774, &menu);
    menu.addAction(hot);
    menu.addAction(CommandAction("&Verliehen", 32814, &menu));
    menu.addAction(CommandAction("Suchen", 32790, &menu));
    menu.addSeparator();
    menu.addAction(CommandAction("Daten &sichern", 32833, &menu));
    QAction* grey = CommandAction("Daten &wiederherstellen", 32835, &menu);
    menu.addAction(grey);
    // Disabled after adding, so the item appears greyed.
    grey->setEnabled(false);
    menu.addSeparator();
    QAction* checked = menu.addAction("&Symbolleiste");
    checked->setCheckable(true);
    checked->setChecked(true);
    QAction* key = CommandAction("&Beenden", 57665, &menu);
    menu.addAction(key);
    key->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
    menu.popup(QPoint(0, 0));
    Expose(&menu);
    // The hot item is set after the popup is exposed, so its highlight is in the grab.
    menu.setActiveAction(hot);
    SaveImage(menu.grab().toImage(), "menu_popup.png");
    menu.close();
}

// The navigation bar beside an empty area.
void NavigationBar() {
    CNewDialogBar bar;
    CNewGroupList* list = bar.GroupList();
    const int dvd = list->AddGroup("DVD");
    const struct { int command; const char* text; } dvdEntries[] = {
        {32778, "Neuer Film"}, {32774, "Filmlisten"}, {32814, "Verliehen"}, {32790, "Suchen"}};
    for (auto e : dvdEntries) list->AddEntry(dvd, e.command, CommandIcon(e.command), QString::fromUtf8(e.text));
    const int options = list->AddGroup("Optionen");
    list->AddEntry(options, 32776, CommandIcon(32776), "Einstellungen");
    list->AddEntry(options, 57665, CommandIcon(57665), "Beenden");
    // Only the height is changed; the bar keeps its width.
    bar.resize(bar.width(), 360);
    bar.show();
    Expose(&bar);
    // The pointer rests over the second entry of the first group to show its hover state. Folding
    // the first group afterwards gives the second picture.
    QTest::mouseMove(list->viewport(), list->EntryRect(0, 1).center());
    SaveImage(bar.grab().toImage(), "navigation_bar.png");
    list->SetFolded(0, true);
    SaveImage(bar.grab().toImage(), "navigation_bar_folded.png");
}

// The list toolbar with its drop-down open, and the status bar showing progress.
void ToolbarAndStatusBar(QStyle* style) {
    QMainWindow window;
    auto* bar = new CIE4Bar(&window);
    window.addToolBar(bar);
    const ImageStrip images = ImageStrip::FromResource(IDB_TOOLBAR_LIST, 22, 20);
    auto* dropDown = new QMenu(&window);
    dropDown->setStyle(style);
    dropDown->addAction(CommandAction("Liste &drucken", 32805, dropDown));
    dropDown->addAction(CommandAction("&CSV-Datei", 32823, dropDown));
    const struct { const char* label; bool separatorAfter; } buttons[] = {
        {"Neu", true}, {"Bearbeiten", false}, {"Löschen", true}, {"Barcode scannen", true},
        {"Verleihen", false}, {"Rückgabe", true}, {"Ausgabe", true}, {"Info", false}};
    QToolButton* output = nullptr;
    int i = 0;
    for (auto b : buttons) {
        auto* a = new QAction(QString::fromUtf8(b.label), bar);
        // Button i takes image i of the strip. Only index 6 gets the drop-down, and that button is
        // kept for placing the popup later.
        QToolButton* button = bar->AddButton(a, images.Image(i), i == 6 ? dropDown : nullptr);
        if (i == 6) output = button;
        if (b.separatorAfter) bar->AddSeparator();
        ++i;
    }
    // Called once all buttons are in.
    bar->ApplyButtonWidths();
    auto* status = new CNewStatusBar(&window);
    window.setStatusBar(status);
    status->SetIdleText("Bereit");
    window.resize(900, 160);
    window.show();
    Expose(&window);
    QtUiPort port;
    port.SetProgressSink(status->MakeProgressSink());
    port.ProgressBegin(100, true);
    port.ProgressStep(45);
    // The picture is taken between ProgressBegin and ProgressEnd, so the status bar shows the
    // progress under way.
    SaveImage(window.grab().toImage(), "toolbar_statusbar.png");
    port.ProgressEnd();

    // The drop-down opens below its button; both are shown together.
    dropDown->popup(output->mapToGlobal(QPoint(0, output->height())));
    Expose(dropDown);
    // The window's grab lacks the popup, so the popup's own grab is painted at the button's
    // bottom-left, mapped into window coordinates.
    QImage shot = window.grab().toImage();
    QPainter p(&shot);
    p.drawPixmap(output->mapTo(&window, QPoint(0, output->height())), dropDown->grab());
    p.end();
    SaveImage(shot, "toolbar_dropdown.png");
    dropDown->close();
}

void SaveWidget(QWidget& w, const QString& name) {
    w.show();
    Expose(&w);
    SaveImage(w.grab().toImage(), name);
}

// The main window on the options view in each colour scheme, once with a menu open.
void MainWindows() {
    // Registered before any frame asks for kViewOptions. A frame that cannot show it is counted as
    // a failure and its scheme is skipped.
    RegisterOptionView();
    const char* names[] = {"blau_hellblau", "blau_weiss", "blau_grau"};
    for (int scheme = 0; scheme < 3; ++scheme) {
        ApplyColorScheme(scheme);
        CMainFrame frame;
        frame.resize(1024, 640);
        if (!frame.ShowView(kViewOptions, -1)) {
            std::fprintf(stderr, "options view not shown\n");
            ++gFailed;
            continue;
        }
        SaveWidget(frame, QString("main_window_%1.png").arg(names[scheme]));
        if (scheme != 0) continue;
        // "&Optionen" open below its title, drawn onto the window's picture.
        QAction* title = frame.menuBar()->actions().value(1);
        QMenu* menu = title ? title->menu() : nullptr;
        if (!menu) continue;
        const QPoint at = frame.menuBar()->actionGeometry(title).bottomLeft() + QPoint(0, 1);
        frame.menuBar()->setActiveAction(title);
        menu->popup(frame.mapToGlobal(frame.menuBar()->mapTo(&frame, at)));
        Expose(menu);
        // The third item is made hot, if there is one, before the grab.
        menu->setActiveAction(menu->actions().value(2));
        QImage shot = frame.grab().toImage();
        QPainter p(&shot);
        p.drawPixmap(frame.menuBar()->mapTo(&frame, at), menu->grab());
        p.end();
        SaveImage(shot, "main_window_menu.png");
        menu->close();
    }
    // Scheme 0 is restored so the dialogs after this are drawn in it.
    ApplyColorScheme(0);
}

// Every dialog the main window opens, filled as a user would see it.
void Dialogs(const QString& folder) {
    CMyInfoDlg about;
    SaveWidget(about, "dlg_106_info.png");
    CFarbenDlg colours;
    colours.SetScheme(2);
    SaveWidget(colours, "dlg_176_farbauswahl.png");
    CGruppenDlg genres(GenreList(), 130);
    SaveWidget(genres, "dlg_163_gruppen.png");
    CGruppeEditDlg entry;
    entry.name = "Abenteuer";
    entry.symbol = 11;
    SaveWidget(entry, "dlg_148_gruppe_neu.png");
    // The cast entries are appended before CDarstellerDlg is built, so its list has them.
    for (const auto& [name, typ] : {std::pair{"Wolfgang Petersen", 0}, {"Jürgen Prochnow", 1}, {"Franka Potente", 1},
                                    std::pair{"Tom Tykwer", 0}}) {
        CDarsteller p;
        p.SetName(Utf8ToCp1252(name));
        p.Typ = typ;
        p.Append();
    }
    CDarstellerDlg cast;
    SaveWidget(cast, "dlg_136_darsteller.png");
    CDarstellerEditDlg member;
    member.name = "Franka Potente";
    SaveWidget(member, "dlg_137_darsteller_neu.png");
    const QString list = folder + "/filme.csv";
    QFile f(list);
    // The CSV file is written into the program folder first; the import dialog then points at it.
    if (f.open(QIODevice::WriteOnly)) f.write("Nummer,Titel,Jahr,Regie\r\n1,Nebelwald,2020,X\r\n");
    f.close();
    CImportDlg import;
    import.SetImportFile(list.toStdString());
    SaveWidget(import, "dlg_168_datenimport.png");
    // The source order and key are saved before the sources dialog is created.
    SaveSourceOrder({kQuelleTmdb, kQuelleWikidata});
    SaveTmdbKey("0123456789abcdef0123456789abcdef");
    COnlineQuellenDlg sources;
    SaveWidget(sources, "dlg_300_online_quellen.png");
}

}  // namespace

int RenderMainWindowGallery(const QString& outDir) {
    gDir = outDir;
    gFailed = 0;
    // The style outlives every menu that uses it, because those menus are all closed and destroyed
    // inside the helpers called while it lives.
    CNewMenuStyle style;
    OpenMenu(&style);
    NavigationBar();
    ToolbarAndStatusBar(&style);

    // The windows need a program folder of their own and the start-up's bitmap slots.
    const QString folder = QString::fromStdString(ProgramFolder());
    // Checked before the folders are made, so it records whether this run created the program
    // folder.
    const bool made = !QDir(folder).exists();
    for (const char* sub : {"daten", "bilder", "xxl"}) QDir().mkpath(folder + sub);
    // The bitmap slots are set before any main window is built.
    SetControlBitmap(2, 165);
    SetControlBitmap(3, 147);
    SetControlBitmap(6, 131);
    MainWindows();
    Dialogs(folder);
    if (made) QDir(folder).removeRecursively();
    return gFailed;
}
