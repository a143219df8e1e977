/*
 * The film list view: a child of the main frame that shows films_'s rows in a picture list
 * control, with tabs for the normal modes, selection combos and film commands. The state shared
 * with the frame lives in state_ (mode, last tab, selections, current film). SetMode and
 * ReadSelection change it, emit stateChanged and let Refill rebuild the rows from films_. Commands
 * are declared in DeclareCommands and run through the frame's router or the view's own. Film work
 * is delegated to ListViewFlows, after which AddNewFilm or RewriteRows patch the shown rows
 * instead of refilling the list.
 */
#include "ui/liste_dlg.h"

#include "resources/toolbars.h"

#include <algorithm>
#include <unordered_map>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include "app/folders.h"
#include "app/ui_port.h"
#include "app/global_daten.h"
#include "catalogue/category_lists.h"
#include "catalogue/film.h"
#include "controls/bitmap_combo.h"
#include "controls/bitmaps.h"
#include "controls/caption_controls.h"
#include "controls/owner_html_text_ctrl.h"
#include "controls/tab_ctrl.h"
#include "controls/text_1252.h"
#include "exchange/csv_export.h"
#include "online/takeover.h"
#include "print/jpg_list_ctrl.h"
#include "print/list_printer.h"
#include "resources/commands.h"
#include "resources/dialogs/list_view.h"
#include "resources/string_table.h"
#include "ui/liste_menus.h"
#include "framework/command_router.h"
#include "ui/lend_dialog.h"
#include "ui/search_dialog.h"

namespace {

// The age class texts are consecutive string ids from this base, one for each class.
constexpr int kAgeClassTexts = 2140;
constexpr int kAgeClasses = 10;
// The four selection combos; each gets the category symbol strip in OnInitDialog.
constexpr int kFilterCombos[] = {ListViewDlg::Genre, ListViewDlg::Medium, ListViewDlg::Owner, ListViewDlg::AgeClass};
// The buttons whose enabled state UpdateButtons takes from their commands.
constexpr int kCommandButtons[] = {ListViewDlg::NewFilm, ListViewDlg::EditFilm, ListViewDlg::DeleteFilms, ListViewDlg::ShowDetails};

// The age classes' symbols in the category symbol strip: none, 0-3, then 4 and 5.
int AgeClassSymbol(int ageClass) {
    // For example, class 0 has no symbol, 1-4 give symbols 0-3, 5-8 give 4, and 9 or more give 5.
    if (ageClass <= 0) return -1;
    if (ageClass <= 4) return ageClass - 1;
    return ageClass <= 8 ? 4 : 5;
}

int ColumnFormat(int column) {
    switch (ColumnAlignment(column)) {
        case ColumnAlign::Right: return LVCFMT_RIGHT;
        case ColumnAlign::Center: return LVCFMT_CENTER;
        case ColumnAlign::Left: break;
    }
    // Left alignment, and any value the switch does not list, give LVCFMT_LEFT.
    return LVCFMT_LEFT;
}

QStringList RowCells(const FilmRow& row) {
    QStringList cells;
    cells.reserve(int(row.cells.size()));
    for (const std::string& c : row.cells) cells << FromCp1252(c);
    return cells;
}

// Selects the item whose value is `value`, else the first one.
void SelectByValue(CBitmapCombo* box, int value) {
    int at = 0;
    // The last matching item wins; no match leaves index 0, which in the category boxes is the
    // "all" entry.
    for (int i = 0; i < box->count(); ++i)
        if (box->GetItemValue(i) == value) at = i;
    box->setCurrentIndex(at);
}

void FillCategoryBox(CBitmapCombo* box, const CGruppen& list, int allText) {
    box->clear();
    // The first item is the "all" entry with value kSelectAll and no symbol; each later item
    // carries its category slot as value.
    box->AddItem(FromCp1252(LoadString(allText)), -1, kSelectAll);
    for (const CategoryItem& item : CategoryItems(list)) box->AddItem(FromCp1252(item.name), item.symbol, item.slot);
}

}  // namespace

