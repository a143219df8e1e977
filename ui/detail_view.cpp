/*
 * Shows one film, chosen by its Nummer, as a two-column list of labelled rows, a description
 * panel, the cover and the age-rating picture. Double clicks and commands become edits, cover
 * printing, online refresh, director search and a shop link. Fill reloads the film and redraws
 * everything each time. It does nothing before initialization, so SetFilm only stores the Nummer
 * until then. Each row's page number decides which editor page a double click opens, and cover
 * printing goes through a replaceable handler.
 */
#include "ui/detail_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "app/ui_port.h"
#include "catalogue/edited_film.h"
#include "catalogue/film.h"
#include "controls/bitmaps.h"
#include "controls/button_ctrl.h"
#include "controls/html_ctrl.h"
#include "controls/image_control.h"
#include "controls/text_1252.h"
#include "online/film_source.h"
#include "online/takeover.h"
#include "print/list_ctrl.h"
#include "resources/commands.h"
#include "resources/dialogs/detail_view.h"
#include "resources/menus.h"
#include "resources/toolbars.h"
#include "framework/command_bars.h"
#include "framework/command_router.h"
#include "ui/cover_print_dialog.h"
#include "ui/cover_store.h"
#include "ui/film_editor.h"
#include "framework/view_registry.h"


namespace {

// The film list's search mode (catalogue/film_list.h, whose names clash with the menu tables).
constexpr int kSearchMode = 6;
constexpr int kRatingImage = 34, kNoRatingImage = 35;  // shared small image list
constexpr int kAgeBitmaps[] = {IDB_FSK_0, IDB_FSK_6, IDB_FSK_12, IDB_FSK_16, IDB_FSK_18};

CoverPrintHandler& PrintHandler() {
    // The default handler opens the cover print dialog and drops its result. SetCoverPrintHandler
    // replaces it, and an empty handler makes PrintCover do nothing after its cover check.
    static CoverPrintHandler handler = [](int nummer, QWidget* parent) { ShowCoverPrintDialog(nummer, parent); };
    return handler;
}

QString Field(const CFilm& film, int kind) { return FromCp1252(film.FieldText(kind)); }

// The description with its inner margins on a white ground.
class DescriptionPanel : public QWidget {
public:
    explicit DescriptionPanel(QWidget* parent) : QWidget(parent), text(new CNewHtmlCtrl(this)) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        text->SetBkColor(Qt::white);
        text->EnableScrollBar(true);
    }
    CNewHtmlCtrl* text;

protected:
    // The HTML control fills the panel minus 10 pixels left and right and 5 at the top, and
    // follows each resize.
    void resizeEvent(QResizeEvent*) override { text->setGeometry(rect().adjusted(10, 5, -10, 0)); }
};

}  // namespace

void SetCoverPrintHandler(CoverPrintHandler handler) { PrintHandler() = std::move(handler); }

