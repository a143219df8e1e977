#pragma once
// What the main window tests share: a program folder, the start-up tables, a scripted
// port, and stand-ins for the film list (type 3) and the detail view (type 1), whose
// own issues are not built here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>

#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "catalogue/category_lists.h"
#include "controls/palette.h"
#include "resources/commands.h"
#include "resources/dialogs/detail_view.h"
#include "resources/dialogs/list_view.h"
#include "resources/toolbars.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "framework/main_child_dlg.h"
#include "ui/main_frame.h"
#include "ui/option_dlg.h"
#include "framework/view_registry.h"

// The film list's place: menu 135, toolbar 135, empty title; records scanner codes and
// has an edit command whose state the test sets.
class StandInListView : public CMainChildDlg {
public:
    static inline std::vector<std::string> codes;
    static inline bool canEdit = true;
    static inline int edits = 0;
    explicit StandInListView(QWidget* parent)
        : CMainChildDlg(ListViewDlg::kTemplate, {135, &kToolbar135, 175, 132, 2051}, parent) {}
    void OnScannerCode(int port, const QString& code) override {
        codes.push_back(std::to_string(port) + ":" + code.toStdString());
    }

protected:
    void DeclareCommands(CommandMap& map) override {
        map.On(cmd::EditFilm, [] { ++edits; }, EnabledWhen([] { return canEdit; }));
    }
};

class StandInDetailView : public CMainChildDlg {
public:
    explicit StandInDetailView(QWidget* parent)
        : CMainChildDlg(DetailViewDlg::kTemplate, {133, &kToolbar136, 174, 132, 2049}, parent) {}
};

// What start-up prepares before the main window is made, and the options view.
inline void PrepareMainWindowTables() {
    RunStartupCore("");
    ResetPalette();
    ApplyColorScheme(0);
    ResetCategoryLists();
    RegisterOptionView();
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareMainWindowTables();
        RegisterView(kViewList, [](QWidget* p, int) -> CMainChildDlg* { return new StandInListView(p); });
        RegisterView(kViewDetail, [](QWidget* p, int) -> CMainChildDlg* { return new StandInDetailView(p); });
        StandInListView::codes.clear();
        StandInListView::canEdit = true;
        StandInListView::edits = 0;
    }
    void TearDown() override {
        frame.reset();
        UnregisterView(kViewList);
        UnregisterView(kViewDetail);
        ResetPalette();
    }
    CMainFrame& Frame() {
        if (!frame) {
            frame = std::make_unique<CMainFrame>();
            frame->resize(1000, 700);
            frame->show();
        }
        return *frame;
    }
    static QStringList MenuTitles(QMainWindow& w) {
        QStringList titles;
        for (QAction* a : w.menuBar()->actions()) titles << a->text();
        return titles;
    }

    TempProgramFolder folder;
    RecordingPort port;
    std::unique_ptr<CMainFrame> frame;
};