namespace {
// The list's menu bar, toolbar, navigation and (empty) child title.
constexpr int kListTitle = 2051;  // ""
constexpr ViewInfo kListView = {.menuId = 135,
                                .toolbar = &kToolbar135,
                                .toolbarBitmap = IDB_TOOLBAR_LIST,
                                .navigationMenu = 132,
                                .titleId = kListTitle};
}  // namespace

CListeDlg::CListeDlg(ListViewState& state, QWidget* parent, ListViewFlows flows)
    : CMainChildDlg(ListViewDlg::kTemplate, kListView, parent), state_(state), flows_(std::move(flows)) {
    SetViewMode(true);
    SetUsePictureList(true);
    // Controls are laid out at the template's size now, so that whatever size the frame
    // gives the view later stretches them.
    EnsureInitialized();
}

CListeDlg::~CListeDlg() {
    if (router_ && router_->View() == this) router_->SetView(nullptr);
}

CJpgListCtrl2* CListeDlg::List() const { return Item<CJpgListCtrl2>(ListViewDlg::List); }
CBitmapCombo* CListeDlg::Combo(int id) const { return Item<CBitmapCombo>(id); }

void CListeDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    // The column flags are read from the settings each time the view initialises.
    flags_ = LoadColumnFlags();
    films_.genreCounts.fill(0);
    films_.mode = state_.mode;
    films_.selection = state_.selection;
    thumbnails_ = &ThumbnailCache::Shared();

    // The headline and the label stand above the panel (the headline reaches into its
    // outline): transparent, so the view's background and the outline show.
    if (auto* headline = Item<CHtmlTextCtrl>(ListViewDlg::SearchHeadline))
        headline->SetColours(Qt::transparent, Colours().text);
    if (auto* label = Item<CNewTextCtrl>(ListViewDlg::FilterLabel)) label->SetColours(Qt::transparent, Colours().text);
    for (int id : kFilterCombos)
        if (CBitmapCombo* box = Combo(id)) box->LoadSymbols(IDB_SYMBOLS);
    FillSelectionBoxes();

    if (CJpgListCtrl2* list = List()) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        list->installEventFilter(this);
        list->header()->setSectionsClickable(true);
        // A click on a heading sorts by that column; scrolling prefetches the covers now coming
        // into view.
        connect(list->header(), &QHeaderView::sectionClicked, this, [this](int index) { SortByColumn(index); });
        connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { ShowContextMenu(pos); });
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PrefetchThumbnails(); });
    }
    if (auto* tabs = Item<CMyTabCtrl>(ListViewDlg::Tabs)) tabs->SetCurSel(state_.normalMode);
    // The tabs by keyboard, wherever the focus is in the view; not while they are hidden.
    InstallTabSwitchKeys(this, [this](int step) {
        // Adding kModeFsk + 1 keeps the sum non-negative for step -1, so stepping back from tab 0
        // wraps to kModeFsk and stepping on from kModeFsk wraps to 0.
        if (state_.mode <= kModeFsk) SetMode((state_.mode + step + kModeFsk + 1) % (kModeFsk + 1));
    });
    UpdateButtons();
}

void CListeDlg::FillSelectionBoxes() {
    if (CBitmapCombo* box = Combo(ListViewDlg::Medium)) {
        // Each category box is filled, and then the state's stored choice is selected in it.
        FillCategoryBox(box, MediumList(), 31047);
        SelectByValue(box, state_.selection.medium);
    }
    if (CBitmapCombo* box = Combo(ListViewDlg::Owner)) {
        FillCategoryBox(box, OwnerList(), 31048);
        SelectByValue(box, state_.selection.owner);
    }
    if (CBitmapCombo* box = Combo(ListViewDlg::AgeClass)) {
        box->clear();
        for (int c = 0; c < kAgeClasses; ++c)
            box->AddItem(FromCp1252(LoadString(kAgeClassTexts + c)), AgeClassSymbol(c), c);
        SelectByValue(box, state_.selection.ageClass);
    }
    FillGenreBox();
}

