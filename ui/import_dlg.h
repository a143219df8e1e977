#pragma once
// CImportDlg: the film import window (dialog 168). The user picks a text or CSV file
// and the title column; "Import starten" looks every title up online on a worker
// thread while the dialog shows the progress. "Abbrechen" during the run stops after
// the current title. The dialog ends with OK when the run went to its end, else Cancel.
#include <string>
#include <vector>

#include "framework/new_dialog.h"
#include "exchange/import_engine.h"
#include "exchange/import_file.h"

class CImportDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CImportDlg(QWidget* parent = nullptr);
    ~CImportDlg() override;

    // The chosen file (as the file button would set it); false when it cannot be read.
    bool SetImportFile(const std::string& path);
    const ImportHeader& Header() const { return header_; }
    bool Running() const { return run_.Running(); }
    // The online endpoint of the run (empty: from the settings).
    void SetEndpoint(std::string endpoint) { endpoint_ = std::move(endpoint); }
    // Called on the worker thread at the start of each title, before the dialog hears of
    // it (tests use it to act at a given title).
    void SetWorkerObserver(CImportRun::Progress observer) { observer_ = std::move(observer); }

signals:
    // After the progress display moved to title `done` of `total` (for observers).
    void progressShown(int done, int total);

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ChooseFile();
    void Start();
    void ShowProgress(int done, int total);

    ImportHeader header_;
    std::string path_;
    std::string endpoint_;
    CImportRun::Progress observer_;
    CImportRun run_;
    bool started_ = false;
};
