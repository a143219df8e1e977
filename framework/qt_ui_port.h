#pragma once
// The user-interface port of the Qt program: the core's messages, file choosers,
// progress and shell opens reach the user through these widgets. Calls from a worker
// thread are carried out on the user-interface thread, the worker waiting for them.
#include <functional>

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include "app/ui_port.h"

// Where progress is shown (the status bar's progress pane). begin returns false when it
// cannot show a progress display; position runs from 0 to 20 (steps of 5 per cent).
struct ProgressSink {
    std::function<bool(bool smooth)> begin;
    std::function<void(int position)> step;
    std::function<void()> end;
};

class QtUiPort : public UiPort {
public:
    QtUiPort();
    ~QtUiPort() override;

    // Installs this port as the program's port (and removes it again on destruction).
    void Install();
    // The window that owns message boxes and file choosers (the main window).
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }
    void SetProgressSink(ProgressSink sink) { sink_ = std::move(sink); }
    // Replaces the desktop's URL opener (tests); empty restores QDesktopServices.
    void SetUrlOpener(std::function<bool(const QUrl&)> opener) { opener_ = std::move(opener); }

    int MessageBox(const std::string& markup, unsigned style) override;
    int SystemMessageBox(const std::string& text, unsigned style) override;
    bool ChooseOpenFile(const std::string& filter, const FilePath& startFolder, FilePath& path,
                        FilePath& fileName) override;
    bool ChooseSaveFile(const std::string& filter, const FilePath& startFolder, const std::string& defaultExtension,
                        FilePath& path, FilePath& fileName) override;
    bool ProgressBegin(int total, bool smooth) override;
    void ProgressStep(int done) override;
    void ProgressEnd() override;
    bool OpenWithShell(const std::string& pathOrUrl) override;
    bool OpenFileWithShell(const FilePath& file) override;
    void SendMail(const std::string& address) override;

    bool ProgressRunning() const { return running_; }

private:
    int ShowSystemBox(const std::string& text, unsigned style);
    bool BeginProgress(int total, bool smooth);
    void StepProgress(int done);
    void EndProgress();
    bool ChooseFile(bool save, const std::string& filter, const FilePath& startFolder,
                    const std::string& defaultExtension, FilePath& path, FilePath& fileName);
    QWidget* Owner() const;
    bool Open(const QUrl& url);

    QPointer<QWidget> mainWindow_;
    ProgressSink sink_;
    std::function<bool(const QUrl&)> opener_;
    bool installed_ = false;
    bool running_ = false;
    int total_ = 0;
    int position_ = -1;
};

// "Text|*.txt|CSV|*.csv|" -> "Text (*.txt);;CSV (*.csv)".
QString QtFileFilter(const QString& windowsFilter);
// What the desktop is asked to open: web and mail addresses, "www." names (as http),
// and local paths as file URLs. Other schemes are refused (empty URL), so a text from
// outside cannot start arbitrary handlers.
QUrl ShellUrlFor(const QString& pathOrUrl);
// A mailto URL for one address only; anything after "?" is dropped, so a link cannot
// add headers or attachments.
QUrl MailUrlFor(const QString& address);
