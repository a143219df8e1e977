#pragma once
// Data-exchange helpers: one call per control in a dialog's DoDataExchange moves a
// member into the control (loading) or reads, checks and stores it (saving). Each
// helper does nothing once an earlier one has failed, so DoDataExchange is a plain
// list of calls ending in `return dx.Ok();`. A failed helper names its control in dx;
// CNewDialog::UpdateData then leaves the dialog open with the focus on that control.
//
//   bool DoDataExchange(CDataExchange& dx) override {
//       DDX_Text(dx, FooDlg::Title, film_.Titel);             // char[N]: at most N-1 characters
//       DDX_Number(dx, FooDlg::Runtime, runtime_, 0, 999);   // digits only, within the range
//       DDX_Check(dx, FooDlg::Lent, lent_);
//       DDX_CategorySlot(dx, FooDlg::Genre, genre_);         // CBitmapCombo item value
//       ExchangeDateField(dx, FooDlg::Recorded, recorded_);  // German order, parsed leniently
//       return dx.Ok();
//   }
#include <cstddef>
#include <string>

#include "framework/new_dialog.h"

class CDatum;

// A fixed-size Windows-1252 field of `size` bytes (terminator included). Loading also
// limits the edit to size - 1 characters; saving cuts what is longer.
bool DDX_Text(CDataExchange& dx, int id, char* field, std::size_t size);
template <std::size_t N>
bool DDX_Text(CDataExchange& dx, int id, char (&field)[N]) {
    return DDX_Text(dx, id, field, N);
}
// A Windows-1252 string of at most maxLength characters.
bool DDX_Text(CDataExchange& dx, int id, std::string& text, std::size_t maxLength);

// A whole number typed as digits only; an empty field, any other character or a value
// outside min..max fails after the standard message ("Geben Sie eine ganze Zahl ein.").
bool DDX_Number(CDataExchange& dx, int id, int& value, int min, int max);

// A check box (CNewCheckBox or any checkable button).
bool DDX_Check(CDataExchange& dx, int id, bool& checked);

// The category slot of a bitmap combo box: the selected item's value. Loading selects
// the item with that value (none when no item has it); saving with nothing selected fails.
bool DDX_CategorySlot(CDataExchange& dx, int id, int& slot);

// A date edit field: loading shows the date as "dd.mm.yyyy"; saving parses the text (at
// most 63 characters); an empty text or one that does not parse stores an empty date.
bool ExchangeDateField(CDataExchange& dx, int id, CDatum& date);