std::vector<DetailRow> DetailRows(const CFilm& film) {
    // Each row is label, value, editor page 0 to 4, and optionally an image for the value column;
    // rows with both texts empty are spacers. A rating of 0 or below shows as <icon>1 with the
    // no-rating image, while Bewertung 3 gives <icon>3 with kRatingImage.
    std::vector<DetailRow> rows = {
        {QStringLiteral("<group>Details zum Film:"), {}, 0},
        {{}, {}, 0},
        {QStringLiteral("Filmnummer:"), QString::number(film.Extern), 0},
        {QStringLiteral("Filmtitel:"), QStringLiteral("<b>") + Field(film, kFieldTitel), 0},
        {QStringLiteral("Jahrgang:"), QString::number(film.Jahrgang), 0},
        {QStringLiteral("FSK:"), Field(film, kFieldFskLang), 0},
        {QStringLiteral("Laufzeit:"), Field(film, kFieldLaufzeit), 0},
        {QStringLiteral("Genre:"), Field(film, kFieldGenres), 1},
        {QStringLiteral("Regisseur:"), Field(film, kFieldRegie), 4},
        {QStringLiteral("Darsteller:"), Field(film, kFieldDarsteller), 4},
        {QStringLiteral("Sprachen:"), Field(film, kFieldSprachen), 2},
        {{}, {}, 0},
        {QStringLiteral("Medium:"), Field(film, kFieldMedium), 0},
        {QStringLiteral("Lagerort:"), Field(film, kFieldLagerort), 0},
        {QStringLiteral("Besitzer:"), Field(film, kFieldBesitzer), 0},
        {QStringLiteral("Bewertung:"), QStringLiteral("<icon>%1").arg(film.Bewertung > 0 ? film.Bewertung : 1), 0,
         film.Bewertung > 0 ? kRatingImage : kNoRatingImage},
    };
    // Which database the film's data came from, when it is not the original one.
    if (film.OnlineId != 0 && film.OnlineQuelle != kQuelleCinaro)
        rows.push_back({QStringLiteral("Daten:"), QString::fromLatin1(SourceLabel(film.OnlineQuelle)), 0});
    // A lent film adds a loan row with date and borrower's name; an empty loan date adds none.
    if (!film.VerliehenAm.IsEmpty())
        rows.push_back({QStringLiteral("Verliehen:"),
                        QStringLiteral("<red>Verliehen am %1 an %2")
                            .arg(FromCp1252(film.VerliehenAm.Format()), FromCp1252(film.GetName())),
                        0});
    return rows;
}

namespace {
constexpr int kDetailTitle = 2049;  // "Details"
constexpr ViewInfo kDetailView = {.menuId = 133,
                                  .toolbar = &kToolbar136,
                                  .toolbarBitmap = IDB_TOOLBAR_DETAIL,
                                  .navigationMenu = 132,
                                  .titleId = kDetailTitle};
}

CDetailDlg::CDetailDlg(QWidget* parent) : CMainChildDlg(DetailViewDlg::kTemplate, kDetailView, parent) { SetViewMode(true); }

void RegisterDetailView() {
    // The factory connects the view's list request to a switch to the list view in the requested
    // mode.
    RegisterView(kViewDetail, [](QWidget* parent, int argument) -> CMainChildDlg* {
        auto* view = new CDetailDlg(argument, parent);
        QObject::connect(view, &CDetailDlg::showListRequested, view,
                         [view](int mode) { view->RequestView(kViewList, mode); });
        return view;
    });
}

CDetailDlg::~CDetailDlg() = default;

CNewListCtrl3* CDetailDlg::DataList() const { return Item<CNewListCtrl3>(DetailViewDlg::Data); }
CImageControl* CDetailDlg::CoverPicture() const { return Item<CImageControl>(DetailViewDlg::Cover); }
CImageControl* CDetailDlg::AgePicture() const { return Item<CImageControl>(DetailViewDlg::AgeRating); }

void CDetailDlg::OnInitDialog() {
    CMainChildDlg::OnInitDialog();
    // The two picture places of the template are swapped for image controls on the panel colour,
    // so Fill can load bitmaps and files into them.
    for (int id : {int(DetailViewDlg::Cover), int(DetailViewDlg::AgeRating)}) {
        auto* picture = new CImageControl(this);
        picture->SetBkColor(kPanelColour);
        ReplaceDlgItem(id, picture);
    }
    CoverPicture()->setCursor(Qt::PointingHandCursor);
    if (auto* print = Item<CNewButtonCtrl2>(DetailViewDlg::PrintCover)) print->SetBackground(kPanelColour);

    auto* panel = new DescriptionPanel(this);
    description_ = panel->text;
    ReplaceDlgItem(DetailViewDlg::Description, panel);
    // The filter lets a double click on the description open the description page.
    description_->installEventFilter(this);

    CNewListCtrl3* list = DataList();
    list->setFrameShape(QFrame::NoFrame);
    list->setHeaderHidden(true);
    list->InsertColumn(0, QString());
    list->InsertColumn(1, QString());
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built from the command router at each request and deletes itself on close;
    // without a router no menu appears.
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
        if (!router_) return;
        QMenu* menu = BuildPopupMenu(kMenu161, *router_, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(list->viewport()->mapToGlobal(at));
    });
    // Watching the viewport's resizes keeps the columns fitted.
    list->viewport()->installEventFilter(this);
    FitColumns();
    Fill();
}

