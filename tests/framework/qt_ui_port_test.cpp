// The Qt user-interface port: message boxes through the port, file choosers, progress
// rules, and what is handed to the desktop.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "controls/html_ctrl.h"
#include "controls/qt_file_path.h"
#include "framework/message_box.h"
#include "framework/qt_ui_port.h"
#include "platform/codepage.h"

namespace {

// Runs `act` on the first modal widget of type T once it is up.
template <class T>
void WhenShown(std::function<void(T*)> act) {
    // The function is held in a shared_ptr so that it can reschedule itself. Its own capture of
    // poll forms a cycle, which is cleared once act has run.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        // Checks the active modal widget every 10 ms and keeps polling for as long as no widget of
        // type T is up.
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(w);
            *poll = nullptr;  // break the cycle
        } else {
            QTimer::singleShot(10, *poll);
        }
    };
    QTimer::singleShot(0, *poll);
}

}  // namespace

// Install routes the free functions NewMessageBox, SystemMessageBox, OpenWithShell and the
// progress calls through this port.
TEST(QtUiPort, MessageBoxesThroughThePort) {
    QtUiPort port;
    port.Install();
    WhenShown<CMyMessageBoxDlg>([](CMyMessageBoxDlg* box) {
        EXPECT_TRUE(box->Markup()->text().contains(QStringLiteral("Löschen")));
        QTest::mouseClick(box->Item<QAbstractButton>(MessageBoxDlg::SecondButton), Qt::LeftButton);
    });
    // The text goes in as code page 1252 bytes, and the box must show it decoded as Löschen. The
    // second button of MB_YESNO gives IDNO.
    EXPECT_EQ(NewMessageBox(Utf8ToCp1252("<strong>Löschen</strong><br>Wirklich?"), MB_YESNO), IDNO);

    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->text(), QStringLiteral("Datei fehlt: ä"));
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Cancel));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // MB_ICONSTOP becomes the Critical icon and MB_DEFBUTTON2 makes Cancel the default; Escape
    // then answers IDCANCEL.
    EXPECT_EQ(SystemMessageBox(Utf8ToCp1252("Datei fehlt: ä"), MB_OKCANCEL | MB_ICONSTOP | MB_DEFBUTTON2), IDCANCEL);

    WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(SystemMessageBox("Weiter?", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
}

// In the cases shown, each description|pattern pair becomes one filter. A description is followed
// by its patterns in parentheses unless it already ends with exactly them, ";" becomes a space,
// "*.*" becomes "*", filters are joined by ";;", and trailing bars are dropped.
TEST(QtUiPort, FilterConversion) {
    const std::pair<const char*, const char*> cases[] = {
        {"Textdateien (*.txt)|*.txt|", "Textdateien (*.txt)"},
        {"Backup-Datei (*.bkp)|*.bkp||", "Backup-Datei (*.bkp)"},
        {"CSV|*.csv|Alle Dateien (*.*)|*.*|", "CSV (*.csv);;Alle Dateien (*)"},
        {"Bilder|*.jpg;*.jpeg||", "Bilder (*.jpg *.jpeg)"},
        {"JPG-Dateien (*.jpg;*.JPG)|*.jpg;*.JPG||", "JPG-Dateien (*.jpg *.JPG)"},
        {"Filme (Sammlung)|*.csv||", "Filme (Sammlung) (*.csv)"},
        {"", ""},
    };
    for (const auto& [windows, qt] : cases) EXPECT_EQ(QtFileFilter(windows), qt) << windows;
}

// The chooser opens in the given directory. A name chosen without an extension gets the default
// one, and the process's current directory is put back even after the chooser has changed it.
TEST(QtUiPort, SaveChooserAppendsExtensionAndKeepsCurrentDirectory) {
    QTemporaryDir start;
    const QString before = QDir::currentPath();
    QtUiPort port;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(start.path()).canonicalPath());
        EXPECT_EQ(dialog->nameFilters(), QStringList{"CSV (*.csv)"});
        QDir::setCurrent(start.path());  // as if the chooser had moved the process
        dialog->selectFile(start.path() + "/liste");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    FilePath path("filme.csv"), name;
    ASSERT_TRUE(port.ChooseSaveFile("CSV|*.csv|", FilePath(start.path().toStdString()), "csv", path, name));
    EXPECT_EQ(path.Native(), (start.path() + "/liste.csv").toStdString());
    EXPECT_EQ(name.Native(), "liste.csv");
    EXPECT_EQ(QDir::currentPath(), before);

    WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    FilePath openPath, openName;
    // A rejected chooser returns false and leaves the output path empty.
    EXPECT_FALSE(port.ChooseOpenFile("Text|*.txt|", FilePath(start.path().toStdString()), openPath, openName));
    EXPECT_TRUE(openPath.Empty());
}

