/*
 * Runs the search dialog for a film title or a cast name, with the cast name field proposing names
 * from the cast register as the user types. OnInitDialog builds the name index once and swaps the
 * template's list box for a QListView over ProposalModel, which shows one matching range of that
 * index. Each edit of the field runs UpdateProposals, the event filter on the field steers the
 * list with the arrow keys, Return and Escape, and TakeProposal copies the current row into the
 * field. Finish clears the condition not used before closing.
 */
#include "ui/search_dialog.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include "app/ui_port.h"
#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "catalogue/film_list.h"
#include "controls/bitmaps.h"
#include "framework/data_exchange.h"
#include "controls/text_1252.h"
#include "resources/dialogs/search_lend.h"

namespace {
constexpr int kProposalRows = 5;
constexpr int kProposalRowHeight = 14;
}  // namespace

// The proposals: a list model over the matching range of the names (no item
// objects, and a name becomes a QString only when shown), rows of 14 pixels.
class ProposalModel : public QAbstractListModel {
public:
    // The model holds a reference to the dialog's index, which must outlive it; Show swaps the
    // range inside a model reset, so the view drops its rows and reads them anew.
    ProposalModel(const NameProposals& names, QObject* parent) : QAbstractListModel(parent), names_(names) {}
    void Show(NameProposals::Range range) {
        beginResetModel();
        range_ = range;
        endResetModel();
    }
    NameProposals::Range Shown() const { return range_; }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(range_.count); }
    QVariant data(const QModelIndex& index, int role) const override {
        // Rows beyond the range give nothing; a row's text is the name at the range's start plus
        // the row, made only when asked for.
        if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= range_.count) return {};
        if (role == Qt::SizeHintRole) return QSize(0, kProposalRowHeight);
        if (role == Qt::DisplayRole || role == Qt::EditRole) return names_.NameAt(range_.first + size_t(index.row()));
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

private:
    const NameProposals& names_;
    NameProposals::Range range_;
};

CSuchenDlg::CSuchenDlg(QWidget* parent) : CNewDialog(SearchDlg::kTemplate, parent) {}

QLineEdit* CSuchenDlg::CastField() const { return Item<QLineEdit>(SearchDlg::CastName); }
QListView* CSuchenDlg::ProposalList() const { return Item<QListView>(SearchDlg::Completion); }

void CSuchenDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    if (auto* picture = Item<QLabel>(SearchDlg::Picture)) picture->setPixmap(BitmapResource(153));
    {
        // In order once, while the dialog opens, so that no keystroke waits for it.
        const CastRegisterCache& cast = CastCache();
        std::vector<std::string_view> names;
        names.reserve(size_t(cast.Count()));
        for (int i = 0; i < cast.Count(); ++i) names.push_back(cast.NameAt(i));
        names_.Build(names);
    }
    // The template's list box becomes a view of the proposals' model.
    if (!proposals_ && GetDlgItem(SearchDlg::Completion)) {
        auto* view = new QListView(this);
        proposals_ = new ProposalModel(names_, view);
        view->setModel(proposals_);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        ReplaceDlgItem(SearchDlg::Completion, view);
    }
    QListView* list = ProposalList();
    QLineEdit* field = CastField();
    if (list && field) {
        // The list shows over the button below the field and never takes the focus,
        // so a click on it leaves the caret in the field.
        list->setFocusPolicy(Qt::NoFocus);
        list->setFrameShape(QFrame::Box);
        list->setUniformItemSizes(true);
        list->raise();
        // The width is taken once here, because UpdateProposals resizes the list to a height that
        // follows the number of matches.
        listWidth_ = list->width();
        field->installEventFilter(this);
        connect(list, &QListView::clicked, this, [this] { TakeProposal(); });
    }
}

bool CSuchenDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, SearchDlg::Title, title, CFilm::kTitelSize - 1);
    DDX_Check(dx, SearchDlg::InDescription, alsoDescription);
    DDX_Text(dx, SearchDlg::CastName, castName, CDataSet::kNameSize - 1);
    return dx.Ok();
}

void CSuchenDlg::OnCommand(int id, int notification) {
    if (id == SearchDlg::SearchFilm && notification == BN_CLICKED)
        SearchFilm();
    else if (id == SearchDlg::SearchCast && notification == BN_CLICKED)
        SearchCast();
    else if (id == SearchDlg::CastName && notification == EN_CHANGE)
        UpdateProposals();
    else
        CNewDialog::OnCommand(id, notification);
}

