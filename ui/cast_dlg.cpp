/*
 * Lists the whole cast register and edits it. Each row keeps its record number in Qt::UserRole;
 * adding, changing and deleting go through EditCastMember or DeleteCastMembers, write to the
 * records at once and then update only the rows concerned. The entry dialog exchanges a kind index
 * and a name.
 */
#include "ui/cast_dlg.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>

#include "app/ui_port.h"
#include "catalogue/cast.h"
#include "controls/bitmaps.h"
#include "framework/data_exchange.h"
#include "controls/text_1252.h"
#include "platform/codepage.h"
#include "resources/dialogs/options.h"
#include "resources/string_table.h"

namespace {
constexpr int kDirectorSymbol = 6;
constexpr int kActorSymbol = 8;
constexpr int kColumnName = 2092, kColumnType = 2093;
constexpr const char* kKinds[] = {"Regisseur", "Darsteller, Sprecher"};

}  // namespace

CDarstellerEditDlg::CDarstellerEditDlg(QWidget* parent) : CNewDialog(CastMemberDlg::kTemplate, parent) {}

void CDarstellerEditDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    if (auto* combo = Item<QComboBox>(CastMemberDlg::Kind))
        for (const char* k : kKinds) combo->addItem(QString::fromUtf8(k));
    UpdateData(false);
}

bool CDarstellerEditDlg::DoDataExchange(CDataExchange& dx) {
    if (auto* combo = Item<QComboBox>(CastMemberDlg::Kind)) {
        // On saving, an empty choice (-1) becomes 0. On loading, every kind other than 0 shows as
        // the second entry, so a kind of 5 is saved back as 1.
        if (dx.Saving())
            kind = std::max(0, combo->currentIndex());
        else
            combo->setCurrentIndex(kind == 0 ? 0 : 1);
    }
    // The name may be one character shorter than CDataSet::kNameSize.
    DDX_Text(dx, CastMemberDlg::Name, name, CDataSet::kNameSize - 1);
    return dx.Ok();
}

bool EditCastMember(CDarsteller& member, QWidget* parent) {
    CDarstellerEditDlg dlg(parent);
    dlg.kind = member.Typ;
    dlg.name = member.GetName();
    // On cancel, the member is left as it was.
    if (dlg.exec() != IDOK) return false;
    member.Typ = dlg.kind;
    member.SetName(dlg.name);
    return true;
}

CDarstellerDlg::CDarstellerDlg(QWidget* parent) : CNewDialog(CastRegisterDlg::kTemplate, parent) {
    // The rows are names with a symbol and a kind: a plain report list serves.
    SetConvertListViews(false);
}

QTreeWidget* CDarstellerDlg::Rows() const { return Item<QTreeWidget>(CastRegisterDlg::Cast); }

// The symbol is the director one for kind 0 and the actor one for any other kind; the stored
// number lets change and delete find the record again.
void CDarstellerDlg::FillRow(QTreeWidgetItem* row, int nummer, int typ, const std::string& name) {
    row->setText(0, FromCp1252(name));
    row->setIcon(0, QIcon(SymbolImages().Image(typ == 0 ? kDirectorSymbol : kActorSymbol)));
    row->setText(1, FromCp1252(CastTypeText(typ)));
    row->setData(0, Qt::UserRole, nummer);
}

void CDarstellerDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    QTreeWidget* rows = Rows();
    if (!rows) return;
    rows->setColumnCount(2);
    rows->setHeaderLabels({FromCp1252(LoadString(kColumnName)), FromCp1252(LoadString(kColumnType))});
    rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The name column takes two thirds of the list's width at that moment, e.g. 400 of 600 pixels.
    rows->header()->resizeSection(0, rows->width() * 2 / 3);
    const CastRegisterCache& cast = CastCache(true);
    for (int i = 0; i < cast.Count(); ++i)
        FillRow(new QTreeWidgetItem(rows), cast.NummerAt(i), cast.TypeAt(i), std::string(cast.NameAt(i)));
    // Sorted by name, ascending.
    rows->sortItems(0, Qt::AscendingOrder);
}

void CDarstellerDlg::OnCommand(int id, int notification) {
    if (id == CastRegisterDlg::New && notification == BN_CLICKED)
        AddMember();
    else if ((id == CastRegisterDlg::Change && notification == BN_CLICKED) || (id == CastRegisterDlg::Cast && notification == NM_DBLCLK))
        ChangeMember();
    else if (id == CastRegisterDlg::Delete && notification == BN_CLICKED)
        DeleteMembers();
    else
        CNewDialog::OnCommand(id, notification);
}

void CDarstellerDlg::AddMember() {
    CDarsteller member;
    member.Clear();
    // A row appears only after the dialog was confirmed and the record appended; it is sorted into
    // place, selected alone and scrolled into view.
    if (!EditCastMember(member, this) || !member.Append()) return;
    auto* row = new QTreeWidgetItem(Rows());
    FillRow(row, member.Nummer, member.Typ, member.GetName());
    Rows()->sortItems(0, Qt::AscendingOrder);
    Rows()->clearSelection();
    Rows()->setCurrentItem(row);
    Rows()->scrollToItem(row);
}

void CDarstellerDlg::ChangeMember() {
    QTreeWidgetItem* row = Rows()->currentItem();
    // Needs a current row that is also selected; a current row left after deselection does not
    // count.
    if (!row || !row->isSelected()) return;
    CDarsteller member;
    // A record that cannot be loaded leaves the row as it is.
    if (!member.LoadByNummer(row->data(0, Qt::UserRole).toInt())) return;
    if (!EditCastMember(member, this) || !member.Save()) return;
    FillRow(row, member.Nummer, member.Typ, member.GetName());
}

void CDarstellerDlg::DeleteMembers() {
    const QList<QTreeWidgetItem*> selected = Rows()->selectedItems();
    if (selected.isEmpty()) return;
    std::vector<int> numbers;
    for (QTreeWidgetItem* row : selected) numbers.push_back(row->data(0, Qt::UserRole).toInt());
    // Rows are removed only when DeleteCastMembers reports a positive count.
    if (DeleteCastMembers(numbers) <= 0) return;
    for (QTreeWidgetItem* row : selected) delete row;
}
