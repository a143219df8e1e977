#include "ui/search_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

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

CSuchenDlg::CSuchenDlg(QWidget* parent) : CNewDialog(SearchDlg::kTemplate, parent) {}

QLineEdit* CSuchenDlg::CastField() const { return Item<QLineEdit>(SearchDlg::CastName); }
QListWidget* CSuchenDlg::ProposalList() const { return Item<QListWidget>(SearchDlg::Completion); }

void CSuchenDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    if (auto* picture = Item<QLabel>(SearchDlg::Picture)) picture->setPixmap(BitmapResource(153));
    if (!sourceSet_ && source_.isEmpty()) {
        const CastRegisterCache& cast = CastCache();
        source_.reserve(cast.Count());
        for (int i = 0; i < cast.Count(); ++i) source_ << FromCp1252(std::string(cast.NameAt(i)));
    }
    sourceSet_ = true;
    QListWidget* list = ProposalList();
    QLineEdit* field = CastField();
    if (list && field) {
        // The list shows over the button below the field and never takes the focus,
        // so a click on it leaves the caret in the field.
        list->setFocusPolicy(Qt::NoFocus);
        list->setFrameShape(QFrame::Box);
        list->setUniformItemSizes(true);
        list->raise();
        listWidth_ = list->width();
        field->installEventFilter(this);
        connect(list, &QListWidget::itemClicked, this, [this] { TakeProposal(); });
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
    QStringList out;
    QListWidget* list = ProposalList();
    if (!list || list->isHidden()) return out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

void CSuchenDlg::UpdateProposals() {
    QListWidget* list = ProposalList();
    QLineEdit* field = CastField();
    if (!list || !field) return;
    const QString typed = field->text();
    if (typed.isEmpty() || taking_) {
        HideProposals();
        return;
    }
    QStringList matches;
    for (const QString& name : source_)
        if (name.startsWith(typed, Qt::CaseInsensitive)) matches << name;
    std::sort(matches.begin(), matches.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    // A person listed as director and as actor is proposed once.
    matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
    list->clear();
    list->addItems(matches);
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(0, kProposalRowHeight));
    if (matches.isEmpty()) {
        HideProposals();
        return;
    }
    list->setCurrentRow(0);
    // Rows of 14 pixels inside the list's outline.
    const int rows = int(std::min<qsizetype>(matches.size(), kProposalRows));
    list->resize(listWidth_, rows * kProposalRowHeight + 2 * list->frameWidth());
    list->raise();
    list->show();
}

void CSuchenDlg::TakeProposal() {
    QListWidget* list = ProposalList();
    QLineEdit* field = CastField();
    if (!list || !field || !list->currentItem()) return;
    taking_ = true;
    field->setText(list->currentItem()->text());
    field->setCursorPosition(int(field->text().size()));
    taking_ = false;
    HideProposals();
    field->setFocus();
}

void CSuchenDlg::HideProposals() {
    if (QListWidget* list = ProposalList()) list->hide();
}

bool CSuchenDlg::eventFilter(QObject* watched, QEvent* event) {
    QListWidget* list = ProposalList();
    if (watched == CastField() && list) {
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
                        list->setCurrentRow(std::clamp(list->currentRow() + step, 0, list->count() - 1));
                    }
                    return true;
                case Qt::Key_Return:
                case Qt::Key_Enter:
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
    if (dlg.exec() != IDOK) return false;
    search.SetTitleSearch(dlg.title, dlg.alsoDescription);
    search.SetCastSearch(dlg.castName);
    return true;
}
