// The import window over the sample film database: a full run and a stop.
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include "catalogue/film.h"
#include "framework/qt_ui_port.h"
#include "tests/ui/modal_driver.h"
#include "resources/dialogs/import.h"
#include "tests/ui/main_window_fixture.h"
#include "tools/sample_server/sample_server.h"
#include "framework/command_router.h"
#include "ui/import_dlg.h"

namespace {

// Counts the stored films by stepping a fresh CFilm with Next() until it returns false.
int FilmCount() {
    CFilm f;
    int n = 0;
    while (f.Next()) ++n;
    return n;
}

// Returns true when any recorded box contains "Filme importiert", the message shown when an import
// runs to its end.
bool ShowsImportDone(const RecordingPort& port) {
    for (const auto& b : port.boxes)
        if (b.text.find("Filme importiert") != std::string::npos) return true;
    return false;
}

// Builds on MainWindowTest, which supplies the folder, the port and Frame(). SetUp requires
// Start() to return a value above zero and points OnlineDB in cinaro.ini at the sample server's
// base URL.
class ImportDlgTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_GT(server.Start(), 0);
        TempProgramFolder::WriteFile(folder.Data("cinaro.ini"), "[GLOBAL]\r\nOnlineDB=" + server.BaseUrl() + "\r\n");
    }
    // Writes import.csv with a "Nummer,Titel,Jahr" header and one numbered row per title, all from
    // the year 2000. For example, {"A", "B"} gives "1,A,2000" and "2,B,2000". The function returns
    // the file's path.
    std::string WriteList(const std::vector<std::string>& titles) {
        std::string text = "Nummer,Titel,Jahr\r\n";
        int n = 0;
        for (const std::string& t : titles) text += std::to_string(++n) + "," + t + ",2000\r\n";
        const std::string path = (folder.Path() / "import.csv").string();
        TempProgramFolder::WriteFile(path, text);
        return path;
    }
    // Opens the import from the options view; `drive` runs inside the modal dialog.
    void RunFromOptions(std::function<void(CImportDlg*)> drive) {
        // Execute blocks in the dialog's modal loop, so a 5 ms timer looks for an active
        // CImportDlg, stops and frees itself, and runs drive there. opened stays valid because
        // Execute returns only after the dialog closes.
        ASSERT_TRUE(Frame().ShowView(kViewOptions, -1));
        bool opened = false;
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, drive, &opened] {
            if (auto* dlg = qobject_cast<CImportDlg*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                opened = true;
                drive(dlg);
            }
        });
        timer->start();
        Frame().Router().Execute(cmd::ImportData);
        EXPECT_TRUE(opened);
    }
    sample::Server server{sample::SourceDataFolder()};
};

// Start stays disabled until a file is chosen. The file has three columns, so the title box offers
// three entries and preselects index 1, the Titel column. Only the base name is shown.
TEST_F(ImportDlgTest, FileChoiceOffersTextAndCsvAndPicksTheTitleColumn) {
    port.chosenFiles.push_back(WriteList({"Nebelwald"}));
    CImportDlg dlg;
    dlg.show();
    EXPECT_FALSE(dlg.GetDlgItem(ImportDlg::Start)->isEnabled());
    QTest::mouseClick(dlg.GetDlgItem(ImportDlg::ChooseFile), Qt::LeftButton);
    EXPECT_NE(port.lastFilter.find("*.txt"), std::string::npos);
    EXPECT_NE(port.lastFilter.find("*.csv"), std::string::npos);
    EXPECT_EQ(dlg.GetDlgItemText(ImportDlg::FileName), "import.csv");
    auto* column = dlg.Item<QComboBox>(ImportDlg::TitleColumn);
    EXPECT_EQ(column->count(), 3);
    EXPECT_EQ(column->currentIndex(), 1);
    EXPECT_TRUE(column->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(ImportDlg::Start)->isEnabled());
}

