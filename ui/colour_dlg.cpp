/*
 * Shows the colour scheme dialog with its illustration and a list of three scheme names, and moves
 * the chosen list index in and out of scheme_ through the data exchange.
 */
#include "ui/colour_dlg.h"

#include <QComboBox>
#include <QLabel>

#include "controls/bitmaps.h"
#include "resources/dialogs/options.h"

namespace {
constexpr int kIllustration = 180;
constexpr const char* kSchemes[] = {"Blau/Hellblau (Standard)", "Blau/Weiss", "Blau/Grau"};
}  // namespace

CFarbenDlg::CFarbenDlg(QWidget* parent) : CNewDialog(ColourDlg::kTemplate, parent) {}

void CFarbenDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    if (auto* picture = Item<QLabel>(ColourDlg::Picture)) picture->setPixmap(BitmapResource(kIllustration));
    if (auto* combo = Item<QComboBox>(ColourDlg::Scheme))
        for (const char* name : kSchemes) combo->addItem(QString::fromUtf8(name));
    UpdateData(false);
}

bool CFarbenDlg::DoDataExchange(CDataExchange& dx) {
    auto* combo = Item<QComboBox>(ColourDlg::Scheme);
    if (!combo) return dx.Ok();
    // Saving turns "no selection" (-1) into 0. Loading an index outside the list, such as 5 with
    // three names, selects the first scheme.
    if (dx.Saving())
        scheme_ = std::max(0, combo->currentIndex());
    else
        combo->setCurrentIndex(scheme_ >= 0 && scheme_ < combo->count() ? scheme_ : 0);
    return dx.Ok();
}