void CSuchenDlg::SearchFilm() { Finish(title, SearchDlg::Title, castName); }
void CSuchenDlg::SearchCast() { Finish(castName, SearchDlg::CastName, title); }

// used and other are title and castName themselves, so UpdateData has to fill them before the
// empty test; clearing the other one leaves only the field whose button was used.
void CSuchenDlg::Finish(const std::string& used, int usedField, std::string& other) {
    // The condition holds one of the two: an empty field keeps the dialog open on it.
    if (!UpdateData(true)) return;
    if (used.empty()) {
        FocusControl(usedField);
        return;
    }
    other.clear();
    EndDialog(IDOK);
}

QStringList CSuchenDlg::Proposals() const {
    QListView* list = ProposalList();
    if (!list || list->isHidden() || !proposals_) return {};
    QStringList shown;
    const NameProposals::Range range = proposals_->Shown();
    for (size_t i = 0; i < range.count; ++i) shown << names_.NameAt(range.first + i);
    return shown;
}

void CSuchenDlg::UpdateProposals() {
    QListView* list = ProposalList();
    QLineEdit* field = CastField();
    if (!list || !field || !proposals_) return;
    const QString typed = field->text();
    // taking_ is set while TakeProposal writes the field, so any EN_CHANGE that edit brings here
    // hides the list instead of opening it again on the name just taken.
    if (typed.isEmpty() || taking_) {
        HideProposals();
        return;
    }
    const NameProposals::Range matches = names_.Matching(typed);
    proposals_->Show(matches);
    if (matches.count == 0) {
        HideProposals();
        return;
    }
    // The first match is made current, so Return at once takes it.
    list->setCurrentIndex(proposals_->index(0));
    // Rows of 14 pixels inside the list's outline.
    const int rows = int(std::min<size_t>(matches.count, kProposalRows));
    // At most five rows show; e.g. three matches with a one-pixel frame give 3 * 14 + 2 = 44
    // pixels, and eight matches give 5 * 14 + 2 = 72.
    list->resize(listWidth_, rows * kProposalRowHeight + 2 * list->frameWidth());
    list->raise();
    list->show();
}

void CSuchenDlg::TakeProposal() {
    QListView* list = ProposalList();
    QLineEdit* field = CastField();
    if (!list || !field || !list->currentIndex().isValid()) return;
    taking_ = true;
    field->setText(list->currentIndex().data().toString());
    // The caret goes to the end so that typing goes on after the taken name.
    field->setCursorPosition(int(field->text().size()));
    taking_ = false;
    HideProposals();
    field->setFocus();
}

void CSuchenDlg::HideProposals() {
    if (QListView* list = ProposalList()) list->hide();
}

bool CSuchenDlg::eventFilter(QObject* watched, QEvent* event) {
    QListView* list = ProposalList();
    if (watched == CastField() && list && proposals_) {
        const bool shown = list->isVisible();
        if (event->type() == QEvent::FocusOut) {
            HideProposals();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
                case Qt::Key_Down:
                case Qt::Key_Up:
                    if (shown) {
                        const int step = key->key() == Qt::Key_Down ? 1 : -1;
                        // Keeps the row within the list; e.g. Down on the last of three rows stays
                        // at row 2, and Up or Down with no current row (row -1) lands on row 0.
                        const int row = std::clamp(list->currentIndex().row() + step, 0, proposals_->rowCount() - 1);
                        list->setCurrentIndex(proposals_->index(row));
                    }
                    // Arrow keys are taken from the field even while the list is hidden.
                    return true;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    // Return with the list shown takes the proposal; otherwise it starts the cast
                    // search, as the cast button would.
                    if (shown)
                        TakeProposal();
                    else
                        SearchCast();
                    return true;
                case Qt::Key_Escape:
                    if (shown) {
                        HideProposals();
                        return true;
                    }
                    // Escape with the list hidden is not consumed and goes on to the base filter.
                    break;
                default: break;
            }
        }
    }
    return CNewDialog::eventFilter(watched, event);
}

bool RunSearchDialog(QWidget* parent) {
    CFilmSuche& search = FilmSearch();
    CSuchenDlg dlg(parent);
    dlg.title = search.TitleText();
    dlg.alsoDescription = search.AlsoDescription();
    dlg.castName = search.CastText();
    // Only OK writes back; both conditions are stored, and Finish has emptied the one not used.
    if (dlg.exec() != IDOK) return false;
    search.SetTitleSearch(dlg.title, dlg.alsoDescription);
    search.SetCastSearch(dlg.castName);
    return true;
}
