#pragma once
// "Listenfelder": which of the 16 columns the film list shows, as a check list.
#include <array>

#include "app/global_daten.h"
#include "catalogue/film_columns.h"
#include "framework/new_dialog.h"

class CBitmapCheckList;

using ColumnFlags = std::array<bool, kListColumnCount>;

// The flags as the settings hold them ("feld0" ... "feld15"), column-0 rule applied.
ColumnFlags LoadColumnFlags();
// Column 0 is switched on whenever column 1 is off, so the list always has a title column.
ColumnFlags ApplyTitleColumnRule(ColumnFlags flags);
void SaveColumnFlags(const ColumnFlags& flags);

class CListenFelderDlg : public CNewDialog {
    Q_OBJECT
public:
    explicit CListenFelderDlg(QWidget* parent = nullptr);
    ColumnFlags flags{};  // preset before exec(); on OK the ticks, column-0 rule applied
    CBitmapCheckList* Fields() const;

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;
};
