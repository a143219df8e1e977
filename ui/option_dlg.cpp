/*
 * Builds the options view: a wrapping grid of symbols, each carrying a command id that a click
 * posts to the window. DeclareCommands maps those commands to the dialogs that edit cast,
 * categories, import, colours, online sources and network sharing. RegisterOptionView lets the
 * view registry create the view under kViewOptions.
 */
#include "ui/option_dlg.h"

#include <QListWidget>

#include "app/global_daten.h"
#include "app/ui_port.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "controls/bitmaps.h"
#include "controls/palette.h"
#include "controls/text_1252.h"
#include "platform/codepage.h"
#include "resources/commands.h"
#include "resources/dialogs/options.h"
#include "resources/string_table.h"
#include "resources/toolbars.h"
#include "ui/category_dlg.h"
#include "ui/cast_dlg.h"
#include "ui/collection_dlg.h"
#include "ui/colour_dlg.h"
#include "ui/import_dlg.h"
#include "ui/qr_code.h"
#include "ui/online_sources_dlg.h"
#include "framework/view_registry.h"
#include "ui/web_share_dlg.h"

namespace {

constexpr int kOptionTitle = 2050;  // "Einstellungen"
// Ties the view to its menu, toolbar with its bitmap, navigation menu and title string.
constexpr ViewInfo kOptionView = {.menuId = 134,
                                  .toolbar = &kToolbar128,
                                  .toolbarBitmap = IDB_TOOLBAR_OPTIONS,
                                  .navigationMenu = 132,
                                  .titleId = kOptionTitle};

// The symbols in their order, with their icons in the strip of bitmap 161.
struct OptionItem {
    int command;
    int icon;
};
// The order here is the order on screen. Each icon is an index into the strip, and -1 asks
// ItemIcon to draw a QR code instead.
constexpr OptionItem kItems[] = {
    {cmd::CastMembers, 0}, {cmd::Genres, 1}, {cmd::Languages, 2}, {cmd::Locations, 3}, {cmd::Owners, 4},
    {cmd::Media, 7},       {cmd::Backup, 6}, {cmd::Restore, 5},   {cmd::ImportData, 8}, {cmd::ColourScheme, 9},
    {cmd::OnlineSources, 11},
    {cmd::ShowOnNetwork, -1},  // drawn: a QR code, what the phone will scan
};

QIcon ItemIcon(const ImageStrip& icons, int index) {
    // A non-negative index picks the 48x48 image at that place in the strip.
    if (index >= 0) return QIcon(icons.Image(index));
    // Otherwise a QR code is drawn and scaled to the 48x48 icon size, keeping its aspect ratio.
    const QImage code = QrCodeImage(QStringLiteral("Cinaro"), 2);
    return QIcon(QPixmap::fromImage(code.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The label: the command string's part after the line break, else all of it.
QString ItemLabel(int command) {
    // For example, the string "X\nY" gives the label "Y", while a string without a line break is
    // used whole.
    const QString text = FromCp1252(LoadString(command));
    const qsizetype br = text.indexOf(QLatin1Char('\n'));
    return br < 0 ? text : text.mid(br + 1);
}

// UTF-8 text, converted to Windows-1252 when ImportData shows it.
constexpr const char* kImportDone =
    "<strong>Filme importiert</strong><br>Die Filme wurden importiert. Filme zu denen keine Informationen in der "
    "Onlinedatenbank vorhanden waren, wurden nur mit dem Filmtitel eingefügt.";

}  // namespace

COptionDlg::COptionDlg(QWidget* parent) : CMainChildDlg(OptionsViewDlg::kTemplate, kOptionView, parent) {}

int COptionDlg::BannerForScheme() {
    // The coloured banner is used only when the scheme's dialog background is exactly this colour;
    // any other scheme gets the grey banner.
    return GetColor(pal::DialogBackground) == QColor(191, 214, 248) ? IDB_BANNER_OPTIONS : IDB_BANNER_OPTIONS_GREY;
}

QListWidget* COptionDlg::SymbolList() const { return Item<QListWidget>(OptionsViewDlg::Symbols); }

void COptionDlg::OnInitDialog() {
    CMainChildDlg::OnInitDialog();
    SetHeaderBitmap(BannerForScheme());
    QListWidget* list = SymbolList();
    // Without the list control the view shows only its banner.
    if (!list) return;
    const ImageStrip icons = ImageStrip::FromResource(IDB_OPTION_ICONS, 48, 48);
    list->setIconSize(QSize(48, 48));
    // Grid cells larger than the icons leave room for wrapped labels, and left-to-right flow with
    // wrapping fills the symbols row by row.
    list->setGridSize(QSize(120, 84));
    list->setWordWrap(true);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    for (const OptionItem& o : kItems) {
        auto* item = new QListWidgetItem(ItemIcon(icons, o.icon), ItemLabel(o.command), list);
        // The click handler posts the command id stored here.
        item->setData(Qt::UserRole, o.command);
    }
    // One click runs the task, as a command for the window.
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PostCommand(item->data(Qt::UserRole).toInt()); });
}

void COptionDlg::DeclareCommands(CommandMap& map) {
    map.On(cmd::CastMembers, [this] { EditCast(); })
        .On(cmd::Genres, [this] { EditCategory(int(CategoryKind::Genre)); })
        .On(cmd::Languages, [this] { EditCategory(int(CategoryKind::Language)); })
        .On(cmd::Locations, [this] { EditCategory(int(CategoryKind::Location)); })
        .On(cmd::Owners, [this] { EditCategory(int(CategoryKind::Owner)); })
        .On(cmd::Media, [this] { EditCategory(int(CategoryKind::Medium)); })
        .On(cmd::ImportData, [this] { ImportData(); })
        .On(cmd::ImportCollection, [this] { TakeOverCollectionFlow(this); })
        .On(cmd::ColourScheme, [this] { ChooseColourScheme(); })
        .On(cmd::OnlineSources, [this] { EditOnlineSources(); })
        .On(cmd::ShowOnNetwork, [this] {
            CHeimnetzDlg dlg(this);
            dlg.exec();
        });
}

void COptionDlg::EditCategory(int kind) {
    const auto k = static_cast<CategoryKind>(kind);
    // The CategoryKind picks both the list being edited and the dialog's title.
    CGruppenDlg dlg(CategoryList(k), CategoryTitleId(k), this);
    dlg.exec();
}

void COptionDlg::EditCast() {
    CDarstellerDlg dlg(this);
    dlg.exec();
    // CastCache is called with true after the cast dialog closes, whatever its result.
    CastCache(true);
}

void COptionDlg::ImportData() {
    CImportDlg dlg(this);
    // The message appears only when the import dialog ends with OK.
    if (dlg.exec() == IDOK) NewMessageBox(Utf8ToCp1252(kImportDone), 0);
}

void COptionDlg::ChooseColourScheme() {
    CFarbenDlg dlg(this);
    // The scheme is read from the "Farbe" setting, or 0 when none is saved.
    dlg.SetScheme(CGlobalDaten().GetInt("Farbe", 0));
    if (dlg.exec() != IDOK) return;
    CGlobalDaten().WriteInt("Farbe", dlg.Scheme());
    // The scheme is saved first, then applied to the running program.
    ApplyColorScheme(dlg.Scheme());
    // The options view is built again in the new colours.
    PostCommand(cmd::Options);
}

void COptionDlg::EditOnlineSources() {
    COnlineQuellenDlg dlg(this);
    dlg.exec();
}

void RegisterOptionView() {
    // The factory ignores its int argument and always creates a new options view.
    RegisterView(kViewOptions, [](QWidget* parent, int) -> CMainChildDlg* { return new COptionDlg(parent); });
}
