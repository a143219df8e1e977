// "Im Heimnetz zeigen": the window starts the real cinaro-cli serve, shows its
// address and QR code, renews the key and stops it again.
#include <gtest/gtest.h>

#include <QLabel>
#include <QUrl>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <httplib.h>

#include "app/global_daten.h"
#include "catalogue/film.h"
#include "resources/commands.h"
#include "resources/dialogs/options.h"
#include "tests/support/temp_program_folder.h"
#include "ui/option_dlg.h"
#include "ui/web_serve_process.h"
#include "ui/web_share_dlg.h"

namespace {

// The page behind an address printed by the server, asked on loopback.
int StatusOf(const QString& address) {
    const QUrl url(address);
    httplib::Client client("127.0.0.1", url.port());
    client.set_read_timeout(10);
    auto r = client.Get((url.path() + "?" + url.query()).toStdString().c_str());
    // -1 when no answer came at all, for instance once the server has stopped.
    return r ? r->status : -1;
}

TEST(WebShareDialog, StartsShowsTheCodeRenewsTheKeyAndStops) {
    TempProgramFolder folder;
    CFilm film;
    film.SetTitel("Nebelwald");
    ASSERT_TRUE(film.Append());
    CGlobalDaten().WriteInt("WebPort", 0);  // any free port
    // Points the dialog at the tool built with the tests instead of one found elsewhere.
    qputenv("CINARO_CLI", CINARO_CLI_BINARY);

    CHeimnetzDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* startStop = dlg.Item<QPushButton>(WebShareDlg::StartStop);
    ASSERT_NE(startStop, nullptr);
    EXPECT_EQ(startStop->text(), "&Starten");
    WebServeProcess& server = WebServeProcess::Instance();
    QSignalSpy started(&server, &WebServeProcess::Started);
    QTest::mouseClick(startStop, Qt::LeftButton);
    // Started may already have fired before wait() is reached, so the count is checked first;
    // otherwise it waits up to 15 s.
    ASSERT_TRUE(started.count() > 0 || started.wait(15000));
    const QString address = dlg.GetDlgItemText(WebShareDlg::Address);
    EXPECT_TRUE(address.startsWith("http://")) << address.toStdString();
    const std::string key = CGlobalDaten().GetString("WebKey", "");
    // The address ends in the WebKey stored in the settings, so the key is kept there while the
    // server runs.
    EXPECT_TRUE(address.endsWith(QString::fromStdString("?key=" + key)));
    EXPECT_EQ(startStop->text(), "&Beenden");
    auto* code = dlg.Item<QLabel>(WebShareDlg::Code);
    ASSERT_NE(code, nullptr);
    EXPECT_FALSE(code->pixmap().isNull());
    EXPECT_EQ(StatusOf(address), 200);

    // A new key: the old address is refused, the new one shown and served.
    started.clear();
    QTest::mouseClick(dlg.Item<QPushButton>(WebShareDlg::NewKey), Qt::LeftButton);
    ASSERT_TRUE(started.count() > 0 || started.wait(15000));
    const QString renewed = dlg.GetDlgItemText(WebShareDlg::Address);
    EXPECT_NE(renewed, address);
    EXPECT_NE(CGlobalDaten().GetString("WebKey", ""), key);
    EXPECT_EQ(StatusOf(renewed), 200);
    QString oldKeyOnNewPort = renewed.left(renewed.indexOf("?key=")) + address.mid(address.indexOf("?key="));
    EXPECT_EQ(StatusOf(oldKeyOnNewPort), 401);

    QSignalSpy stopped(&server, &WebServeProcess::Stopped);
    QTest::mouseClick(startStop, Qt::LeftButton);
    ASSERT_TRUE(stopped.count() > 0 || stopped.wait(5000));
    EXPECT_FALSE(server.Running());
    // -1 because nothing listens on that port any more.
    EXPECT_EQ(StatusOf(renewed), -1);
    EXPECT_TRUE(dlg.GetDlgItemText(WebShareDlg::Address).isEmpty());
    EXPECT_EQ(startStop->text(), "&Starten");
}

TEST(WebShareDialog, AMissingToolIsSaid) {
    TempProgramFolder folder;
    // A path that does not exist, so starting must fail and the dialog must say so.
    qputenv("CINARO_CLI", "/nicht/vorhanden/cinaro-cli");
    CHeimnetzDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.Item<QPushButton>(WebShareDlg::StartStop), Qt::LeftButton);
    // Polls for up to 5 s, since the failure is reported after the start attempt.
    QTRY_VERIFY_WITH_TIMEOUT(dlg.GetDlgItemText(WebShareDlg::State).contains("cinaro-cli"), 5000);
    EXPECT_FALSE(WebServeProcess::Instance().Running());
}

}  // namespace
