/*
 * Turns the core's requests into Qt dialogs, progress through a sink, and desktop opens. Each
 * public UiPort method wraps a private worker in OnGuiThread, so the widget code runs on the
 * user-interface thread whichever thread calls it. The progress methods share running_, total_ and
 * position_: ProgressStep does nothing until ProgressBegin has succeeded, and ProgressEnd resets
 * them. The free functions translate filter strings and shell targets into the forms Qt and the
 * desktop take.
 */
#include "framework/qt_ui_port.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QThread>

#include <type_traits>

#include "controls/qt_file_path.h"
#include "framework/message_box.h"
#include "controls/text_1252.h"

namespace {

// Widgets live on the user-interface thread; a call from a worker (a storage error
// during an import, say) waits there until the user has answered.
template <class F>
auto OnGuiThread(F f) -> decltype(f()) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object, or on its own thread, the call runs directly. Otherwise the
    // worker blocks until the queued call has run on the application's thread, which is why the
    // callers' lambdas may capture by reference.
    if (!app || QThread::currentThread() == app->thread()) return f();
    if constexpr (std::is_void_v<decltype(f())>) {
        QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
    } else {
        decltype(f()) result{};
        QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection, &result);
        return result;
    }
}

}  // namespace

QString QtFileFilter(const QString& windowsFilter) {
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts come in description/pattern pairs, and an unpaired last part, such as the empty one
    // after a trailing "|", is dropped. For example, "Backup (*.bkp)|*.bkp;*.bak|" becomes "Backup
    // (*.bkp *.bak)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" means every file there; here it would miss names without a dot.
        for (QString& pattern : patterns)
            if (pattern.trimmed() == QLatin1String("*.*")) pattern = QStringLiteral("*");
        // Descriptions usually show their patterns already ("Backup-Datei (*.bkp)"). The
        // chooser reads the patterns from the last parentheses, so those are replaced by
        // the real ones rather than added a second time.
        QString description = parts[i].trimmed();
        // Removes only trailing parentheses that hold a wildcard, so a description like "Text
        // (UTF-8)" keeps its own.
        static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*[*?][^()]*\\)$"));
        description.remove(shownPatterns);
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

