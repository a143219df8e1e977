/*
 * Offers the 38 numbered symbols and a name for one category entry. GroupEntryDialogEditor wraps
 * that dialog as a CGruppen::EntryEditor, so the add and change operations of the category list
 * can ask the user for values. CGruppenDlg lists the entries with each row's value set to its
 * slot, and after every successful operation it updates the row it touched.
 */
#include "ui/category_dlg.h"

#include "app/ui_port.h"
#include "app/text_ids.h"
#include "controls/bitmap_combo.h"
#include "framework/data_exchange.h"
#include "controls/text_1252.h"
#include "platform/codepage.h"
#include "resources/dialogs/options.h"
#include "resources/string_table.h"

namespace {
constexpr int kSymbolCount = 38;
constexpr std::size_t kNameLength = 99;

}  // namespace

CGruppeEditDlg::CGruppeEditDlg(QWidget* parent) : CNewDialog(CategoryEntryDlg::kTemplate, parent) {}

void CGruppeEditDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    if (auto* combo = Item<CBitmapCombo>(CategoryEntryDlg::Symbol))
        for (int i = 0; i < kSymbolCount; ++i)
            combo->AddItem(FromCp1252(FormatText(kTextSymbolItem, i)), i, i);
    UpdateData(false);
}

bool CGruppeEditDlg::DoDataExchange(CDataExchange& dx) {
    if (auto* combo = Item<CBitmapCombo>(CategoryEntryDlg::Symbol)) {
        if (dx.Saving())
            symbol = combo->currentIndex();
        else
            combo->setCurrentIndex(symbol >= 0 && symbol < kSymbolCount ? symbol : -1);
    }
    // At most 99 characters.
    DDX_Text(dx, CategoryEntryDlg::Name, name, kNameLength);
    return dx.Ok();
}

bool GroupEntryDialogEditor::Edit(int& symbol, std::string& name) {
    CGruppeEditDlg dlg(parent_);
    dlg.symbol = symbol;
    dlg.name = name;
    // On cancel, symbol and name are left as they were.
    if (dlg.exec() != IDOK) return false;
    symbol = dlg.symbol;
    name = dlg.name;
    return true;
}

bool EditEntry(CGruppen& list, int slot, QWidget* parent) {
    // Slots outside 0 to CGruppen::kSlots - 1 give false and open no dialog.
    if (slot < 0 || slot >= CGruppen::kSlots) return false;
    GroupEntryDialogEditor editor(parent);
    return list.EditEntry(slot, editor);
}

CGruppenDlg::CGruppenDlg(CGruppen& list, int titleId, QWidget* parent)
    : CNewDialog(CategoryListDlg::kTemplate, parent), list_(list), titleId_(titleId) {}

CBitmapList* CGruppenDlg::Entries() const { return Item<CBitmapList>(CategoryListDlg::Entries); }

void CGruppenDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    // The heading is built in Windows-1252, so the UTF-8 literal is converted before it is joined
    // to the loaded title.
    SetDlgItemText(CategoryListDlg::Heading,
                   FromCp1252("<b>" + LoadString(titleId_) + Utf8ToCp1252(" ändern<line>")));
    if (CBitmapList* entries = Entries())
        for (const CategoryItem& item : CategoryItems(list_)) entries->AddItem(FromCp1252(item.name), item.symbol, item.slot);
}

void CGruppenDlg::OnCommand(int id, int notification) {
    if (id == CategoryListDlg::New && notification == BN_CLICKED)
        AddEntry();
    else if ((id == CategoryListDlg::Change && notification == BN_CLICKED) || (id == CategoryListDlg::Entries && notification == LBN_DBLCLK))
        ChangeEntry();
    else if (id == CategoryListDlg::Delete && notification == BN_CLICKED)
        DeleteEntry();
    else
        CNewDialog::OnCommand(id, notification);
}

int CGruppenDlg::SelectedRow() const {
    CBitmapList* entries = Entries();
    // -1 when there is no current item or it is not selected.
    return entries && entries->currentItem() && entries->currentItem()->isSelected() ? entries->currentRow() : -1;
}

void CGruppenDlg::AddEntry() {
    GroupEntryDialogEditor editor(this);
    const int slot = AddCategoryEntry(list_, editor);
    if (slot < 0) return;
    CBitmapList* entries = Entries();
    // The row's value is the slot, which change and delete read back.
    const int row = entries->AddItem(FromCp1252(list_.GetEntryName(slot)), list_.GetEntrySymbol(slot), slot);
    entries->setCurrentRow(row);
}

void CGruppenDlg::ChangeEntry() {
    const int row = SelectedRow();
    if (row < 0) return;
    CBitmapList* entries = Entries();
    const int slot = int(entries->GetItemValue(row));
    GroupEntryDialogEditor editor(this);
    if (!ChangeCategoryEntry(list_, slot, editor)) return;
    // The old row is removed and the entry added again, so its new place is whatever AddItem
    // gives.
    delete entries->takeItem(row);
    const int newRow = entries->AddItem(FromCp1252(list_.GetEntryName(slot)), list_.GetEntrySymbol(slot), slot);
    entries->setCurrentRow(newRow);
}

void CGruppenDlg::DeleteEntry() {
    const int row = SelectedRow();
    if (row < 0) return;
    CBitmapList* entries = Entries();
    // The list row is removed only when the entry was deleted from the category list.
    if (!DeleteCategoryEntry(list_, int(entries->GetItemValue(row)))) return;
    entries->DeleteItem(row);
}
