#pragma once
// COnlineQuellenDlg (300): the film databases in their order with a check box
// each, the TMDb key (masked), and a connection test on a worker thread.
#include <string>
#include <vector>

#include "framework/new_dialog.h"
#include "online/source_settings.h"
#include "ui/online_task.h"

class COnlineQuellenDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit COnlineQuellenDlg(QWidget* parent = nullptr);

    // Read from the settings at construction; written by OK.
    OnlineSourceSettings Settings;

    bool Testing() const { return task_.Busy(); }

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Move(int step);
    void ShowKey();
    void StartTest();
    // The checked databases in the shown order.
    std::vector<int> CheckedOrder() const;
    std::string KeyText() const;
    COnlineTask task_;
};
