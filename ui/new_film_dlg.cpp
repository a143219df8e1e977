/*
 * Drives the online search dialog for a new film: a typed title starts a search on task_, its hits
 * fill the list, and a chosen hit is fetched, shown through RunPreview and kept in Film. Both
 * requests run on task_, whose Busy state (Loading) makes the handlers return early, so at most
 * one request runs at a time. ShowLoading disables the buttons while a request runs. The text of
 * the search whose hits are listed becomes the last search only when a previewed film is accepted.
 */
#include "ui/new_film_dlg.h"

#include <QPushButton>

#include "app/global_daten.h"
#include "app/ui_port.h"
#include "controls/text_1252.h"
#include "print/list_ctrl.h"
#include "resources/dialogs/new_film.h"
#include "ui/dialog_pictures.h"
#include "ui/hit_list.h"
#include "ui/preview_dlg.h"

namespace {

constexpr int kMinSearchLength = 3;

}  // namespace

CNewFilmDlg::CNewFilmDlg(QWidget* parent) : CNewDialog(NewFilmDlg::kTemplate, parent) {
    // Opens the preview dialog modally on the fetched record; callers may replace RunPreview
    // before exec.
    RunPreview = [this](const COnlineFilm& record) { return CVorschauDlg(record, this).exec() == IDOK; };
}

void CNewFilmDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    SetTemplatePictures(*this, {144, 145});
    Suchtext = CGlobalDaten().GetLastNew();
    SetDlgItemText(NewFilmDlg::SearchText, FromCp1252(Suchtext));
    if (auto* list = Item<CNewListCtrl3>(NewFilmDlg::Hits)) SetUpHitColumns(*list);
    FocusControl(NewFilmDlg::SearchText);
    UpdateTakeOverButton();
}

void CNewFilmDlg::OnCommand(int id, int notification) {
    if (id == NewFilmDlg::Search && notification == BN_CLICKED)
        StartSearch();
    else if (id == NewFilmDlg::ByHand && notification == BN_CLICKED) {
        // While a request runs, the dialog cannot be left for manual entry.
        if (Loading()) return;
        EnterByHand = true;
        done(IDCANCEL);
    } else if (id == NewFilmDlg::Hits && notification == LVN_ITEMCHANGED)
        UpdateTakeOverButton();
    else if (id == NewFilmDlg::Hits && notification == NM_DBLCLK)
        StartTakeOver();
    else
        CNewDialog::OnCommand(id, notification);
}

void CNewFilmDlg::OnOK() { StartTakeOver(); }

void CNewFilmDlg::OnCancel() {
    // The request cannot be taken back; its time-outs end it.
    if (!Loading()) CNewDialog::OnCancel();
}

void CNewFilmDlg::ShowLoading(bool shown) {
    if (QWidget* text = GetDlgItem(NewFilmDlg::Loading)) {
        text->setVisible(shown);
        if (shown) text->repaint();
    }
    // Search, manual entry and Cancel follow the loading state directly; TakeOver is handled
    // apart, as it also needs a selected hit.
    for (int id : {int(NewFilmDlg::Search), int(NewFilmDlg::ByHand), int(kCancelId)})
        if (QWidget* w = GetDlgItem(id)) w->setEnabled(!shown);
    if (shown) {
        if (QWidget* w = GetDlgItem(NewFilmDlg::TakeOver)) w->setEnabled(false);
    } else {
        UpdateTakeOverButton();
    }
}

void CNewFilmDlg::StartSearch() {
    if (Loading()) return;
    QString text = GetDlgItemText(NewFilmDlg::SearchText);
    // The length counts the field's QString units: "abc" (3) passes, while "ab" shows the
    // too-short message and returns focus to the field.
    if (text.size() < kMinSearchLength) {
        NewMessageBox(kTextSearchTooShort, 0);
        FocusControl(NewFilmDlg::SearchText);
        return;
    }
    Suchtext = ToCp1252(text);
    Suche.Clear();
    if (auto* list = Item<CNewListCtrl3>(NewFilmDlg::Hits)) list->DeleteAllItems();
    ShowLoading(true);
    // The copy travels with the callback, so SearchDone records the text this request searched,
    // whatever Suchtext holds later.
    std::string searched = Suchtext;
    task_.Search(this, searched, false,
                 [this, searched](OnlineSearchResult result) { SearchDone(std::move(result), searched); });
}

void CNewFilmDlg::SearchDone(OnlineSearchResult result, std::string text) {
    ShowLoading(false);
    // On failure the hits were already cleared in StartSearch, so the list stays empty and
    // searched_ keeps the text of the earlier search.
    if (!result.ok) {
        ShowSearchFailed(result);
        return;
    }
    Suche = std::move(result.hits);
    searched_ = std::move(text);
    if (auto* list = Item<CNewListCtrl3>(NewFilmDlg::Hits)) FillHitList(*list, Suche, true);
    UpdateTakeOverButton();
    if (Suche.Count() == 0) {
        NewMessageBox(kTextNothingFoundOnline, MB_ICONINFORMATION);
        FocusControl(NewFilmDlg::SearchText);
    }
}

int CNewFilmDlg::SelectedUid() const {
    auto* list = Item<CNewListCtrl3>(NewFilmDlg::Hits);
    return list ? SelectedHitUid(*list, false) : 0;
}

void CNewFilmDlg::UpdateTakeOverButton() {
    // Enabled only with no request running and a selected hit whose uid is positive; SelectedUid
    // gives 0 when there is no list.
    if (QWidget* button = GetDlgItem(NewFilmDlg::TakeOver)) button->setEnabled(!Loading() && SelectedUid() > 0);
}

void CNewFilmDlg::StartTakeOver() {
    if (Loading()) return;
    int uid = SelectedUid();
    if (uid <= 0) return;
    ShowLoading(true);
    // The hit's database is looked up in Suche by uid, so Suche must still hold the hits the list
    // shows.
    task_.Get(this, HitQuelle(Suche, uid), uid,
              [this](bool ok, COnlineFilm record) { TakeOverDone(ok, std::move(record)); });
}

void CNewFilmDlg::TakeOverDone(bool ok, COnlineFilm record) {
    if (!ok) {
        ShowLoading(false);
        NewMessageBox(kTextFetchFailed, 0);
        return;
    }
    // The buttons disabled by StartTakeOver stay disabled during the preview; when the preview is
    // rejected, ShowLoading(false) restores them and the hit list stays as it was.
    if (RunPreview(record)) {
        Film = std::move(record);
        CGlobalDaten().SetLastNew(searched_);
        done(IDOK);
        return;
    }
    ShowLoading(false);
}
