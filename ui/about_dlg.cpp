/*
 * Builds the about dialog from its resource template; on init, when the markup control exists, it
 * gets a header bitmap and the about markup for the current year, passed through FromCp1252.
 */
#include "ui/about_dlg.h"

#include <QDate>

#include "app/control_tables.h"
#include "controls/bitmaps.h"
#include "controls/html_ctrl.h"
#include "controls/text_1252.h"
#include "platform/codepage.h"
#include "resources/dialogs/about.h"
#include "ui/about_text.h"

CMyInfoDlg::CMyInfoDlg(QWidget* parent) : CNewDialog(AboutDlg::kTemplate, parent) {}

void CMyInfoDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    if (auto* markup = Item<CNewHtmlCtrl>(AboutDlg::Markup)) {
        markup->SetHeaderBitmap(BitmapResource(ControlBitmap(2)));
        markup->setText(FromCp1252(AboutMarkup(QDate::currentDate().year())));
    }
}
