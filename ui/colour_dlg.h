#pragma once
// CFarbenDlg: the colour scheme dialog (176); the list index is the scheme.
#include "framework/new_dialog.h"

class CFarbenDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CFarbenDlg(QWidget* parent = nullptr);
    int Scheme() const { return scheme_; }
    void SetScheme(int scheme) { scheme_ = scheme; }

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;

private:
    int scheme_ = 0;
};
