// The "Genre" and "Sprachen" pages of the film editor.
#include "app/ui_port.h"
#include "controls/bitmap_combo.h"
#include "controls/bitmaps.h"
#include "controls/text_1252.h"
#include "resources/dialogs/film_editor.h"
#include "ui/category_dlg.h"
#include "ui/film_pages.h"

namespace {

// A function-local static holds the factory; it stays empty until SetCategoryEntryEditorFactory
// installs one, which every page then uses.
CategoryEntryEditorFactory& EditorFactory() {
    static CategoryEntryEditorFactory factory;
    return factory;
}

}  // namespace

void SetCategoryEntryEditorFactory(CategoryEntryEditorFactory factory) { EditorFactory() = std::move(factory); }

CFilmGenrePage::CFilmGenrePage(int nameId, CGruppen& list, int (&flags)[CFilm::kCategorySlots])
    : CBgPropertyPage(FilmChoicePage::kTemplate, TableText(nameId)), nameId_(nameId), list_(list), flags_(flags) {
    // checked_ is the page's working copy of the flags; flags_ is written only when saving.
    for (int slot = 0; slot < CFilm::kCategorySlots; ++slot) checked_[slot] = flags_[slot] != 0;
}

CBitmapCheckList* CFilmGenrePage::Entries() const { return Item<CBitmapCheckList>(FilmChoicePage::Entries); }

void CFilmGenrePage::OnInitDialog() {
    CBgPropertyPage::OnInitDialog();
    const QString name = TableText(nameId_);
    SetDlgItemText(FilmChoicePage::Heading, QStringLiteral("<b> %1").arg(name));
    SetDlgItemText(FilmChoicePage::Prompt, QStringLiteral("Bitte wählen Sie die passenden %1 für diesen Film aus:").arg(name));
    auto* list = new CBitmapCheckList(this);
    list->SetSorted(true);
    list->LoadSymbols(IDB_SYMBOLS);
    ReplaceDlgItem(FilmChoicePage::Entries, list);
    for (const CategoryItem& item : CategoryItems(list_)) {
        // Entries whose slot lies beyond the film's flag array are not shown, since their check
        // could not be stored.
        if (item.slot >= CFilm::kCategorySlots) continue;
        // The row value is the slot, which SelectedSlot and DoDataExchange read back.
        const int row = list->AddItem(FromCp1252(item.name), item.symbol, item.slot);
        list->SetCheck(row, checked_[item.slot]);
    }
}

int CFilmGenrePage::SelectedSlot() const {
    const CBitmapCheckList* list = Entries();
    const int row = list->currentRow();
    // A current row that is not selected counts as no selection, and -1 then makes Change and
    // Delete do nothing.
    return row >= 0 && list->item(row)->isSelected() ? int(list->GetItemValue(row)) : -1;
}

std::unique_ptr<CGruppen::EntryEditor> CFilmGenrePage::Editor() {
    if (EditorFactory()) return EditorFactory()(this);
    // The entry dialog of the category editor: name and symbol.
    return std::make_unique<GroupEntryDialogEditor>(this);
}

void CFilmGenrePage::AddEntry() {
    auto editor = Editor();
    // Asks for a free slot, runs the entry dialog and saves the list at once.
    const int slot = AddCategoryEntry(list_, *editor);
    // A negative or out-of-range slot adds no row; an added entry starts checked and becomes
    // current.
    if (slot < 0 || slot >= CFilm::kCategorySlots) return;
    CBitmapCheckList* list = Entries();
    const int row = list->AddItem(FromCp1252(list_.GetEntryName(slot)), list_.GetEntrySymbol(slot), slot);
    list->SetCheck(row, true);
    checked_[slot] = true;
    list->setCurrentRow(row);
}

void CFilmGenrePage::ChangeEntry() {
    const int slot = SelectedSlot();
    if (slot < 0) return;
    auto editor = Editor();
    if (!ChangeCategoryEntry(list_, slot, *editor)) return;
    CBitmapCheckList* list = Entries();
    const int old = list->currentRow();
    const bool check = list->GetCheck(old);
    // The row is taken out and added again, so the sorted list places the renamed entry in order;
    // its check mark carries over.
    delete list->takeItem(old);
    const int row = list->AddItem(FromCp1252(list_.GetEntryName(slot)), list_.GetEntrySymbol(slot), slot);
    list->SetCheck(row, check);
    list->setCurrentRow(row);
}

void CFilmGenrePage::DeleteEntry() {
    const int slot = SelectedSlot();
    if (slot < 0) return;
    if (!DeleteCategoryEntry(list_, slot)) return;
    CBitmapCheckList* list = Entries();
    list->DeleteItem(list->currentRow());
    // Clearing the flag keeps a later entry in the same slot from starting checked.
    checked_[slot] = false;
}

bool CFilmGenrePage::DoDataExchange(CDataExchange& dx) {
    CBitmapCheckList* list = Entries();
    if (!list) return dx.Ok();
    if (dx.Saving()) {
        // Checks are read back by slot, then flags are written only for slots in use, so the flags
        // of free slots keep their values.
        for (int row = 0; row < list->count(); ++row) checked_[list->GetItemValue(row)] = list->GetCheck(row);
        for (int slot = 0; slot < CFilm::kCategorySlots; ++slot)
            if (!list_.IsFree(slot)) flags_[slot] = checked_[slot];
    }
    return dx.Ok();
}

void CFilmGenrePage::OnCommand(int id, int notification) {
    if (id == FilmChoicePage::New && notification == BN_CLICKED)
        AddEntry();
    else if ((id == FilmChoicePage::Change && notification == BN_CLICKED) || (id == FilmChoicePage::Entries && notification == LBN_DBLCLK))
        ChangeEntry();
    else if (id == FilmChoicePage::Delete && notification == BN_CLICKED)
        DeleteEntry();
    else
        CBgPropertyPage::OnCommand(id, notification);
}
