#pragma once
// The cast register editor (CDarstellerDlg, dialog 136) and its entry dialog
// (CDarstellerEditDlg, dialog 137). Every add, change and delete is written at once;
// "Abbrechen" undoes nothing.
#include <string>

#include "framework/new_dialog.h"

class CDarsteller;
class QTreeWidget;
class QTreeWidgetItem;

class CDarstellerEditDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CDarstellerEditDlg(QWidget* parent = nullptr);
    int kind = 1;      // Typ: 0 director, 1 actor
    std::string name;  // Windows-1252, at most 39 characters

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;
};

// The entry dialog preset with the record's kind and name; on OK stores them in the
// record object (not in the file).
bool EditCastMember(CDarsteller& member, QWidget* parent);

class CDarstellerDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CDarstellerDlg(QWidget* parent = nullptr);
    QTreeWidget* Rows() const;

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;

private:
    void AddMember();
    void ChangeMember();
    void DeleteMembers();
    void FillRow(QTreeWidgetItem* row, int nummer, int typ, const std::string& name);
};