TEST(QtUiPort, ProgressRules) {
    QtUiPort port;
    // Without a progress sink, ProgressBegin refuses.
    EXPECT_FALSE(port.ProgressBegin(100, false));  // no status bar yet
    std::vector<int> positions;
    int begins = 0, ends = 0;
    port.SetProgressSink({[&](bool) { return ++begins, true; }, [&](int p) { positions.push_back(p); },
                          [&] { ++ends; }});
    ASSERT_TRUE(port.ProgressBegin(200, true));
    EXPECT_FALSE(port.ProgressBegin(10, true));  // one display at a time
    // With a total of 200, the steps 5, 10, 11, 19, 20, 100 and 200 give 0, 1, 1, 1, 2, 10 and 20.
    // The repeated 1s are not passed on.
    for (int done : {5, 10, 11, 19, 20, 100, 200}) port.ProgressStep(done);
    // done * 100 / total / 5, set only when it changes.
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 10, 20}));
    port.ProgressEnd();
    // The refused second begin never reached the sink, so it saw one begin and one end.
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    positions.clear();
    ASSERT_TRUE(port.ProgressBegin(0, false));
    port.ProgressStep(5);  // a total of 0 shows nothing beyond the empty bar
    EXPECT_EQ(positions, (std::vector<int>{0}));
    port.ProgressEnd();
}

TEST(QtUiPort, DesktopOpensAreLimitedToSafeAddresses) {
    struct Case {
        const char* input;
        const char* url;  // "" = refused
    } cases[] = {
        {"http://www.example.de/film?id=3", "http://www.example.de/film?id=3"},
        {"https://example.de", "https://example.de"},
        {"www.example.de ", "http://www.example.de"},
        {"/tmp/handbuch/index.htm", "file:///tmp/handbuch/index.htm"},
        {"javascript:alert(1)", ""},
        {"smb://server/share", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShellUrlFor(c.input).toString(), c.url) << c.input;
    EXPECT_EQ(MailUrlFor("max@example.de").toString(), "mailto:max@example.de");
    // MailUrlFor drops everything from the "?" on, and an address with nothing before it gives an
    // empty URL.
    EXPECT_EQ(MailUrlFor("max@example.de?attach=/etc/passwd").toString(), "mailto:max@example.de");
    EXPECT_TRUE(MailUrlFor("?attach=x").isEmpty());

    QtUiPort port;
    std::vector<QUrl> opened;
    // The opener replaces the desktop call, so the refused javascript address never reaches it and
    // only two URLs are recorded.
    port.SetUrlOpener([&](const QUrl& u) { return opened.push_back(u), true; });
    port.Install();
    OpenWithShell("www.example.de");
    OpenWithShell("javascript:alert(1)");
    SendMailTo("info@example.de");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].toString(), "http://www.example.de");
    EXPECT_EQ(opened[1].toString(), "mailto:info@example.de");

    // A file of the program folder goes by its own bytes, not read as code page text.
    const FilePath manual("/home/J\xc3\xb6rg \xc4\x8d/cinaro/handbuch/index.htm");
    // The path's bytes are UTF-8, and both the opened local file and ToQtPath must carry them
    // through unchanged.
    EXPECT_TRUE(OpenFileWithShell(manual));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(FromQtPath(opened[2].toLocalFile()), manual);
    EXPECT_EQ(ToQtPath(manual), QString::fromUtf8("/home/Jörg č/cinaro/handbuch/index.htm"));
}

// The worker calls the free functions; the port has to run the box and the sink on the
// application's thread while the main thread pumps events.
TEST(QtUiPort, CallsFromAWorkerRunOnTheUserInterfaceThread) {
    QtUiPort port;
    port.Install();
    std::vector<int> positions;
    QThread* stepThread = nullptr;
    port.SetProgressSink({[](bool) { return true; },
                          [&](int p) {
                              positions.push_back(p);
                              stepThread = QThread::currentThread();
                          },
                          [] {}});
    WhenShown<CMyMessageBoxDlg>([](CMyMessageBoxDlg* box) {
        QTest::mouseClick(box->Item<QAbstractButton>(MessageBoxDlg::SecondButton), Qt::LeftButton);
    });
    std::atomic<int> answer{0};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        // The second button of MB_OKCANCEL is Cancel, so the click gives IDCANCEL.
        answer = NewMessageBox("<strong>Import</strong><br>Weiter?", MB_OKCANCEL);
        if (ProgressBegin(10, false)) {
            ProgressStep(10);
            ProgressEnd();
        }
        finished = true;
    });
    // The main thread waits up to 500 x 10 ms and pumps the event loop meanwhile, which lets the
    // calls from the worker run.
    for (int i = 0; i < 500 && !finished; ++i) QTest::qWait(10);
    worker.join();
    EXPECT_EQ(answer, IDCANCEL);
    // With a total of 10, a step of 10 gives 10 * 100 / 10 / 5 = 20, after the 0 of the empty bar.
    EXPECT_EQ(positions, (std::vector<int>{0, 20}));
    EXPECT_EQ(stepThread, QApplication::instance()->thread());
}
