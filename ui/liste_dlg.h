#pragma once
// CListeDlg: the film list, the program's main view. Tabs for the list modes 0-4, a
// selection box per filter mode, one row per film with its cover thumbnail, and the
// film commands on buttons, the context menu and the frame's menus and toolbar.
//
//   ListViewState state;                        // kept by the main frame
//   auto* view = new CListeDlg(state, parent);
//   view->SetCommandRouter(&router);            // the frame's; standing alone it has its own
//   view->BecomeCurrent();                      // fills the list, selects the current film
#include <vector>

#include "catalogue/film_list.h"
#include "framework/main_child_dlg.h"
#include "ui/list_columns_dialog.h"
#include "ui/list_view_state.h"

class CBitmapCombo;
class CCommandRouter;
class CFilm;
class CJpgListCtrl2;
class ThumbnailCache;

class CListeDlg : public CMainChildDlg {
    Q_OBJECT
public:
    explicit CListeDlg(ListViewState& state, QWidget* parent = nullptr, ListViewFlows flows = {});
    ~CListeDlg() override;

    void SetCommandRouter(CCommandRouter* router) override { router_ = router; }
    void SetFlows(ListViewFlows flows) { flows_ = std::move(flows); }

    // The frame makes the view current: refill in the stored mode, then select and
    // show the current film's row.
    void BecomeCurrent();
    // Tab click or the frame's choice; refills when the mode changes or `force` is set.
    void SetMode(int mode, bool force = false);
    void Refill();
    // Sorts by the shown column at `index` (a header click).
    void SortByColumn(int index);
    // A code from the scanner; ignored while no scan flow is wired.
    void OnScannerCode(const std::string& code);
    void OnScannerCode(int port, const QString& code) override;
    void OnBecomeCurrent() override { BecomeCurrent(); }

    int Mode() const { return state_.mode; }
    const FilmList& Films() const { return films_; }
    CJpgListCtrl2* List() const;
    CBitmapCombo* Combo(int id) const;
    std::vector<int> SelectedFilms() const;  // Nummer of the selected rows, list order
    bool HasSelection() const;
    const ColumnFlags& Flags() const { return flags_; }
    void SetFlags(const ColumnFlags& flags);  // column-0 rule, save, rebuild, refill

    // A film a flow has filled but not stored: appended (in the owner tab with an owner
    // shown, for that owner) and its row added, or saved and its row rewritten when it
    // was stored already. Its Nummer; 0 when it was not stored.
    int AddNewFilm(CFilm& film);

    // The commands' work, also for the frame's menus.
    void NewFilm();
    void EditFilm();
    void DeleteFilms();
    void ShowDetails();
    void LendFilms();
    void ReturnFilms();
    void BuyOnline();
    void ChooseColumns();
    void PrintShownList();
    void ExportShownList();
    void ScanBarcodes();
    void NewSearch();

signals:
    // The mode, the last tab or a selection changed: what the frame keeps in the settings.
    void stateChanged();

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void DeclareCommands(CommandMap& map) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildColumns();
    void FillSelectionBoxes();
    void FillGenreBox();
    void ShowModeControls();
    void PushRows();
    void FitColumns();
    void UpdateCounter();
    void UpdateButtons();
    void ReadSelection(int comboId);
    void RewriteRows(const std::vector<int>& ids);
    void SelectFilm(int nummer);
    void PrefetchThumbnails();
    void ShowContextMenu(const QPoint& pos);
    CCommandRouter& Router();

    ListViewState& state_;
    ListViewFlows flows_;
    FilmList films_;
    ColumnFlags flags_{};
    int shownMode_ = -1;
    CCommandRouter* router_ = nullptr;
    CCommandRouter* ownRouter_ = nullptr;
    ThumbnailCache* thumbnails_ = nullptr;
};
