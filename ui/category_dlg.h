#pragma once
// The category list editor (CGruppenDlg, dialog 163) for genres, languages, storage
// locations, owners and media, and its entry dialog (CGruppeEditDlg, dialog 148).
#include <string>

#include "catalogue/category_lists.h"
#include "framework/new_dialog.h"

class CBitmapList;

class CGruppeEditDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CGruppeEditDlg(QWidget* parent = nullptr);
    std::string name;  // Windows-1252
    int symbol = 0;

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;
};

// The entry dialog as the category list's editor.
class GroupEntryDialogEditor : public CGruppen::EntryEditor {
public:
    explicit GroupEntryDialogEditor(QWidget* parent) : parent_(parent) {}
    bool Edit(int& symbol, std::string& name) override;

private:
    QWidget* parent_;
};

// The entry dialog for one slot (0…199; other slots: false without a dialog), preset
// with its symbol and name; on OK stores them in the list (the caller saves it).
bool EditEntry(CGruppen& list, int slot, QWidget* parent);

class CGruppenDlg : public CNewDialog {
    Q_OBJECT
public:
    // titleId: the list's display name (130 "Genre", 146, 153, 152, 156).
    CGruppenDlg(CGruppen& list, int titleId, QWidget* parent = nullptr);
    CBitmapList* Entries() const;

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;

private:
    void AddEntry();
    void ChangeEntry();
    void DeleteEntry();
    int SelectedRow() const;

    CGruppen& list_;
    int titleId_;
};
