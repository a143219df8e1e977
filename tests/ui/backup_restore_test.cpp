// "Daten sichern" and "Daten wiederherstellen" from the menu, end to end.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>

#include "catalogue/film.h"
#include "exchange/restore_safety.h"
#include "tests/ui/main_window_fixture.h"
#include "framework/command_router.h"

namespace {

// Titles in the order CFilm::Next returns them, so the comparisons below fix that order too.
std::vector<std::string> FilmTitles() {
    std::vector<std::string> titles;
    CFilm f;
    while (f.Next()) titles.push_back(f.GetTitel());
    return titles;
}

// A failing ASSERT inside a void helper ends only the helper, not the calling test.
void AddFilm(const std::string& title) {
    CFilm f;
    f.SetTitel(title);
    ASSERT_TRUE(f.Append());
}

// The menu item of the current menu bar with that text.
QAction* MenuItem(QMainWindow& w, const QString& text) {
    // Searches only the direct items of each top-level menu; the first item whose text, ampersand
    // included, matches wins.
    for (QAction* top : w.menuBar()->actions())
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == text) return a;
    return nullptr;
}

using BackupRestoreTest = MainWindowTest;

TEST_F(BackupRestoreTest, BackupThenRestoreFromTheMenuEndsTheProgramWithTheSavedFilms) {
    AddFilm("Nebelwald");
    AddFilm("Kaltfront");
    CMainFrame& frame = Frame();
    // Shows the options view and refreshes the router at once, so the enabled state of the menu
    // items is current before isEnabled is checked.
    ASSERT_TRUE(frame.ShowView(kViewOptions, -1));
    frame.Router().UpdateNow();
    const std::string backup = (folder.Path() / "sicherung.bkp").string();

    // Queued answer for the file chooser that the backup command opens.
    port.chosenFiles.push_back(backup);
    QAction* save = MenuItem(frame, "Daten &sichern");
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_EQ(port.lastSuggestedName, "cinaro.bkp");
    ASSERT_FALSE(port.boxes.empty());
    EXPECT_NE(port.LastText().find("Daten gesichert"), std::string::npos);
    EXPECT_NE(port.LastText().find(backup), std::string::npos);
    EXPECT_EQ(port.boxes.back().style, 0x40u);
    ASSERT_TRUE(std::filesystem::exists(backup));

    // A film added after the backup must be gone once the backup is restored.
    AddFilm("Nach der Sicherung");
    ASSERT_EQ(FilmTitles().size(), 3u);

    port.chosenFiles.push_back(backup);
    port.answers.push_back(IDOK);  // question 242
    MenuItem(frame, "Daten &wiederherstellen")->trigger();
    ASSERT_GE(port.boxes.size(), 3u);
    // The second-to-last box holds the question and the last one the success message.
    EXPECT_NE(port.boxes[port.boxes.size() - 2].text.find("Daten wiederherstellen"), std::string::npos);
    EXPECT_NE(port.LastText().find("erfolgreich restauriert"), std::string::npos);
    EXPECT_TRUE(frame.Restored());
    EXPECT_FALSE(frame.isVisible()) << "the program ends after a restore";
    EXPECT_TRUE(std::filesystem::exists(RestoreSafetyPath(folder.Path().string())));

    // The next start reads the restored data.
    this->frame.reset();
    EXPECT_EQ(FilmTitles(), (std::vector<std::string>{"Nebelwald", "Kaltfront"}));
}

TEST_F(BackupRestoreTest, FailuresAreReportedAndTheProgramGoesOn) {
    AddFilm("Nebelwald");
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewOptions, -1));

    // A folder that does not exist makes the backup fail.
    port.chosenFiles.push_back((folder.Path() / "fehlt" / "x.bkp").string());
    frame.Router().Execute(cmd::Backup);
    EXPECT_NE(port.LastText().find("Fehler beim Sichern"), std::string::npos);

    const std::string notBackup = (folder.Path() / "text.bkp").string();
    // A file with the .bkp name whose content is plain text.
    TempProgramFolder::WriteFile(notBackup, "kein Backup");
    port.chosenFiles.push_back(notBackup);
    frame.Router().Execute(cmd::Restore);
    EXPECT_NE(port.LastText().find("Keine Sicherungsdatei"), std::string::npos);
    EXPECT_FALSE(frame.Restored());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(FilmTitles().size(), 1u);
}

}  // namespace
