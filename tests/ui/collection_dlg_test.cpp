// Moving in a collection from the window: the Import menu, the preview
// dialog, the take-over with its progress and the closing summary.
#include <QAbstractButton>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "catalogue/film.h"
#include "platform/codepage.h"
#include "resources/dialogs/collection.h"
#include "tests/support/collection_fixtures.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/collection_dlg.h"
#include "framework/command_router.h"

namespace {

// Copies each stored record as the walk visits it.
std::vector<CFilm> StoredFilms() {
    std::vector<CFilm> films;
    CFilm f;
    while (f.Next()) films.push_back(f);
    return films;
}

// Box texts are in Windows-1252, so the UTF-8 expectation is converted before the search. Any
// recorded box counts, not only the last.
bool ShowedBox(const RecordingPort& port, const std::string& utf8) {
    for (const auto& b : port.boxes)
        if (b.text.find(Utf8ToCp1252(utf8)) != std::string::npos) return true;
    return false;
}

class CollectionDlgTest : public MainWindowTest {
protected:
    // Runs "Sammlung übernehmen..." from the options view; `drive` runs inside the preview.
    bool RunFromOptions(std::function<void(CSammlungDlg*)> drive) {
        // Execute runs the preview as a modal dialog and returns only once the dialog closes. The
        // timer fires inside that modal loop and polls every 5 ms for the open CSammlungDlg. drive
        // must close the dialog, or Execute never returns.
        EXPECT_TRUE(Frame().ShowView(kViewOptions, -1));
        bool opened = false;
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, drive, &opened] {
            if (auto* dlg = qobject_cast<CSammlungDlg*>(QApplication::activeModalWidget())) {
                // Stopped before drive runs, so clicks that spin the event loop cannot start drive
                // a second time.
                timer->stop();
                opened = true;
                drive(dlg);
            }
        });
        timer->start();
        Frame().Router().Execute(cmd::ImportCollection);
        // The timer is deleted here while `opened` is still alive. If the file cannot be read, no
        // preview opens, drive never runs and false is returned.
        delete timer;
        return opened;
    }
};

}  // namespace

TEST_F(CollectionDlgTest, TheImportMenuOffersIt) {
    ASSERT_TRUE(Frame().ShowView(kViewOptions, -1));
    QStringList items;
    for (QAction* a : Frame().menuBar()->actions())
        if (a->text() == "&Import")
            for (QAction* item : a->menu()->actions()) items << item->text();
    // Exactly these two items, in this order.
    EXPECT_EQ(items, (QStringList{"Daten &importieren", QString::fromUtf8("&Sammlung übernehmen...")}));
}

