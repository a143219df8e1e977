#pragma once
// CHeimnetzDlg: "Im Heimnetz zeigen" (320): starts and stops the web catalogue,
// shows its address and a QR code of it, and renews the access key.
#include "framework/new_dialog.h"

class CHeimnetzDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CHeimnetzDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;

private:
    void ShowState();
    void RenewKey();
    QString failure_;
};
