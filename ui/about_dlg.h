#pragma once
// CMyInfoDlg: the About box (dialog 106): the program logo, title, version and maker.
#include "framework/new_dialog.h"

class CMyInfoDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CMyInfoDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