// The real chooser opens on text and CSV files together, with no pattern typed in as a name.
TEST_F(ImportDlgTest, TheChooserListsTextAndCsvFilesAtOnce) {
    // Installing QtUiPort makes the real QFileDialog open. The step ignores every other modal
    // widget, waits up to 3000 ms for at least two rows, and records the filters, the name field
    // and the listed files.
    const std::string csv = WriteList({"Nebelwald"});
    TempProgramFolder::WriteFile(folder.Path() / "titel.txt", "Titel\r\nKaltfront\r\n");
    TempProgramFolder::WriteFile(folder.Path() / "cover.jpg", "x");
    CImportDlg dlg;
    dlg.show();
    QtUiPort chooser;
    chooser.Install();
    QStringList listed, filters;
    QString typed = "?";
    ModalDriver driver;
    driver.step = [&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        if (!files) return false;
        filters = files->nameFilters();
        typed = files->findChild<QLineEdit*>("fileNameEdit")->text();
        auto* view = files->findChild<QListView*>("listView");
        WaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 3000);
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            listed << view->model()->index(r, 0, view->rootIndex()).data().toString();
        // Typed as a user would: a full path given to selectFile is not taken while the folder still loads.
        files->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(QString::fromStdString(csv)).fileName());
        // The accept is queued so that it runs from the file dialog's own loop after the step has
        // returned.
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        return true;
    };
    QTest::mouseClick(dlg.GetDlgItem(ImportDlg::ChooseFile), Qt::LeftButton);
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(filters.first(), "Text- und CSV-Dateien (*.txt *.csv)");
    EXPECT_EQ(typed, "");
    EXPECT_TRUE(listed.contains("import.csv")) << listed.join(' ').toStdString();
    EXPECT_TRUE(listed.contains("titel.txt")) << listed.join(' ').toStdString();
    EXPECT_FALSE(listed.contains("cover.jpg"));
    EXPECT_EQ(dlg.GetDlgItemText(ImportDlg::FileName), "import.csv");
}

// Both titles are imported and the success box appears. The progress bar must already be visible
// right after Start.
TEST_F(ImportDlgTest, AFinishedImportEndsWithOkAndTheSuccessMessage) {
    port.chosenFiles.push_back(WriteList({"Nebelwald", "Kaltfront"}));
    RunFromOptions([](CImportDlg* dlg) {
        QTest::mouseClick(dlg->GetDlgItem(ImportDlg::ChooseFile), Qt::LeftButton);
        QTest::mouseClick(dlg->GetDlgItem(ImportDlg::Start), Qt::LeftButton);
        EXPECT_TRUE(dlg->GetDlgItem(ImportDlg::Progress)->isVisible());
    });
    EXPECT_EQ(FilmCount(), 2);
    EXPECT_TRUE(ShowsImportDone(port));
}

// The observer runs on the worker thread. When two titles are done it queues a Cancel click on the
// dialog's thread, then waits for it, so the third title still finishes: three films and no
// success message.
TEST_F(ImportDlgTest, StoppingDuringTheThirdOfTenTitlesLeavesThreeFilmsAndNoSuccessMessage) {
    port.chosenFiles.push_back(WriteList({"Die lange Nacht am Hafen", "Sternenstaub", "Hund & Katze",
                                          "Der stille Fluss", "Grenzgänger", "Die Uhrmacherin", "Nebelwald",
                                          "Das Geheimnis der Glasinsel", "Kaltfront", "Zwischen den Zeilen"}));
    std::atomic<bool> pressed{false};
    RunFromOptions([&pressed](CImportDlg* dlg) {
        QTest::mouseClick(dlg->GetDlgItem(ImportDlg::ChooseFile), Qt::LeftButton);
        // At the start of the third title the user presses "Abbrechen"; the worker
        // waits until the press went through, so the stop falls into that title.
        dlg->SetWorkerObserver([dlg, &pressed](int done, int) {
            if (done != 2) return;
            QMetaObject::invokeMethod(dlg, [dlg, &pressed] {
                QTest::mouseClick(dlg->GetDlgItem(kCancelId), Qt::LeftButton);
                pressed = true;
            }, Qt::QueuedConnection);
            // Waits at most 5000 one-millisecond sleeps, about five seconds, so a lost click
            // cannot hold the worker forever. pressed is atomic because the GUI thread writes it
            // while the worker reads it.
            for (int i = 0; i < 5000 && !pressed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        QTest::mouseClick(dlg->GetDlgItem(ImportDlg::Start), Qt::LeftButton);
        EXPECT_EQ(dlg->Item<QProgressBar>(ImportDlg::Progress)->maximum(), 10);
        EXPECT_EQ(dlg->GetDlgItemText(ImportDlg::Count), "0 von 10");
    });
    EXPECT_TRUE(pressed);
    EXPECT_EQ(FilmCount(), 3);
    EXPECT_FALSE(ShowsImportDone(port));
}

}  // namespace
