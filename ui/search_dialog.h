#pragma once
// "Suchen": a title text (optionally also in the descriptions) or a cast name, never
// both. The cast name field proposes the names of the cast register as the user types.
#include <string>
#include <vector>

#include <QStringList>

#include "framework/new_dialog.h"
#include "ui/name_proposals.h"

class QLineEdit;
class QListView;
class ProposalModel;

class CSuchenDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CSuchenDlg(QWidget* parent = nullptr);

    // Values in Windows-1252, preset before exec() and read after it.
    std::string title;
    std::string castName;
    bool alsoDescription = false;

    // The proposals shown now (empty while the list is hidden).
    QStringList Proposals() const;

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;
    void OnCommand(int id, int notification) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SearchFilm();
    void SearchCast();
    void Finish(const std::string& used, int usedField, std::string& other);
    void UpdateProposals();
    void TakeProposal();
    void HideProposals();
    QLineEdit* CastField() const;
    QListView* ProposalList() const;

    // The cast register's names in the proposals' order: a typed start is one range of it.
    NameProposals names_;
    ProposalModel* proposals_ = nullptr;  // the list's rows: the matching range
    bool taking_ = false;
    int listWidth_ = 0;
};

// Opens the dialog preset with the current search condition; on OK stores the new
// condition and gives true (the caller then shows the search list).
bool RunSearchDialog(QWidget* parent);