void CListeDlg::FillGenreBox() {
    CBitmapCombo* box = Combo(ListViewDlg::Genre);
    if (!box) return;
    // Signals are blocked, so clearing and refilling the box emit no change signals.
    const QSignalBlocker quiet(box);
    box->clear();
    // The genre choices come from films_ and its genre counts, so the box is rebuilt on each
    // Refill.
    for (const auto& [text, slot] : films_.GenreChoices())
        box->AddItem(FromCp1252(text), slot == kSelectAll ? -1 : GenreList().GetEntrySymbol(slot), slot);
    SelectByValue(box, state_.selection.genre);
}

void CListeDlg::BecomeCurrent() {
    EnsureInitialized();
    // Forced, so the list is rebuilt even though the mode has not changed.
    SetMode(state_.mode, true);
    SelectFilm(state_.currentFilm);
    // The keys work on the films at once: arrows, Delete, typing a title's start.
    if (CJpgListCtrl2* list = List()) list->setFocus(Qt::OtherFocusReason);
}

void CListeDlg::SetMode(int mode, bool force) {
    EnsureInitialized();
    // Any mode outside kModeAll..kModeSearch becomes kModeAll.
    if (mode < kModeAll || mode > kModeSearch) mode = kModeAll;
    const bool changed = mode != shownMode_;
    state_.mode = mode;
    // Only the tab modes update normalMode and the tab control; the lent and search modes keep the
    // last tab.
    if (mode <= kModeFsk) {
        state_.normalMode = mode;
        if (auto* tabs = Item<CMyTabCtrl>(ListViewDlg::Tabs)) tabs->SetCurSel(mode);
    }
    // stateChanged comes before the early return, so the frame's copy is updated even when nothing
    // is rebuilt.
    emit stateChanged();
    if (!changed && !force) return;
    films_.mode = mode;
    films_.selection = state_.selection;

    // "Farbe" 0 picks the blue banners; any other value picks the grey ones.
    const bool blue = CGlobalDaten().GetInt("Farbe", 0) == 0;
    if (mode == kModeLent)
        SetHeaderBitmap(blue ? IDB_BANNER_LENT : IDB_BANNER_LENT_GREY);
    else if (mode == kModeSearch)
        SetHeaderBitmap(blue ? IDB_BANNER_SEARCH : IDB_BANNER_SEARCH_GREY);
    else
        SetHeaderBitmap(blue ? IDB_BANNER_LIST : IDB_BANNER_LIST_GREY);
    // Only the lent and search modes set the search headline; ShowModeControls hides it in the
    // other modes.
    if (mode == kModeLent) SetDlgItemText(ListViewDlg::SearchHeadline, "<big><b>Verliehene Filme");
    if (mode == kModeSearch) SetDlgItemText(ListViewDlg::SearchHeadline, "<big><b>Filmsuche");

    SetDlgItemText(ListViewDlg::Headline, FromCp1252(films_.Headline()));
    // The label stands right-aligned against its box, as the template's "<r>" puts it.
    SetDlgItemText(ListViewDlg::FilterLabel, QStringLiteral("<r>") + FromCp1252(films_.SelectionLabel()));
    ShowModeControls();
    // The columns are rebuilt only on a mode change; Refill rebuilds them as well when they no
    // longer match the flags.
    if (changed) BuildColumns();
    shownMode_ = mode;
    Refill();
}

void CListeDlg::ShowModeControls() {
    const int mode = state_.mode;
    auto show = [this](int id, bool on) {
        if (QWidget* w = GetDlgItem(id)) w->setVisible(on);
    };
    show(ListViewDlg::Tabs, mode <= kModeFsk);
    // The search headline shows from kModeLent upwards; the filter label shows only in the
    // selection modes kModeGenre..kModeFsk.
    show(ListViewDlg::SearchHeadline, mode >= kModeLent);
    show(ListViewDlg::FilterLabel, mode >= kModeGenre && mode <= kModeFsk);
    show(ListViewDlg::Genre, mode == kModeGenre);
    show(ListViewDlg::Medium, mode == kModeMedium);
    show(ListViewDlg::Owner, mode == kModeOwner);
    show(ListViewDlg::AgeClass, mode == kModeFsk);
}

