#pragma once
// Dialog 144 "Neuen Film eintragen": online search by title, the hits, and the
// chosen film fetched with its cover and shown in the preview.
#include <functional>
#include <string>

#include "framework/new_dialog.h"
#include "online/online_client.h"
#include "ui/online_task.h"

class CNewFilmDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CNewFilmDlg(QWidget* parent = nullptr);

    std::string Suchtext;     // the search field (Windows-1252)
    COnlineSuche Suche;       // hits of the last search
    COnlineFilm Film;         // the accepted record, with its cover
    bool EnterByHand = false;

    // The preview step; the default runs CVorschauDlg. True when accepted.
    std::function<bool(const COnlineFilm&)> RunPreview;

    bool Loading() const { return task_.Busy(); }

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void StartSearch();
    void SearchDone(OnlineSearchResult result, std::string text);
    void StartTakeOver();
    void TakeOverDone(bool ok, COnlineFilm record);
    void UpdateTakeOverButton();
    int SelectedUid() const;
    void ShowLoading(bool shown);

    std::string searched_;  // the text of the search whose hits are listed
    COnlineTask task_;
};
