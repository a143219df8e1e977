#include "ui/lend_dialog.h"

#include <QLabel>
#include <QLineEdit>

#include "controls/bitmaps.h"
#include "framework/data_exchange.h"
#include "resources/dialogs/search_lend.h"

CVerleihDlg::CVerleihDlg(QWidget* parent) : CNewDialog(LendDlg::kTemplate, parent) {}

void CVerleihDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    if (auto* field = Item<QLineEdit>(LendDlg::Borrower)) field->setMaxLength(LendDlg::kBorrowerLength);
    // The illustration has no id of its own: it is the picture in its template place.
    const QRect place = MapDialogRect(QRect(13, 9, 200, 40));
    for (QLabel* label : findChildren<QLabel*>())
        if (label->geometry() == place && label->text().isEmpty()) label->setPixmap(BitmapResource(155));
}

bool CVerleihDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, LendDlg::Borrower, name, LendDlg::kBorrowerLength);
    return dx.Ok();
}