void CDetailDlg::OnBecomeCurrent() {
    if (CNewListCtrl3* list = DataList()) list->setFocus(Qt::OtherFocusReason);
}

void CDetailDlg::FitColumns() {
    CNewListCtrl3* list = DataList();
    if (!list) return;
    const QFontMetrics fm(list->font());
    // The label column is twelve X plus 30 pixels wide. The value column takes the rest of the
    // viewport, but is never narrower than one 'a' plus 14 pixels.
    const int first = fm.horizontalAdvance(QStringLiteral("XXXXXXXXXXXX")) + 30;
    list->SetColumnWidth(0, first);
    list->SetColumnWidth(1, std::max(fm.horizontalAdvance(QLatin1Char('a')) + 14, list->viewport()->width() - first));
}

QRect CDetailDlg::LeftPanel() const {
    const QWidget* marker = GetDlgItem(DetailViewDlg::LeftPanel);
    // The marker grown by one pixel each way is the panel that paintEvent fills and outlines;
    // without the marker nothing is painted.
    return marker ? marker->geometry().adjusted(-1, -1, 1, 1) : QRect();
}

void CDetailDlg::paintEvent(QPaintEvent* e) {
    CMainChildDlg::paintEvent(e);
    const QRect panel = LeftPanel();
    if (panel.isEmpty()) return;
    QPainter p(this);
    p.fillRect(panel, kPanelColour);
    p.setPen(QColor(192, 192, 192));
    // Shrinking by one pixel keeps the outline's right and bottom edges inside the filled
    // rectangle.
    p.drawRect(panel.adjusted(0, 0, -1, -1));
}

void CDetailDlg::SetFilm(int nummer) {
    nummer_ = nummer;
    if (IsInitialized()) Fill();
}

void CDetailDlg::Fill() {
    if (!IsInitialized()) return;
    CNewListCtrl3* list = DataList();
    // The list is cleared first. A missing or unknown film therefore leaves it empty, with the
    // no-cover picture, no age picture and no description.
    list->DeleteAllItems();
    CFilm film;
    if (nummer_ <= 0 || !film.LoadByNummer(nummer_)) {
        CoverPicture()->LoadBitmap(kNoCoverBitmap);
        AgePicture()->Clear();
        description_->setText(QString());
        return;
    }
    int row = 0;
    for (const DetailRow& r : DetailRows(film)) {
        list->InsertItem(row, r.label);
        list->SetItemText(row, 1, r.value);
        // The editor page is stored as item data for the double-click handler.
        list->SetItemData(row, r.page);
        if (r.valueImage >= 0) list->SetSubItemImage(row, 1, r.valueImage);
        ++row;
    }
    // The markup knows no line breaks of its own; the description's paragraphs become "<br>".
    QString text = FromCp1252(film.GetBeschreibung());
    text.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    description_->setText(QStringLiteral("<strong>Filmbeschreibung:</strong><br><br>") + text);
    const QString cover = CoverFilePath(film.GetCover());
    // A cover name without a file, or a file that does not load, shows the no-cover bitmap.
    if (cover.isEmpty() || !CoverPicture()->LoadFile(cover)) CoverPicture()->LoadBitmap(kNoCoverBitmap);
    // FSK indexes kAgeBitmaps directly, so FSK 2 shows IDB_FSK_12. Values outside 0 to 4 clear the
    // picture.
    if (film.FSK >= 0 && film.FSK < int(std::size(kAgeBitmaps)))
        AgePicture()->LoadBitmap(kAgeBitmaps[film.FSK]);
    else
        AgePicture()->Clear();
}

