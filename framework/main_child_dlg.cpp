/*
 * Every view is a dialog put into view mode at construction; scanner codes are ignored by default.
 */
#include "framework/main_child_dlg.h"

CMainChildDlg::CMainChildDlg(const DlgTemplate& dialogTemplate, const ViewInfo& info, QWidget* parent)
    : CNewDialog(dialogTemplate, parent), info_(info) {
    SetViewMode(true);
}

void CMainChildDlg::OnScannerCode(int, const QString&) {}
