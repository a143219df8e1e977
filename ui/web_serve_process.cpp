/*
 * Runs the command-line tool's web server as a child process and reports its course through the
 * Started, Failed and Stopped signals. Start finds the tool, launches it with the configured port
 * and takes the first line it prints on standard output as the address, while standard error is
 * collected for a failure message. Stop ends the process and waits for it; it also runs on the
 * application's aboutToQuit and in the destructor.
 */
#include "ui/web_serve_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/folders.h"
#include "app/global_daten.h"
#include "controls/qt_file_path.h"
#include "controls/text_1252.h"
#include "resources/string_table.h"

namespace {
// Why the server did not come up (string table).
constexpr int kCliMissingText = 38403, kServerFailedText = 38404, kCliNotStartedText = 38405;
}  // namespace

WebServeProcess& WebServeProcess::Instance() {
    static auto* instance = new WebServeProcess;
    return *instance;
}

WebServeProcess::WebServeProcess() {
    // Ends the server with the program, whichever way the program ends normally.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &WebServeProcess::Stop);
}

WebServeProcess::~WebServeProcess() { Stop(); }

QString WebServeProcess::CliProgram() {
    const QString fromEnvironment = qEnvironmentVariable("CINARO_CLI");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    const QDir here(QCoreApplication::applicationDirPath());
    // Tried in this order relative to the program's own folder; the first executable file wins,
    // returned as its canonical path.
    for (const char* candidate : {"cinaro-cli", "../../bin/cinaro-cli", "../cli/cinaro-cli"}) {
        const QFileInfo file(here.filePath(QString::fromLatin1(candidate)));
        if (file.isFile() && file.isExecutable()) return file.canonicalFilePath();
    }
    return QString();
}

bool WebServeProcess::Running() const { return process_ && process_->state() != QProcess::NotRunning; }

void WebServeProcess::Start() {
    if (Running()) return;
    const QString program = CliProgram();
    if (program.isEmpty()) {
        emit Failed(FromCp1252(LoadString(kCliMissingText)));
        return;
    }
    address_.clear();
    errors_.clear();
    process_ = new QProcess(this);
    // Paths are bytes of the file system, not display text.
    process_->setWorkingDirectory(ToQtPath(FilePath(ProgramFolder())));
    // "WebPort" lets a user move the server off a port another program holds.
    const int port = CGlobalDaten().GetInt("WebPort", 8809);
    process_->setArguments({QStringLiteral("serve"), QStringLiteral("--port"), QString::number(port)});
    process_->setProgram(program);
    QProcess* p = process_;
    connect(p, &QProcess::readyReadStandardOutput, this, [this, p] {
        // Only the first complete line counts: later output, or a line not yet ended, leaves the
        // address as it is.
        if (!address_.isEmpty() || !p->canReadLine()) return;
        address_ = QString::fromUtf8(p->readLine()).trimmed();
        emit Started(address_);
    });
    connect(p, &QProcess::readyReadStandardError, this,
            [this, p] { errors_ += QString::fromUtf8(p->readAllStandardError()); });
    connect(p, &QProcess::finished, this, [this, p](int, QProcess::ExitStatus) {
        // A process that exits before printing an address failed to serve, so Failed carries its
        // standard error, or the stock text when that is blank; Stopped follows in either case.
        const bool wasServing = !address_.isEmpty();
        // process_ is cleared only if it still points to this process, so a late signal of an old
        // process cannot drop a newer one.
        if (process_ == p) process_ = nullptr;
        p->deleteLater();
        address_.clear();
        if (!wasServing)
            emit Failed(errors_.trimmed().isEmpty() ? FromCp1252(LoadString(kServerFailedText))
                                                    : errors_.trimmed());
        emit Stopped();
    });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        // Only a failed launch is handled here.
        if (e != QProcess::FailedToStart) return;
        if (process_ == p) process_ = nullptr;
        p->deleteLater();
        emit Failed(FromCp1252(LoadString(kCliNotStartedText)));
    });
    p->start();
}

void WebServeProcess::Stop() {
    if (!Running()) return;
    QProcess* p = process_;
    p->terminate();  // SIGTERM: the server ends cleanly
    // Up to 3 seconds for a clean end, then a kill and 1 more second; the caller is blocked
    // meanwhile.
    if (!p->waitForFinished(3000)) {
        p->kill();
        p->waitForFinished(1000);
    }
}
