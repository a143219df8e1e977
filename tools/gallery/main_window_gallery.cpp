#include "tools/gallery/main_window_gallery.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "app/control_tables.h"
#include "controls/bitmaps.h"
#include "controls/dialog_bar.h"
#include "controls/group_list.h"
#include "controls/ie4_bar.h"
#include "controls/menu_style.h"
#include "controls/qt_ui_port.h"
#include "controls/status_bar.h"

namespace {

QString gDir;
int gFailed = 0;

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
    if (!QTest::qWaitForWindowExposed(w)) std::fprintf(stderr, "window not exposed\n");
}

QAction* CommandAction(const char* text, int command, QObject* owner) {
    auto* a = new QAction(QString::fromUtf8(text), owner);
    const int icon = CommandIcon(command);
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
    bar.resize(bar.width(), 360);
    bar.show();
    Expose(&bar);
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
        QToolButton* button = bar->AddButton(a, images.Image(i), i == 6 ? dropDown : nullptr);
        if (i == 6) output = button;
        if (b.separatorAfter) bar->AddSeparator();
        ++i;
    }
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
    SaveImage(window.grab().toImage(), "toolbar_statusbar.png");
    port.ProgressEnd();

    // The drop-down opens below its button; both are shown together.
    dropDown->popup(output->mapToGlobal(QPoint(0, output->height())));
    Expose(dropDown);
    QImage shot = window.grab().toImage();
    QPainter p(&shot);
    p.drawPixmap(output->mapTo(&window, QPoint(0, output->height())), dropDown->grab());
    p.end();
    SaveImage(shot, "toolbar_dropdown.png");
    dropDown->close();
}

}  // namespace

int RenderMainWindowGallery(const QString& outDir) {
    gDir = outDir;
    gFailed = 0;
    CNewMenuStyle style;
    OpenMenu(&style);
    NavigationBar();
    ToolbarAndStatusBar(&style);
    return gFailed;
}
