// "Im Heimnetz zeigen" while the real cinaro-cli serves the gallery's program folder.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>

#include "app/folders.h"
#include "app/global_daten.h"
#include "resources/dialogs/options.h"
#include "tools/gallery/gallery.h"
#include "ui/web_serve_process.h"
#include "ui/web_share_dlg.h"

GALLERY_PAGE("web_share") {
    QTemporaryDir dir;
    std::filesystem::current_path(dir.path().toStdString());
    std::filesystem::create_directories(DataPath(""));
    CGlobalDaten().WriteInt("WebPort", 0);
    // The environment variable is set before the dialog and the server process are created.
    qputenv("CINARO_CLI", CINARO_CLI_BINARY);
    CHeimnetzDlg dlg;
    dlg.show();
    gallery::Save(dlg, "web_share_stopped.png");
    WebServeProcess& server = WebServeProcess::Instance();
    server.Start();
    QElapsedTimer timer;
    timer.start();
    // Polls events every 20 ms for up to 15 s until the server reports an address. If there is
    // still no address, the page fails.
    while (server.Address().isEmpty() && timer.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (server.Address().isEmpty()) return gallery::Fail("cinaro-cli serve did not start");
    // One more event pass, so the dialog shows the running state before the grab; the server is
    // stopped afterwards.
    QCoreApplication::processEvents();
    gallery::Save(dlg, "web_share_running.png");
    server.Stop();
}
