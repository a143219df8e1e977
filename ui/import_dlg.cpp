/*
 * Drives the import dialog through its stages: choosing a file, choosing the title column, then an
 * online run of CImportRun on a worker thread. SetImportFile reads the file's header and fills the
 * column combo. Start reads the titles, prepares the progress controls and hands the titles to
 * run_. The worker's callbacks are queued to the GUI thread, where ShowProgress updates the
 * display and the finish callback re-enters OnOK to close the dialog. started_ and run_'s state
 * together decide what OK and Cancel do at each stage.
 */
#include "ui/import_dlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include "app/ui_port.h"
#include "controls/bitmaps.h"
#include "controls/qt_file_path.h"
#include "controls/text_1252.h"
#include "resources/dialogs/import.h"

namespace {
// Text and CSV files together, as the file button names them, then each kind and any file.
constexpr const char* kFilter =
    "Text- und CSV-Dateien (*.txt;*.csv)|*.txt;*.csv|Textdateien (*.txt)|*.txt|CSV-Dateien (*.csv)|*.csv|"
    "Alle Dateien (*.*)|*.*||";
constexpr int kFileIllustration = 169, kRunIllustration = 170;

}  // namespace

CImportDlg::CImportDlg(QWidget* parent) : CNewDialog(ImportDlg::kTemplate, parent) {}

CImportDlg::~CImportDlg() {
    // Stops and joins the worker before run_ and the other members are destroyed; queued calls
    // that arrive later find the QPointer empty.
    run_.RequestStop();
    run_.Join();
}

void CImportDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    // The two illustrations, in template order.
    int picture = 0;
    // Picks the static labels (kStaticId) that have neither text nor pixmap yet; the first gets
    // the file illustration, every later one the run illustration.
    for (QObject* child : children())
        if (auto* label = qobject_cast<QLabel*>(child); label && label->property("controlId").toInt() == kStaticId &&
                                                         label->pixmap().isNull() && label->text().isEmpty())
            label->setPixmap(BitmapResource(picture++ == 0 ? kFileIllustration : kRunIllustration));
}

void CImportDlg::OnCommand(int id, int notification) {
    if (id == ImportDlg::ChooseFile && notification == BN_CLICKED)
        ChooseFile();
    else
        CNewDialog::OnCommand(id, notification);
}

void CImportDlg::ChooseFile() {
    // The column and Start stay disabled while the file dialog is open; cancelling it leaves them
    // disabled until a file is set.
    GetDlgItem(ImportDlg::TitleColumn)->setEnabled(false);
    GetDlgItem(ImportDlg::Start)->setEnabled(false);
    FilePath path("*.txt"), fileName;
    if (!ChooseOpenFile(kFilter, {}, path, fileName)) return;
    SetImportFile(path.Native());
}

bool CImportDlg::SetImportFile(const std::string& path) {
    // The controls are created first, so a file can be set before the dialog is shown.
    EnsureInitialized();
    path_ = path;
    SetDlgItemText(ImportDlg::FileName, ToQtPath(FilePath(path).FileName()));
    const bool read = ReadImportHeader(path, header_);
    auto* combo = Item<QComboBox>(ImportDlg::TitleColumn);
    combo->clear();
    for (const std::string& field : header_.fields) combo->addItem(FromCp1252(field));
    // With no header fields the index is -1, and Start then returns at once.
    combo->setCurrentIndex(header_.fields.empty() ? -1 : ChooseTitleColumn(header_.fields));
    combo->setEnabled(true);
    // Start is enabled even when the header read failed; only the return value reports the
    // failure.
    GetDlgItem(ImportDlg::Start)->setEnabled(true);
    return read;
}

void CImportDlg::OnOK() {
    // After the run, OK closes with Cancel when a stop was requested and with OK otherwise; the
    // queued finish callback also enters here.
    if (run_.IsFinished()) {
        done(run_.StopRequested() ? IDCANCEL : IDOK);
        return;
    }
    // During a run, or once one has been started, further OK presses do nothing, so the run starts
    // only once.
    if (run_.Running() || started_) return;
    Start();
}

void CImportDlg::Start() {
    const int column = Item<QComboBox>(ImportDlg::TitleColumn)->currentIndex();
    if (column < 0) return;
    std::vector<std::string> titles;
    // An unreadable title list leaves the dialog open and its controls as they were.
    if (!ReadTitleList(path_, column, header_.separator, titles)) return;  // stays open
    BlankStoredTitles(titles);
    const int total = int(titles.size());
    auto* progress = Item<QProgressBar>(ImportDlg::Progress);
    progress->setRange(0, total);
    progress->setValue(0);
    SetDlgItemText(ImportDlg::Count, QStringLiteral("0 von %1").arg(total));
    for (int id : {int(ImportDlg::Progress), int(ImportDlg::Count), int(ImportDlg::CountLabel), int(ImportDlg::Searching)})
        GetDlgItem(id)->show();
    GetDlgItem(ImportDlg::Start)->setEnabled(false);
    GetDlgItem(ImportDlg::ChooseFile)->setEnabled(false);
    GetDlgItem(ImportDlg::TitleColumn)->setEnabled(false);

    // The worker reaches the dialog only through queued calls; a closed dialog gets none.
    QPointer<CImportDlg> self(this);
    // The observer is captured by value, so the worker thread never reads the dialog's member; it
    // runs before the queued display update.
    auto onProgress = [self, observer = observer_](int done, int all) {
        if (observer) observer(done, all);
        // Posting to the application object puts the call on the GUI thread's event loop; the
        // QPointer check drops it once the dialog is gone.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, done, all] { if (self) self->ShowProgress(done, all); },
                                  Qt::QueuedConnection);
    };
    auto onFinished = [self](bool) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self] { if (self) self->OnOK(); }, Qt::QueuedConnection);
    };
    started_ = true;
    // When run_ refuses to start, started_ is reset and the dialog closes with Cancel.
    if (!run_.Start(std::move(titles), onProgress, onFinished, endpoint_)) {
        started_ = false;
        done(IDCANCEL);
    }
}

void CImportDlg::ShowProgress(int done, int total) {
    Item<QProgressBar>(ImportDlg::Progress)->setValue(done);
    SetDlgItemText(ImportDlg::Count, QStringLiteral("%1 von %2").arg(done).arg(total));
    emit progressShown(done, total);
}

void CImportDlg::OnCancel() {
    // During a run the first Cancel only asks for a stop and disables the button; the dialog
    // closes later, when the finish callback reaches OnOK.
    if (run_.Running()) {
        run_.RequestStop();
        GetDlgItem(kCancelId)->setEnabled(false);
        return;
    }
    // After the run, Cancel closes exactly as OK does.
    if (run_.IsFinished()) {
        done(run_.StopRequested() ? IDCANCEL : IDOK);
        return;
    }
    CNewDialog::OnCancel();
}
