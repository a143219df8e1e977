/*
 * Takes over a film collection from a file in two passes. TakeOverCollectionFlow asks for the file
 * and has the dialog read it with a dry run that counts everything and keeps the first
 * kPreviewFilms films for display. On OK, RunCollectionTakeOver imports the file for real behind a
 * progress bar, sized by the dry run's stored count, and one message box reports how it went.
 */
#include "ui/collection_dlg.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeWidget>

#include "app/text_ids.h"
#include "app/ui_port.h"
#include "controls/text_1252.h"
#include "resources/dialogs/collection.h"
#include "resources/string_table.h"

namespace {

constexpr int kColumnTitles[] = {38250, 38251, 38252, 38253, 38254, 38255, 38256, 38257};
constexpr int kFskShort = 2132;  // "o.A." ... "-"

// Joins with ", ": {"A", "B"} gives "A, B", and an empty list gives "".
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

CSammlungDlg::CSammlungDlg(QWidget* parent) : CNewDialog(CollectionDlg::kTemplate, parent) {
    // Plain rows of text: the report list of the toolkit serves.
    SetConvertListViews(false);
}

bool CSammlungDlg::SetCollectionFile(const std::string& path) {
    path_ = path;
    preview_ = CollectionReport();
    films_.clear();
    CollectionImportOptions options;
    options.dryRun = true;
    // Only the first kPreviewFilms films are kept; all the others are only counted in preview_.
    const bool read = ImportCollection(path, options, preview_, {}, [this](const CollectionFilm& film) {
        if (static_cast<int>(films_.size()) < kPreviewFilms) films_.push_back(film);
    });
    // Image bytes are no longer needed once the dry run has counted them.
    for (CollectionFilm& f : films_) f.coverBytes.clear();
    EnsureInitialized();
    Fill();
    // False when the file could not be read; the caller still checks Preview().read, since a
    // partly read file is shown anyway.
    return read;
}

bool CSammlungDlg::KeepDuplicates() const {
    auto* box = Item<QAbstractButton>(CollectionDlg::KeepDuplicates);
    return box && box->isChecked();
}

void CSammlungDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    QTreeWidget* rows = Item<QTreeWidget>(CollectionDlg::Films);
    if (rows) {
        QStringList headings;
        for (int id : kColumnTitles) headings << FromCp1252(LoadString(id));
        rows->setColumnCount(headings.size());
        rows->setHeaderLabels(headings);
        rows->setRootIsDecorated(false);
        // Shares of the list's width, so that every column fits without scrolling.
        constexpr int kShares[] = {24, 8, 17, 16, 9, 6, 10, 10};
        // The shares add up to 100, e.g. at a width of 804 the title column gets 800 * 24 / 100 =
        // 192 pixels.
        for (int c = 0; c < int(std::size(kShares)); ++c)
            rows->header()->resizeSection(c, (rows->width() - 4) * kShares[c] / 100);
    }
    Fill();
}

void CSammlungDlg::Fill() {
    const std::string name = FilePath(path_).FileName().DisplayText();
    SetDlgItemText(CollectionDlg::Source,
                   FromCp1252(FormatText(kTextCollectionSource, name, preview_.format, int(films_.size()))));
    if (QTreeWidget* rows = Item<QTreeWidget>(CollectionDlg::Films)) {
        rows->clear();
        for (const CollectionFilm& f : films_) {
            auto* row = new QTreeWidgetItem(rows);
            const std::string cells[] = {
                f.title,
                f.year > 0 ? std::to_string(f.year) : std::string(),
                Joined(f.directors),
                Joined(f.genres),
                f.medium,
                LoadString(kFskShort + std::clamp(f.fsk, 0, 5)),
                FormatText(kTextStars, std::clamp(f.rating, 0, 5)),
                f.lentTo,
            };
            for (int c = 0; c < int(std::size(cells)); ++c) row->setText(c, FromCp1252(cells[c]));
        }
    }
    // The report's columns are aligned for a terminal; in the window's font one blank reads better.
    QString counts = FromCp1252(CollectionReportText(preview_, true));
    // Any colon followed by two or more blanks becomes ": ".
    counts.replace(QRegularExpression(QStringLiteral(":  +")), QStringLiteral(": "));
    SetDlgItemText(CollectionDlg::Counts, counts.trimmed());
    // Taking over is possible only with no error and at least one film read.
    GetDlgItem(CollectionDlg::TakeOver)->setEnabled(preview_.error.empty() && preview_.read > 0);
}

CollectionReport RunCollectionTakeOver(const std::string& path, bool keepDuplicates, int expected) {
    CollectionImportOptions options;
    options.keepDuplicates = keepDuplicates;
    CollectionReport report;
    // At least 1, so an expected count of 0 still gives a valid progress range.
    const bool progress = ProgressBegin(std::max(expected, 1), true);
    ImportCollection(path, options, report, [progress](int done) {
        if (progress) ProgressStep(done);
    });
    if (progress) ProgressEnd();
    return report;
}

bool TakeOverCollectionFlow(QWidget* parent) {
    FilePath chosen, fileName;
    if (!ChooseOpenFile(LoadString(38230), {}, chosen, fileName)) return false;
    const std::string& path = chosen.Native();
    CSammlungDlg dlg(parent);
    // Reported as unreadable only when the read failed and no film was read at all.
    if (!dlg.SetCollectionFile(path) && dlg.Preview().read == 0) {
        NewMessageBox(FormatText(kTextCollectionUnreadable, dlg.Preview().error), MB_ICONINFORMATION);
        return false;
    }
    if (dlg.exec() != IDOK) return false;
    const CollectionReport report = RunCollectionTakeOver(path, dlg.KeepDuplicates(), dlg.Preview().stored);
    // A storage failure is reported first, with the count stored before it; then an error with
    // nothing stored; otherwise the summary of stored films and duplicates.
    if (report.storageFailed)
        NewMessageBox(FormatText(kTextCollectionStopped, report.stored), MB_ICONINFORMATION);
    else if (!report.error.empty() && report.stored == 0)
        NewMessageBox(FormatText(kTextCollectionUnreadable, report.error), MB_ICONINFORMATION);
    else
        NewMessageBox(FormatText(kTextCollectionSummary, report.stored, int(report.duplicates.size())),
                      MB_ICONINFORMATION);
    // True only when at least one film was stored.
    return report.stored > 0;
}
