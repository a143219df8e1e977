#pragma once
// "Filmverleih": asks for the borrower's name (at most 39 characters, empty allowed).
#include <string>

#include "framework/new_dialog.h"

class CVerleihDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CVerleihDlg(QWidget* parent = nullptr);
    std::string name;  // Windows-1252

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;
};