void CListeDlg::BuildColumns() {
    CJpgListCtrl2* list = List();
    if (!list) return;
    films_.columns = ShownColumns(flags_, state_.mode);
    list->DeleteAllItems();
    // The rows are deleted before the columns are cleared, and then the columns are inserted in
    // films_.columns order.
    list->Model()->ClearColumns();
    for (int column : films_.columns)
        list->InsertColumn(list->GetColumnCount(), FromCp1252(ColumnHeader(column)), ColumnFormat(column));
}

void CListeDlg::Refill() {
    EnsureInitialized();
    CJpgListCtrl2* list = List();
    if (!list) return;
    if (films_.columns != ShownColumns(flags_, state_.mode)) BuildColumns();
    // Painting is off while the rows are filled, so the list repaints once at the end.
    list->setUpdatesEnabled(false);
    films_.mode = state_.mode;
    films_.selection = state_.selection;
    films_.FillList();
    PushRows();
    FillGenreBox();
    FitColumns();
    list->setUpdatesEnabled(true);
    // Prefetching runs after the fill, so it uses the final scroll position.
    PrefetchThumbnails();
    UpdateCounter();
    UpdateButtons();
}

void CListeDlg::PushRows() {
    // The list reads the rows it shows from films_.rows itself.
    List()->ShowFilmRows(films_.rows);
}

void CListeDlg::FitColumns() {
    CJpgListCtrl2* list = List();
    list->FitColumnWidths();
    // An empty or narrow column still shows its whole heading.
    const QFontMetrics fm(list->header()->font());
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        const QString heading = list->Model()->ColumnAt(c).heading;
        // For example, a 60 px heading plus 16 px for "XX" gives a column at least 76 px wide.
        const int least = fm.horizontalAdvance(heading) + fm.horizontalAdvance(QStringLiteral("XX"));
        if (list->GetColumnWidth(c) < least) list->SetColumnWidth(c, least);
    }
}

