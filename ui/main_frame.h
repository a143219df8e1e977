#pragma once
#include <memory>
// The main window. CMainFrame adds the program's commands to the framework's frame
// (framework/new_frame.h): showing the views, backup and restore, the About box, the
// manual, the bars.
//
//   CMainFrame frame;                 // reads the list settings
//   frame.ShowView(kViewList, -1);    // false when the view cannot be made
//   frame.showMaximized();
#include <QString>

#include "framework/new_frame.h"

class CBarcodeLeser;

class CMainFrame : public CNewFrame {
    Q_OBJECT
public:
    // Reads the six list settings.
    explicit CMainFrame(QWidget* parent = nullptr);
    // Removes the view and writes the list settings back.
    ~CMainFrame() override;

    // Type 1: an argument above 0 is the film to show; type 3: an argument of 0 or more
    // becomes the list page.
    bool ShowView(int type, int argument) override;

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

    bool restored_ = false;
    bool shutDown_ = false;
    std::unique_ptr<CBarcodeLeser> scanner_;  // the serial scanner named by "Barcode", if any
};
