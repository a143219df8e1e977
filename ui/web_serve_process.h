#pragma once
// The web catalogue for the home network, served by "cinaro-cli serve" in a
// process of its own: the window's catalogue objects stay on the window's
// thread, and the server reads the files through the same locks as any
// other instance. One per window program; stopped when the program ends.
#include <QObject>
#include <QProcess>
#include <QString>

class WebServeProcess : public QObject {
    Q_OBJECT
public:
    static WebServeProcess& Instance();
    ~WebServeProcess() override;

    bool Running() const;
    // The address with the key, once the server printed it; empty before.
    const QString& Address() const { return address_; }
    void Start();
    void Stop();

    // The command-line tool: $CINARO_CLI, else beside this program, in the
    // installed bin/ or in the build tree.
    static QString CliProgram();

signals:
    void Started(const QString& address);
    void Failed(const QString& message);
    void Stopped();

private:
    WebServeProcess();
    QProcess* process_ = nullptr;
    QString address_;
    QString errors_;
};