QUrl ShellUrlFor(const QString& pathOrUrl) {
    const QString s = pathOrUrl.trimmed();
    if (s.isEmpty()) return {};
    if (s.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return QUrl(QStringLiteral("http://") + s);
    const QUrl url(s);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return url;
    if (scheme == QLatin1String("mailto")) return MailUrlFor(url.path());
    if (scheme == QLatin1String("file")) return url;
    // A path that QUrl reads with a scheme still counts as local when QDir takes it as absolute.
    // Relative paths are resolved against the current directory.
    if (QDir::isAbsolutePath(s) || scheme.isEmpty()) return QUrl::fromLocalFile(QFileInfo(s).absoluteFilePath());
    return {};
}

QUrl MailUrlFor(const QString& address) {
    QString a = address.trimmed();
    // The 7 removed characters are "mailto:". For example, "mailto:name?subject=x" leaves "name",
    // while "?cc=x" alone leaves nothing and gives the empty URL.
    if (a.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) a.remove(0, 7);
    const int query = int(a.indexOf(QLatin1Char('?')));
    if (query >= 0) a.truncate(query);
    if (a.isEmpty()) return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(a);
    return url;
}

QtUiPort::QtUiPort() = default;

QtUiPort::~QtUiPort() {
    // Clears the global port only while this one is still current, so a port installed later stays
    // in place.
    if (installed_ && &CurrentUiPort() == this) SetUiPort(nullptr);
}

void QtUiPort::Install() {
    SetUiPort(this);
    installed_ = true;
}

QWidget* QtUiPort::Owner() const {
    // mainWindow_ is a QPointer and reads null once the window is deleted; the active window,
    // possibly null, then owns the dialog.
    if (mainWindow_) return mainWindow_;
    return QApplication::activeWindow();
}

int QtUiPort::MessageBox(const std::string& markup, unsigned style) {
    return OnGuiThread([&] { return ShowMessageBox(FromCp1252(markup), style, Owner()); });
}

int QtUiPort::SystemMessageBox(const std::string& text, unsigned style) {
    return OnGuiThread([&] { return ShowSystemBox(text, style); });
}

int QtUiPort::ShowSystemBox(const std::string& text, unsigned style) {
    QMessageBox box(Owner());
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(FromCp1252(text));
    // 0x30 carries both the 0x20 and 0x10 bits, so it is tested first. Among single bits, 0x20
    // wins over 0x40, which wins over 0x10.
    const unsigned icon = style & 0xF0;
    box.setIcon(icon == 0x30   ? QMessageBox::Warning
                : icon & 0x20  ? QMessageBox::Question
                : icon & 0x40  ? QMessageBox::Information
                : icon & 0x10  ? QMessageBox::Critical
                               : QMessageBox::NoIcon);
    const unsigned set = style & 0xF;
    const bool cancel = set & 1;
    // From the low four bits, 0 gives OK, 1 gives OK and Cancel, 2 gives OK alone, 3 gives Yes, No
    // and Cancel, and 4 gives Yes and No. Bit 1 adds Cancel in both branches.
    const bool yesNo = (set & 4) || ((set & 1) && (set & 2));
    QList<QMessageBox::StandardButton> buttons;
    if (yesNo) {
        buttons = {QMessageBox::Yes, QMessageBox::No};
        if (cancel) buttons << QMessageBox::Cancel;
    } else {
        buttons = {QMessageBox::Ok};
        if (cancel) buttons << QMessageBox::Cancel;
    }
    for (auto b : buttons) box.addButton(b);
    int defaultIndex = (style & 0x100) ? 1 : (style & 0x200) ? 2 : 0;
    // A default beyond the buttons falls back to the first: 0x200 on an OK/Cancel box asks for
    // index 2 of 2 and gets OK.
    if (defaultIndex >= buttons.size()) defaultIndex = 0;
    box.setDefaultButton(buttons[defaultIndex]);
    // Escape: Cancel when there is one; the only button of an OK box; else nothing.
    if (cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (!yesNo)
        box.setEscapeButton(QMessageBox::Ok);
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    // Cancel and every other result report IDCANCEL.
    default: return IDCANCEL;
    }
}

bool QtUiPort::ChooseOpenFile(const std::string& filter, const FilePath& startFolder, FilePath& path,
                              FilePath& fileName) {
    return OnGuiThread([&] { return ChooseFile(false, filter, startFolder, "", path, fileName); });
}

bool QtUiPort::ChooseSaveFile(const std::string& filter, const FilePath& startFolder,
                              const std::string& defaultExtension, FilePath& path, FilePath& fileName) {
    return OnGuiThread([&] { return ChooseFile(true, filter, startFolder, defaultExtension, path, fileName); });
}

bool QtUiPort::ChooseFile(bool save, const std::string& filter, const FilePath& startFolder,
                          const std::string& defaultExtension, FilePath& path, FilePath& fileName) {
    // The chooser must not leave the process in another directory: the program folder is
    // the current directory.
    const QString previousDir = QDir::currentPath();
    QFileDialog dialog(Owner());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString filters = QtFileFilter(FromCp1252(filter));
    if (!filters.isEmpty()) dialog.setNameFilter(filters);
    QString ext = FromCp1252(defaultExtension);
    // ".bkp" and "bkp" both give the suffix "bkp", which is only used when saving.
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    if (save && !ext.isEmpty()) dialog.setDefaultSuffix(ext);
    dialog.setDirectory(startFolder.Empty() ? previousDir : ToQtPath(startFolder));
    // A suggested name with wildcards ("*.bkp") is the system chooser's way to preset the
    // filter; typed into the name field it would be taken for a file name.
    const QString suggested = ToQtPath(path);
    if (!suggested.isEmpty() && !suggested.contains(QLatin1Char('*')) && !suggested.contains(QLatin1Char('?')))
        dialog.selectFile(suggested);
    const bool ok = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Restored whether the chooser was accepted or not. On cancel or an empty selection, path and
    // fileName keep their input values.
    QDir::setCurrent(previousDir);
    if (!ok) return false;
    // The file system's bytes, never the code page: "Jörg" or "č" must find the folder again.
    path = FromQtPath(dialog.selectedFiles().first());
    fileName = path.FileName();
    return true;
}

bool QtUiPort::ProgressBegin(int total, bool smooth) {
    return OnGuiThread([&] { return BeginProgress(total, smooth); });
}

bool QtUiPort::BeginProgress(int total, bool smooth) {
    // Refuses while a display runs, when no sink is set, or when the sink itself refuses; in each
    // case the state stays unchanged.
    if (running_ || !sink_.begin) return false;
    if (!sink_.begin(smooth)) return false;
    running_ = true;
    total_ = total;
    position_ = 0;
    if (sink_.step) sink_.step(0);
    return true;
}

void QtUiPort::ProgressStep(int done) {
    OnGuiThread([&] { StepProgress(done); });
}

void QtUiPort::StepProgress(int done) {
    if (!running_ || total_ == 0) return;
    // Maps done/total to 0..20: with total 200 and done 50, 50 * 100 / 200 = 25 and 25 / 5 = 5.
    // The long long product keeps done * 100 from overflowing int, and total_ == 0 is refused
    // above.
    const int position = int((long long)done * 100 / total_ / 5);
    // Passes only changes to the sink, since the status bar's step repaints and processes events
    // on every call.
    if (position == position_) return;
    position_ = position;
    if (sink_.step) sink_.step(position);
}

void QtUiPort::ProgressEnd() {
    OnGuiThread([&] { EndProgress(); });
}

void QtUiPort::EndProgress() {
    // Ending without a running display does nothing, so ProgressEnd may come twice.
    if (!running_) return;
    running_ = false;
    total_ = 0;
    position_ = -1;
    if (sink_.end) sink_.end();
}

bool QtUiPort::Open(const QUrl& url) {
    // ShellUrlFor and MailUrlFor give an empty URL when they refuse, and that ends here as false
    // without opening anything.
    if (!url.isValid() || url.isEmpty()) return false;
    return opener_ ? opener_(url) : QDesktopServices::openUrl(url);
}

bool QtUiPort::OpenWithShell(const std::string& pathOrUrl) {
    return OnGuiThread([&] { return Open(ShellUrlFor(FromCp1252(pathOrUrl))); });
}

bool QtUiPort::OpenFileWithShell(const FilePath& file) {
    // Resolves a relative file against the current directory, which ChooseFile leaves unchanged.
    return OnGuiThread([&] { return Open(QUrl::fromLocalFile(QFileInfo(ToQtPath(file)).absoluteFilePath())); });
}

void QtUiPort::SendMail(const std::string& address) {
    OnGuiThread([&] { Open(MailUrlFor(FromCp1252(address))); });
}
