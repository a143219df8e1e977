/*
 * Loads, saves and edits the flags that say which columns the film list shows. Loading and the
 * dialog's save both pass the flags through ApplyTitleColumnRule. The dialog builds its check list
 * in OnInitDialog, one item per column with the column number as value, and then exchanges the
 * ticks with `flags`.
 */
#include "ui/list_columns_dialog.h"

#include "catalogue/film_list.h"
#include "controls/bitmap_combo.h"
#include "resources/dialogs/list_fields.h"

ColumnFlags ApplyTitleColumnRule(ColumnFlags flags) {
    // For example, with Title unticked, TitleAndDirector is forced on; with Title ticked, the
    // flags pass through unchanged.
    if (!flags[ColumnNumber(FilmColumn::Title)]) flags[ColumnNumber(FilmColumn::TitleAndDirector)] = true;
    return flags;
}

ColumnFlags LoadColumnFlags() {
    CGlobalDaten settings;
    ColumnFlags flags{};
    for (int c = 0; c < kListColumnCount; ++c) flags[c] = ColumnShownSetting(settings, c);
    return ApplyTitleColumnRule(flags);
}

void SaveColumnFlags(const ColumnFlags& flags) {
    CGlobalDaten settings;
    for (int c = 0; c < kListColumnCount; ++c) SetColumnShownSetting(settings, c, flags[c]);
}

CListenFelderDlg::CListenFelderDlg(QWidget* parent) : CNewDialog(ListFieldsDlg::kTemplate, parent) {}

CBitmapCheckList* CListenFelderDlg::Fields() const { return Item<CBitmapCheckList>(ListFieldsDlg::Fields); }

void CListenFelderDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    auto* list = new CBitmapCheckList(this);
    // The check list takes the template control's place under the same id, so Fields() finds it
    // there.
    ReplaceDlgItem(ListFieldsDlg::Fields, list);
    for (int c = 0; c < kListColumnCount; ++c) list->AddItem(QString::fromLatin1(ColumnChoiceName(c)), -1, c);
    UpdateData(false);  // the base class exchanged before the check list was there
}

bool CListenFelderDlg::DoDataExchange(CDataExchange& dx) {
    CBitmapCheckList* list = Fields();
    // Before OnInitDialog has created the list, the exchange changes nothing.
    if (!list) return dx.Ok();
    // Bounded by both the column count and the list's item count, so a shorter list cannot be read
    // past its end.
    for (int c = 0; c < kListColumnCount && c < list->count(); ++c) {
        if (dx.Saving())
            flags[c] = list->GetCheck(c);
        else
            list->SetCheck(c, flags[c]);
    }
    if (dx.Saving()) flags = ApplyTitleColumnRule(flags);
    return dx.Ok();
}
