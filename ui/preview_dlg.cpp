/*
 * Fills the details dialog for one online film record: a cover picture, a two-column list of data
 * rows and the description as HTML. The row, markup and cover builders are static and take the
 * record, so OnInitDialog only puts their results into the template's controls. OnCommand adds the
 * shop link behind the buy button. The dialog holds a reference to the record, not a copy.
 */
#include "ui/preview_dlg.h"

#include <QLabel>

#include "app/folders.h"
#include "catalogue/cover_path.h"
#include "controls/bitmaps.h"
#include "controls/html_ctrl.h"
#include "controls/upright_picture.h"
#include "controls/text_1252.h"
#include "online/film_source.h"
#include "online/takeover.h"
#include "print/list_ctrl.h"
#include "resources/dialogs/new_film.h"

namespace {
// String table: the age classes from 2080 on, and "Keine Angabe".
constexpr int kFirstAgeClassText = 2080, kNoDataText = 135;

// Joins at most max parts with commas and no spaces; e.g. three directors with max 2 give "A,B",
// and an empty vector gives an empty string.
QString Joined(const std::vector<std::string>& parts, size_t max) {
    QString out;
    for (size_t i = 0; i < parts.size() && i < max; ++i) {
        if (i) out += ',';
        out += FromCp1252(parts[i]);
    }
    return out;
}

}  // namespace

CVorschauDlg::CVorschauDlg(const COnlineFilm& record, QWidget* parent)
    : CNewDialog(OnlineDetailsDlg::kTemplate, parent), record_(record) {}

std::vector<std::pair<QString, QString>> CVorschauDlg::DataRows(const COnlineFilm& r) {
    // Age classes outside 0 to 5 fall back to 0, so the text taken is always one of 2080 to 2085;
    // e.g. FSK 3 reads text 2083.
    int fsk = r.FSK >= 0 && r.FSK <= 5 ? r.FSK : 0;
    std::vector<std::pair<QString, QString>> rows = {
        {"<group>Details zum Film:", ""},
        {"", ""},
        {"Filmtitel:", "<b>" + FromCp1252(r.Titel)},
        {"Jahrgang:", QString::number(r.Herstellungsjahr)},
        {"FSK:", TableText(kFirstAgeClassText + fsk)},
        {"Laufzeit:", r.Laufzeit > 0 ? QString("%1 min.").arg(r.Laufzeit) : TableText(kNoDataText)},
        {"Regisseur:", Joined(r.Regie, 2)},
        {"Sprachen:", Joined(r.Tonformate, r.Tonformate.size())},
    };
    // Which database answered, when it is not the original one.
    if (r.Quelle != kQuelleCinaro) rows.push_back({"Daten:", QString::fromLatin1(SourceLabel(r.Quelle))});
    return rows;
}

QString CVorschauDlg::DescriptionMarkup(const COnlineFilm& r) {
    QString text = FromCp1252(r.Beschreibung);
    text.remove('\r');
    text.replace('\n', "<br>");
    return "<strong>Filmbeschreibung:</strong><br><br>" + text;
}

QPixmap CVorschauDlg::CoverPicture(const COnlineFilm& r) {
    if (!r.Coverlink.empty()) {
        std::string name = OnlineCoverName(r.Quelle, r.Uid);
        std::string path = FindCoverFile(PicturePath(""), name);
        // A missing file gives an empty path and so a null image, as does a file the reader cannot
        // read; both fall through to the bitmap below.
        const QImage cover = path.empty() ? QImage() : UprightPictureReader(QString::fromStdString(path)).Read();
        if (!cover.isNull()) return QPixmap::fromImage(cover);
    }
    return BitmapResource(146);
}

void CVorschauDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    if (auto* picture = Item<QLabel>(OnlineDetailsDlg::Cover)) {
        QPixmap cover = CoverPicture(record_);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(cover.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    if (auto* list = Item<CNewListCtrl3>(OnlineDetailsDlg::Data)) {
        list->setHeaderHidden(true);
        list->InsertColumn(0, "Text");
        list->InsertColumn(1, "Inhalt");
        int row = 0;
        for (const auto& [label, value] : DataRows(record_)) {
            list->InsertItem(row, label);
            list->SetItemText(row, 1, value);
            ++row;
        }
        // The first column takes a third of the width and the second the rest less 4 pixels; e.g.
        // at 300 pixels, 100 and 196.
        list->SetColumnWidth(0, list->width() / 3);
        list->SetColumnWidth(1, list->width() - list->width() / 3 - 4);
    }
    if (auto* text = Item<CNewHtmlCtrl>(OnlineDetailsDlg::Description)) text->setText(DescriptionMarkup(record_));
}

void CVorschauDlg::OnCommand(int id, int notification) {
    if (id == OnlineDetailsDlg::Buy && notification == BN_CLICKED)
        OpenShopLink(record_.Titel, record_.EAN, ShopLinkUid(record_.Quelle, record_.Uid));
    else
        CNewDialog::OnCommand(id, notification);
}
