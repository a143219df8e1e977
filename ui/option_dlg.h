#pragma once
// COptionDlg: the options view (view type 2): a page of large symbols, one per
// maintenance task; a click posts the task's command, which the view then handles.
#include "framework/main_child_dlg.h"

class QListWidget;

class COptionDlg : public CMainChildDlg {
    Q_OBJECT
public:
    explicit COptionDlg(QWidget* parent = nullptr);

    // The banner of the current colour scheme: 162 for the blue one, else 178.
    static int BannerForScheme();
    QListWidget* SymbolList() const;

protected:
    void OnInitDialog() override;
    void DeclareCommands(CommandMap& map) override;

private:
    void EditCategory(int kind);
    void EditCast();
    void ImportData();
    void ChooseColourScheme();
    void EditOnlineSources();
};

// Registers the options view as view type 2.
void RegisterOptionView();