void CListeDlg::SortByColumn(int index) {
    CJpgListCtrl2* list = List();
    if (!list || index < 0 || index >= int(films_.columns.size())) return;
    // The selection is kept as film numbers, because SortBy moves the rows.
    const std::vector<int> selected = SelectedFilms();
    films_.SortBy(index);
    PushRows();
    if (!selected.empty()) {
        // The selected films again, in one selection: each row looked up by number once.
        std::unordered_map<int, int> rowOf;
        rowOf.reserve(films_.rows.size());
        // With a number that appears twice, emplace keeps its first row.
        for (size_t r = 0; r < films_.rows.size(); ++r) rowOf.emplace(films_.rows[r].nummer, int(r));
        QItemSelection again;
        for (int nummer : selected) {
            auto at = rowOf.find(nummer);
            // Films that are no longer in the rows are skipped.
            if (at == rowOf.end()) continue;
            const QModelIndex i = list->Model()->index(at->second, 0);
            again.select(i, i);
        }
        // All the rows are selected in one call instead of one call per film.
        list->selectionModel()->select(again, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    PrefetchThumbnails();
}

void CListeDlg::UpdateCounter() {
    SetDlgItemText(ListViewDlg::Count, FromCp1252(films_.CountText()));
}

std::vector<int> CListeDlg::SelectedFilms() const {
    std::vector<int> ids;
    if (CJpgListCtrl2* list = List())
        for (int row : list->GetSelectedRows()) ids.push_back(int(list->GetItemData(row)));
    return ids;
}

bool CListeDlg::HasSelection() const {
    CJpgListCtrl2* list = List();
    return list && list->selectionModel() && list->selectionModel()->hasSelection();
}

void CListeDlg::SelectFilm(int nummer) {
    CJpgListCtrl2* list = List();
    // A number of 0 or less, or one not in the rows, leaves the selection as it is.
    const int row = nummer > 0 ? films_.FindRow(nummer) : -1;
    if (!list || row < 0) return;
    list->SelectRow(row);
    list->scrollTo(list->Model()->index(row, 0));
}

void CListeDlg::PrefetchThumbnails() {
    // Decode the covers of the rows about to be shown before they are painted, so the
    // paint itself only copies pixmaps.
    CJpgListCtrl2* list = List();
    if (!list || !thumbnails_ || list->GetItemCount() == 0) return;
    const int first = std::max(0, list->verticalScrollBar()->value());
    // The scroll value is taken as a row index; for example, a 400 px viewport with 50 px rows
    // gives 9 visible rows, so rows first..first+18 are prefetched, up to the last row.
    const int visible = list->viewport()->height() / list->RowHeight() + 1;
    const int last = std::min(list->GetItemCount() - 1, first + 2 * visible);
    for (int row = first; row <= last; ++row) {
        const QString cover = list->CoverName(list->Model()->Image(row));
        // Get is called only to fill the cache; the returned picture is not used here.
        if (!cover.isEmpty()) thumbnails_->Get(QString::fromStdString(PicturePath(cover.toStdString())));
    }
}

void CListeDlg::ReadSelection(int comboId) {
    CBitmapCombo* box = Combo(comboId);
    // A box with no current item changes nothing.
    if (!box || box->currentIndex() < 0) return;
    const int value = int(box->GetItemValue(box->currentIndex()));
    switch (comboId) {
        case ListViewDlg::Genre: state_.selection.genre = value; break;
        case ListViewDlg::Medium: state_.selection.medium = value; break;
        case ListViewDlg::Owner: state_.selection.owner = value; break;
        case ListViewDlg::AgeClass: state_.selection.ageClass = value; break;
        // Any other id returns without emitting stateChanged or refilling.
        default: return;
    }
    emit stateChanged();
    films_.selection = state_.selection;
    SetDlgItemText(ListViewDlg::Headline, FromCp1252(films_.Headline()));
    Refill();
}

void CListeDlg::RewriteRows(const std::vector<int>& ids) {
    // Rows follow the film list's rows: rewritten in place, dropped when the list
    // dropped them, never re-sorted.
    // Both lists are searched once for all the films, not once per film: a
    // selection of thousands in a list of a hundred thousand would otherwise stall.
    CJpgListCtrl2* list = List();
    std::unordered_map<int, int> shownRow;
    shownRow.reserve(ids.size());
    // -1 marks a film that has no shown row yet.
    for (int nummer : ids) shownRow.emplace(nummer, -1);
    for (int r = 0; r < list->GetItemCount(); ++r) {
        auto it = shownRow.find(int(list->GetItemData(r)));
        if (it != shownRow.end()) it->second = r;  // the last row showing it, as before
    }
    // FindRows gives each id's row in films_.rows, in the ids' order, or -1 when the list dropped
    // it.
    const std::vector<int> rows = films_.FindRows(ids);
    std::vector<int> dropped;
    for (size_t i = 0; i < ids.size(); ++i) {
        // The key is always present, because every id was inserted above.
        int& shown = shownRow[ids[i]];
        if (shown < 0) continue;
        const int row = rows[i];
        if (row < 0) {
            dropped.push_back(shown);
            shown = -1;  // a repeated number finds it gone
            continue;
        }
        const QStringList cells = RowCells(films_.rows[row]);
        for (int c = 0; c < cells.size(); ++c) list->SetItemText(shown, c, cells[c]);
        list->SetItemImage(shown, list->CoverIndex(FromCp1252(films_.rows[row].cover)));
        list->WidenColumnsFor(shown);
    }
    // From the last row up, so that the rows still to go keep their places.
    std::sort(dropped.begin(), dropped.end(), std::greater<int>());
    for (int r : dropped) list->DeleteItem(r);
    UpdateCounter();
    UpdateButtons();
}

int CListeDlg::AddNewFilm(CFilm& film) {
    const int before = int(films_.rows.size());
    // The list stores it, so that a film added in a selection gets the selection's owner.
    const int row = films_.AddFilm(film);
    // A stored film outside the list's current selection returns its Nummer without a row.
    if (row < 0) return film.Belegt == 1 ? film.Nummer : 0;  // saved, not shown; or not stored
    state_.currentFilm = film.Nummer;
    CJpgListCtrl2* list = List();
    // A row at or past the old size was appended, so the film becomes a new last item; a lower row
    // replaced an existing film, whose shown row is rewritten in place.
    if (row >= before) {
        const FilmRow& added = films_.rows[row];
        const QStringList cells = RowCells(added);
        const int at = list->InsertItem(list->GetItemCount(), cells.value(0), FromCp1252(added.cover));
        for (int c = 1; c < cells.size(); ++c) list->SetItemText(at, c, cells[c]);
        list->SetItemData(at, added.nummer);
        list->WidenColumnsFor(at);
    } else {
        RewriteRows({film.Nummer});
    }
    // The genre counts changed, so the genre box and the counter are refreshed before the film is
    // selected.
    FillGenreBox();
    UpdateCounter();
    SelectFilm(film.Nummer);
    return film.Nummer;
}

// ---- commands ------------------------------------------------------------------------

void CListeDlg::DeclareCommands(CommandMap& map) {
    // One shared condition for the commands that need nothing but a selection.
    auto selected = EnabledWhen([this] { return HasSelection(); });
    // A command whose flow is missing stays disabled, as ListViewFlows requires.
    map.On(cmd::NewFilm, [this] { NewFilm(); }, EnabledWhen([this] { return bool(flows_.newFilm); }))
        .On(cmd::EditFilm, [this] { EditFilm(); },
            EnabledWhen([this] { return flows_.editFilm && HasSelection(); }))
        .On(cmd::DeleteFilms, [this] { DeleteFilms(); }, selected)
        .On(cmd::ShowDetails, [this] { ShowDetails(); },
            EnabledWhen([this] { return flows_.showDetails && HasSelection(); }))
        .On(cmd::LendFilms, [this] { LendFilms(); }, selected)
        .On(cmd::ReturnFilms, [this] { ReturnFilms(); }, selected)
        .On(cmd::BuyOnline, [this] { BuyOnline(); }, selected)
        .On(cmd::ListFields, [this] { ChooseColumns(); })
        .On(cmd::Output, [this] {
            QMenu* menu = ListOutputMenu(Router(), this);
            // The menu deletes itself once closed; popup returns at once.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(QCursor::pos());
        })
        .On(cmd::PrintList, [this] { PrintShownList(); })
        .On(cmd::ExportCsv, [this] { ExportShownList(); })
        .On(cmd::ScanBarcode, [this] { ScanBarcodes(); }, EnabledWhen([this] { return bool(flows_.scanFilm); }));
}

CCommandRouter& CListeDlg::Router() {
    if (router_) return *router_;
    // The view's own router is created once, on first use, with the view as its parent.
    if (!ownRouter_) {
        // Standing alone (no main frame): the view's own chain for its context menu.
        ownRouter_ = new CCommandRouter(this);
        ownRouter_->SetView(this, this);
    }
    return *ownRouter_;
}

void CListeDlg::UpdateButtons() {
    for (int id : kCommandButtons) {
        CommandState state;
        // Each button starts disabled and is enabled only if UpdateCommand enables its command.
        state.enabled = false;
        UpdateCommand(id, state);
        if (QWidget* w = GetDlgItem(id)) w->setEnabled(state.enabled);
    }
    if (router_) router_->RequestUpdate();
}

void CListeDlg::NewFilm() {
    // Wired to the new-film dialog through flows_.newFilm.
    if (!flows_.newFilm) return;
    CFilm film;
    if (flows_.newFilm(film)) AddNewFilm(film);
}

void CListeDlg::ScanBarcodes() {
    // Wired to the scanning workflow through flows_.scanFilm: one film per run.
    if (!flows_.scanFilm) return;
    // Runs until the scan flow gives false; each film it fills is added.
    for (;;) {
        CFilm film;
        if (!flows_.scanFilm(film)) break;
        AddNewFilm(film);
    }
}

// The scanned text is converted to Windows-1252 before it reaches the flow.
void CListeDlg::OnScannerCode(int, const QString& code) { OnScannerCode(ToCp1252(code)); }

void CListeDlg::OnScannerCode(const std::string& code) {
    // Wired to the scanning workflow through flows_.scannedCode; ignored until then.
    if (flows_.scannedCode) flows_.scannedCode(code);
}

void CListeDlg::EditFilm() {
    // Wired to the film editor through flows_.editFilm.
    const std::vector<int> ids = SelectedFilms();
    if (!flows_.editFilm || ids.empty()) return;
    CFilm film;
    // The film's slot in films_ is passed as a hint; when loading fails, nothing happens.
    if (!film.LoadByNummer(ids.front(), films_.SlotHint(films_.FindRow(ids.front())))) return;
    state_.currentFilm = film.Nummer;
    if (!flows_.editFilm(film)) return;
    const int row = films_.FindRow(film.Nummer);
    // The row is rebuilt from the saved film, and RewriteRows then copies it into the shown row.
    if (row >= 0) films_.rows[row] = films_.MakeRow(film);
    RewriteRows({film.Nummer});
}

void CListeDlg::ShowDetails() {
    // Wired to the detail view through flows_.showDetails.
    const std::vector<int> ids = SelectedFilms();
    if (!flows_.showDetails || ids.empty()) return;
    state_.currentFilm = ids.front();
    flows_.showDetails(ids.front());
}

void CListeDlg::DeleteFilms() {
    const std::vector<int> ids = SelectedFilms();
    if (ids.empty()) return;
    // When nothing was deleted, the list and the genre box stay as they are.
    if (films_.DeleteFilms(ids) == 0) return;
    // Genre counters changed with the deleted films.
    FillGenreBox();
    // RewriteRows drops the rows films_ no longer holds and rewrites any that are still listed.
    RewriteRows(ids);
}

void CListeDlg::LendFilms() {
    const std::vector<int> ids = SelectedFilms();
    if (ids.empty()) {
        // LendFilms is called even without a selection, so that it can show its message.
        films_.LendFilms(ids, std::string());  // its message about the missing selection
        return;
    }
    CVerleihDlg dlg(this);
    // When the borrower dialog is cancelled, nothing is lent.
    if (dlg.exec() != IDOK) return;
    films_.LendFilms(ids, dlg.name);
    RewriteRows(ids);
}

void CListeDlg::ReturnFilms() {
    const std::vector<int> ids = SelectedFilms();
    // Rows are rewritten only when at least one film was returned.
    if (films_.ReturnFilms(ids) > 0) RewriteRows(ids);
}

void CListeDlg::BuyOnline() {
    const std::vector<int> ids = SelectedFilms();
    CFilm film;
    // Only the first selected film is used.
    if (ids.empty() || !film.LoadByNummer(ids.front())) return;
    OpenShopLink(film.Titel, film.GetBarcode(), ShopLinkUid(film.OnlineQuelle, film.OnlineId));
}

void CListeDlg::ChooseColumns() {
    CListenFelderDlg dlg(this);
    dlg.flags = flags_;
    if (dlg.exec() == IDOK) SetFlags(dlg.flags);
}

void CListeDlg::SetFlags(const ColumnFlags& flags) {
    // The rule is applied again before the flags are saved and the columns are rebuilt from them.
    flags_ = ApplyTitleColumnRule(flags);
    SaveColumnFlags(flags_);
    BuildColumns();
    Refill();
}

void CListeDlg::PrintShownList() {
    CJpgListCtrl2* list = List();
    if (!list) return;
    // The list control's current content is printed, with the headline as the print title.
    PrintList(ListToPrint(*list), PrintTitleOfCaption(GetDlgItemText(ListViewDlg::Headline)), false, this);
}

void CListeDlg::ExportShownList() {
    CJpgListCtrl2* list = List();
    if (!list) return;
    std::vector<std::string> headers;
    // The columns and rows are exported as shown, with the texts converted back to Windows-1252.
    for (int c = 0; c < list->GetColumnCount(); ++c) headers.push_back(ToCp1252(list->Model()->ColumnAt(c).heading));
    std::vector<CsvRow> rows;
    rows.reserve(list->GetItemCount());
    for (int r = 0; r < list->GetItemCount(); ++r) {
        CsvRow row;
        for (int c = 0; c < list->GetColumnCount(); ++c) row.push_back(ToCp1252(list->GetItemText(r, c)));
        rows.push_back(std::move(row));
    }
    ExportCsvCommand(headers, rows);
}

void CListeDlg::NewSearch() {
    // Forced, so the new search's results replace the old ones even when the view is already in
    // search mode.
    if (RunSearchDialog(this)) SetMode(kModeSearch, true);
}

void CListeDlg::ShowContextMenu(const QPoint& pos) {
    CJpgListCtrl2* list = List();
    // Command states are brought up to date first, so the menu's items match the current
    // selection.
    Router().UpdateNow();
    QMenu* menu = ListContextMenu(Router(), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(list->viewport()->mapToGlobal(pos));
}

void CListeDlg::OnCommand(int id, int notification) {
    switch (id) {
        case ListViewDlg::Tabs:
            if (notification == TCN_SELCHANGE)
                if (auto* tabs = Item<CMyTabCtrl>(ListViewDlg::Tabs)) SetMode(tabs->GetCurSel());
            return;
        case ListViewDlg::Headline:
            // The headline reacts to clicks only in search mode, where it opens a new search.
            if (notification == BN_CLICKED && state_.mode == kModeSearch) NewSearch();
            return;
        case ListViewDlg::Genre:
        case ListViewDlg::Medium:
        case ListViewDlg::Owner:
        case ListViewDlg::AgeClass:
            if (notification == CBN_SELCHANGE) ReadSelection(id);
            return;
        case ListViewDlg::List:
            // A double-click with a selection shows the details; any notification from the list
            // updates the buttons.
            if (notification == NM_DBLCLK && HasSelection()) ExecuteCommand(cmd::ShowDetails);
            UpdateButtons();
            return;
        case ListViewDlg::NewFilm:
        case ListViewDlg::EditFilm:
        case ListViewDlg::DeleteFilms:
        case ListViewDlg::ShowDetails:
            if (notification == BN_CLICKED) {
                // The buttons go through the frame's router when there is one, and through the
                // view's own command handling otherwise.
                if (router_) router_->Execute(id);
                else ExecuteCommand(id);
            }
            return;
        default: CNewDialog::OnCommand(id, notification);
    }
}

bool CListeDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (HasSelection()) DeleteFilms();
        // The Delete key is always consumed by the list, even when nothing is selected.
        return true;
    }
    return CNewDialog::eventFilter(watched, event);
}

void CListeDlg::paintEvent(QPaintEvent* event) {
    CNewDialog::paintEvent(event);
    QWidget* frame = GetDlgItem(ListViewDlg::CountFrame);
    if (!frame) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(100, 100, 100), 1));
    p.setBrush(Qt::NoBrush);
    // The rounded outline follows CountFrame's geometry, shrunk by one pixel so the 1 px pen stays
    // inside it.
    p.drawRoundedRect(QRectF(frame->geometry()).adjusted(0, 0, -1, -1), 2.5, 2.5);
}
