#pragma once
#include <memory>
// The main window. CNewFrame is the frame of the control library: the toolbar area, the
// status bar with its progress pane, the navigation bar on the left, the owner-drawn
// menus and the child frame with the current view. CMainFrame adds the program's
// commands: showing the views, backup and restore, the About box, the manual, the bars.
//
//   CMainFrame frame;                 // reads the list settings
//   frame.ShowView(kViewList, -1);    // false when the view cannot be made
//   frame.showMaximized();
#include <QMainWindow>
#include <QString>

#include "controls/qt_ui_port.h"
#include "ui/command_target.h"

class CCommandRouter;
class CMainChildDlg;
class CMainChildFrame;
class CNewDialogBar;
class CNewStatusBar;

class CNewFrame : public QMainWindow, public CCommandTarget {
    Q_OBJECT
public:
    explicit CNewFrame(QWidget* parent = nullptr);
    ~CNewFrame() override;

    CCommandRouter& Router() const { return *router_; }
    CMainChildFrame* ChildFrame() const { return child_; }
    CNewStatusBar* StatusBar() const { return statusBar_; }
    CNewDialogBar* NavigationBar() const { return navigation_; }
    // The status bar's progress display, for the user-interface port.
    ProgressSink MakeProgressSink();

    // Loads the navigation groups from a menu table (nothing when it is loaded already).
    void LoadNavigation(int menuId);
    // The program title, with the child's title added as for a maximised child.
    void UpdateTitle(const QString& childTitle);
    bool ToolBarShown() const { return toolBarShown_; }
    void SetToolBarShown(bool shown);

protected:
    void DeclareCommands(CommandMap& map) override;

private:
    CCommandRouter* router_;
    CMainChildFrame* child_;
    CNewStatusBar* statusBar_;
    CNewDialogBar* navigation_;
    bool toolBarShown_ = true;
};

class CBarcodeLeser;

class CMainFrame : public CNewFrame {
    Q_OBJECT
public:
    // Reads the six list settings.
    explicit CMainFrame(QWidget* parent = nullptr);
    // Removes the view and writes the list settings back.
    ~CMainFrame() override;

    // Makes the view of that type current; false (the old view staying) when it cannot
    // be made. Type 1: an argument above 0 is the film to show; type 3: an argument of
    // 0 or more becomes the list page.
    bool ShowView(int type, int argument);
    int CurrentViewType() const { return viewType_; }
    CMainChildDlg* CurrentView() const;

    // A scanned code, posted from the scanner reader: the film list takes it; with any
    // other view current it is dropped.
    Q_INVOKABLE void OnScannerCode(int port, const QString& code);

    // Ran "Daten wiederherstellen" to a successful end (the window then closes).
    bool Restored() const { return restored_; }

protected:
    void DeclareCommands(CommandMap& map) override;
    void closeEvent(QCloseEvent*) override;

private:
    void ShowAbout();
    void OpenManual();
    void BackupData();
    void RestoreData();
    void Shutdown();

    int viewType_ = 0;
    bool restored_ = false;
    bool shutDown_ = false;
    std::unique_ptr<CBarcodeLeser> scanner_;  // the serial scanner named by "Barcode", if any
};