TEST_F(CollectionDlgTest, PreviewsThenTakesOverWithProgressAndASummary) {
    const auto path = folder.Path() / "filme.gcs";
    TempProgramFolder::WriteFile(path, collection_fixture::kGcstar);
    port.chosenFiles.push_back(path.string());
    const bool opened = RunFromOptions([](CSammlungDlg* dlg) {
        auto* rows = dlg->Item<QTreeWidget>(CollectionDlg::Films);
        ASSERT_EQ(rows->topLevelItemCount(), 1);
        QTreeWidgetItem* row = rows->topLevelItem(0);
        EXPECT_EQ(row->text(0), "Das Boot");
        EXPECT_EQ(row->text(1), "1981");
        EXPECT_EQ(row->text(2), "Wolfgang Petersen");
        EXPECT_EQ(row->text(3), "Drama, Kriegsfilm");
        // Column 4 is not checked.
        EXPECT_EQ(row->text(5), "12");
        EXPECT_EQ(row->text(6), "4 Stern(e)");
        EXPECT_EQ(row->text(7), QString::fromUtf8("Karl Müller"));
        EXPECT_TRUE(dlg->GetDlgItemText(CollectionDlg::Source).startsWith("Datei: filme.gcs (GCstar)"));
        const QString counts = dlg->GetDlgItemText(CollectionDlg::Counts);
        EXPECT_TRUE(counts.contains(QString::fromUtf8("1 Filme würden übernommen"))) << counts.toStdString();
        EXPECT_TRUE(counts.contains("Bilder fehlen: 1")) << counts.toStdString();
        EXPECT_TRUE(StoredFilms().empty());  // the preview writes nothing
        QTest::mouseClick(dlg->GetDlgItem(CollectionDlg::TakeOver), Qt::LeftButton);
    });
    EXPECT_TRUE(opened);
    // The file chooser's filter offered both the GCstar and the Tellico extensions.
    EXPECT_NE(port.lastFilter.find("*.gcs"), std::string::npos);
    EXPECT_NE(port.lastFilter.find("*.tc"), std::string::npos);
    const std::vector<CFilm> films = StoredFilms();
    ASSERT_EQ(films.size(), 1u);
    // The stored name is in Windows-1252.
    EXPECT_EQ(films[0].GetName(), Utf8ToCp1252("Karl Müller"));
    EXPECT_GE(port.progressBegins, 1);
    // Each progress begin has its end, and the total is 1 for the one film.
    EXPECT_EQ(port.progressEnds, port.progressBegins);
    EXPECT_EQ(port.progressTotal, 1);
    // The take-over's steps (later walks of the film file may add their own).
    ASSERT_FALSE(port.progressSteps.empty());
    EXPECT_EQ(port.progressSteps.front(), 1);
    EXPECT_TRUE(ShowedBox(port, "1 Filme wurden übernommen, 0 als Duplikat übersprungen.")) << port.LastText();
}

TEST_F(CollectionDlgTest, DuplicatesAreSkippedUnlessTheBoxIsTicked) {
    const auto path = folder.Path() / "filme.csv";
    TempProgramFolder::WriteFile(path, collection_fixture::kCsv);
    port.chosenFiles.push_back(path.string());
    // accept() takes the film over, so the second run finds it already stored.
    EXPECT_TRUE(RunFromOptions([](CSammlungDlg* dlg) { dlg->accept(); }));
    port.chosenFiles.push_back(path.string());
    EXPECT_TRUE(RunFromOptions([](CSammlungDlg* dlg) {
        EXPECT_TRUE(dlg->GetDlgItemText(CollectionDlg::Counts).contains(QString::fromUtf8("übersprungen, schon da: 1")));
        QTest::mouseClick(dlg->GetDlgItem(CollectionDlg::TakeOver), Qt::LeftButton);
    }));
    EXPECT_TRUE(ShowedBox(port, "0 Filme wurden übernommen, 1 als Duplikat übersprungen."));
    port.chosenFiles.push_back(path.string());
    // Ticking KeepDuplicates stores the same film again: 2 films in all.
    EXPECT_TRUE(RunFromOptions([](CSammlungDlg* dlg) {
        dlg->Item<QAbstractButton>(CollectionDlg::KeepDuplicates)->setChecked(true);
        QTest::mouseClick(dlg->GetDlgItem(CollectionDlg::TakeOver), Qt::LeftButton);
    }));
    EXPECT_EQ(StoredFilms().size(), 2u);
}

TEST_F(CollectionDlgTest, AnUnreadableFileIsExplainedAndNothingIsStored) {
    const auto path = folder.Path() / "kaputt.xml";
    // Cutting the Tellico XML after 400 characters leaves it invalid, so the preview never opens.
    TempProgramFolder::WriteFile(path, collection_fixture::kTellicoXml.substr(0, 400));
    port.chosenFiles.push_back(path.string());
    EXPECT_FALSE(RunFromOptions([](CSammlungDlg* dlg) { dlg->reject(); }));
    EXPECT_TRUE(ShowedBox(port, "Sammlung nicht lesbar")) << port.LastText();
    EXPECT_TRUE(ShowedBox(port, "ist kein gültiges XML")) << port.LastText();
    EXPECT_TRUE(StoredFilms().empty());
}