// Loads a fresh copy of the film, opens the editor at the page and saves. A film saved as a new
// film moves the view to its Nummer. The view is refilled even after a failed save. The result is
// false when the film did not load, the edit was cancelled or the save failed.
bool CDetailDlg::EditPage(int page) {
    if (nummer_ <= 0) return false;
    CFilm film;
    if (!film.LoadByNummer(nummer_)) return false;
    if (!EditFilm(film, this, page)) return false;
    const EditedFilmSaved saved = SaveEditedFilm(film);
    if (saved == EditedFilmSaved::AsNewFilm) nummer_ = film.Nummer;
    Fill();
    return saved != EditedFilmSaved::Failed;
}

void CDetailDlg::PrintCover() {
    if (nummer_ <= 0) return;
    CFilm film;
    // A film that does not load, or has an empty cover name, gets an information box instead of
    // the print handler.
    if (!film.LoadByNummer(nummer_) || film.GetCover().empty()) {
        NewMessageBox(ToCp1252(QStringLiteral("<strong>Kein Cover vorhanden</strong><br>Für diesen Film ist keine "
                                              "Covergrafik vorhanden")),
                      MB_ICONINFORMATION);
        return;
    }
    if (PrintHandler()) PrintHandler()(nummer_, this);
}

void CDetailDlg::RefreshFromOnlineDatabase() {
    if (nummer_ <= 0) return;
    // Refilled afterwards so the view shows what the refresh stored.
    RefreshFromOnline(nummer_);
    Fill();
}

void CDetailDlg::SearchDirectorFilms() {
    // The list view in search mode is requested only when SearchDirector returns true.
    if (nummer_ > 0 && SearchDirector(nummer_)) emit showListRequested(kSearchMode);
}

void CDetailDlg::BuyOnline() {
    CFilm film;
    if (nummer_ > 0 && film.LoadByNummer(nummer_)) OpenShopLink(film.GetTitel(), film.GetBarcode(), ShopLinkUid(film.OnlineQuelle, film.OnlineId));
}

void CDetailDlg::OnCommand(int id, int notification) {
    if (id == DetailViewDlg::Data && notification == NM_DBLCLK) {
        const QList<int> rows = DataList()->GetSelectedRows();
        if (rows.isEmpty()) return;
        // Only the first selected row counts, and a page outside 0 to 4 falls back to page 0.
        const int page = int(DataList()->GetItemData(rows.first()));
        EditPage(page >= 0 && page <= 4 ? page : 0);
    } else if (id == DetailViewDlg::Cover && notification == BN_CLICKED) {
        EditPage(kPageCover);
    } else if (id == DetailViewDlg::PrintCover && notification == BN_CLICKED) {
        PrintCover();
    } else {
        CMainChildDlg::OnCommand(id, notification);
    }
}

bool CDetailDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == description_ && event->type() == QEvent::MouseButtonDblClick) {
        EditPage(kPageDescription);
        return true;
    }
    // Resizes of the list's viewport refit the columns, and every event still goes on to the base
    // filter.
    if (event->type() == QEvent::Resize && DataList() && watched == DataList()->viewport()) FitColumns();
    return CMainChildDlg::eventFilter(watched, event);
}

void CDetailDlg::DeclareCommands(CommandMap& map) {
    // Each command is enabled only while a Nummer above 0 is set; whether the film still loads is
    // checked when the command runs.
    const CommandUpdate hasFilm = EnabledWhen([this] { return nummer_ > 0; });
    map.On(cmd::EditFilm, [this] { EditPage(kPageFilm); }, hasFilm)
        .On(cmd::PrintCover, [this] { PrintCover(); }, hasFilm)
        .On(cmd::RefreshOnline, [this] { RefreshFromOnlineDatabase(); }, hasFilm)
        .On(cmd::SearchDirector, [this] { SearchDirectorFilms(); }, hasFilm)
        .On(cmd::BuyOnline, [this] { BuyOnline(); }, hasFilm);
}
