/*
 * Sets up and fills the three-column hit list of an online search and reads the chosen hit back.
 * SetUpHitColumns runs first, once the list has its size; FillHitList then rebuilds the rows from
 * a COnlineSuche and stores each hit's Uid as row data. SelectedHitUid returns that Uid, and
 * HitQuelle maps it back to the hit's database.
 */
#include "ui/hit_list.h"

#include <QStyle>
#include <algorithm>

#include "controls/text_1252.h"
#include "print/list_ctrl.h"

namespace {
// Column headings (string table).
constexpr int kTitleHeading = 2108, kFormatHeading = 2109, kRuntimeHeading = 2110;

constexpr int kMediaTypeBluRay = 4;
constexpr int kSymbolBluRay = 36;
constexpr int kSymbolDvd = 37;

}  // namespace

void SetUpHitColumns(CNewListCtrl3& list) {
    // Columns are inserted once; a later call leaves the existing columns and widths as they are.
    if (list.GetColumnCount() > 0) return;
    // The viewport has no size before the dialog is first shown.
    int width = list.width() - 2 * list.frameWidth() - list.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The inner width is shared 6/10, 2/10, 2/10; for example 500 px gives 300, 100 and 98, so the
    // three columns add up to 498, just under the space.
    list.InsertColumn(0, TableText(kTitleHeading), LVCFMT_LEFT, width * 6 / 10);
    list.InsertColumn(1, TableText(kFormatHeading), LVCFMT_LEFT, width * 2 / 10);
    list.InsertColumn(2, TableText(kRuntimeHeading), LVCFMT_RIGHT, width * 2 / 10 - 2);
}

void FillHitList(CNewListCtrl3& list, const COnlineSuche& hits, bool sortByTitle) {
    std::vector<const COnlineFilm*> rows;
    for (const COnlineFilm& f : hits.Filme) rows.push_back(&f);
    // stable_sort keeps the search's order among titles that compare equal without regard to case.
    if (sortByTitle)
        std::stable_sort(rows.begin(), rows.end(), [](const COnlineFilm* a, const COnlineFilm* b) {
            return FromCp1252(a->Titel).compare(FromCp1252(b->Titel), Qt::CaseInsensitive) < 0;
        });
    list.DeleteAllItems();
    int row = 0;
    for (const COnlineFilm* f : rows) {
        // Only media type kMediaTypeBluRay gets the Blu-ray symbol and format text; every other
        // type is shown as DVD.
        bool bluRay = f->MediaType == kMediaTypeBluRay;
        list.InsertItem(row, FromCp1252(f->Titel), bluRay ? kSymbolBluRay : kSymbolDvd);
        list.SetItemText(row, 1, TableText(bluRay ? 160 : 159));
        list.SetItemText(row, 2, QString("%1 min").arg(f->Laufzeit));
        list.SetItemData(row, f->Uid);
        ++row;
    }
}

int SelectedHitUid(const CNewListCtrl3& list, bool firstWhenNone) {
    QList<int> selected = list.GetSelectedRows();
    // With several rows selected, only the first one counts; the row data is the hit's Uid.
    if (!selected.isEmpty()) return static_cast<int>(list.GetItemData(selected.first()));
    if (firstWhenNone && list.GetItemCount() > 0) return static_cast<int>(list.GetItemData(0));
    return 0;
}

int HitQuelle(const COnlineSuche& hits, int uid) {
    for (const COnlineFilm& f : hits.Filme)
        if (f.Uid == uid) return f.Quelle;
    // A uid matching no hit, including the 0 that SelectedHitUid gives for an empty list, yields
    // this fallback constant.
    return kQuelleCinaro;
}
