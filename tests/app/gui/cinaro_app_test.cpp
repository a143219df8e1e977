/*
 * Starts the application in-process and checks what InitInstance sets up: the stored colour
 * scheme, the dialog font substitution, German Qt texts and command icons. It then checks that
 * ExitInstance removes the translation but leaves the host's QApplication. A second test leaves
 * the traces of an interrupted restore and checks that start-up settles them and holds the folder
 * lock.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFont>

#include <filesystem>

#include "app/control_tables.h"
#include "app/folder_session.h"
#include "app/restore_journal.h"
#include "platform/folder_lock.h"
#include "controls/palette.h"
#include "tests/support/temp_program_folder.h"
#include "ui/cinaro_app.h"
#include "ui/main_frame.h"

namespace {

// Resets the palette before applying, so each scheme's colour is read from the same start.
QColor SchemeColour(int scheme, int entry) {
    ResetPalette();
    ApplyColorScheme(scheme);
    return GetColor(entry);
}

TEST(AppGuiStart, AppliesTheStoredSchemeFontsAndGermanQtTexts) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Data("cinaro.ini"), "[GLOBAL]\r\nFarbe=2\r\n");
    const QColor scheme0 = SchemeColour(0, pal::DialogBackground);
    const QColor scheme2 = SchemeColour(2, pal::DialogBackground);
    // The two schemes must differ, or the later check could not show that scheme 2 was applied.
    ASSERT_NE(scheme0, scheme2);
    ResetPalette();
    ResetControlTables();
    // The substitution, font and English text get known values first, so the checks after start-up
    // show what InitInstance changed.
    QFont::removeSubstitutions("MS Shell Dlg");
    QApplication::setFont(QFont("DejaVu Sans", 11));
    const QString english = QCoreApplication::translate("QFileDialog", "Look in:");

    char name[] = "cinaro-program";
    char* argv[] = {name, nullptr};
    int argc = 1;
    CCinaroApp app(argc, argv);
    const bool running = app.InitInstance();

    EXPECT_TRUE(running);  // the main window is up
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.MainFrame()->windowTitle(), "Cinaro");  // the film list adds no child title
    EXPECT_EQ(app.ColorScheme(), 2);
    EXPECT_EQ(GetColor(pal::DialogBackground), scheme2);
    EXPECT_EQ(QFont::substitute("MS Shell Dlg").toLower(), "liberation sans");
    EXPECT_EQ(QApplication::font().family(), "Liberation Sans");
    EXPECT_EQ(QApplication::font().pointSize(), 8);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8("Suchen in:"));
    EXPECT_EQ(CommandIcon(32778), 63);

    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_NE(QCoreApplication::instance(), nullptr);  // the host's application stays
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), english);
    ResetPalette();
    ResetControlTables();
}

TEST(AppGuiStart, SettlesAKilledRestoreAndHoldsTheFolder) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Pictures("alt.jpg"), "alt");
    // What a restore killed among its moves leaves: a journal and one staged file (a
    // picture: the film list the window opens on reads film.dat itself).
    std::filesystem::create_directory(folder.Path() / kStagingFolderName);
    // The journal maps staged file "0" to bilder/alt.jpg, so settling the restore moves "neu" over
    // the old picture.
    TempProgramFolder::WriteFile(folder.Path() / kStagingFolderName / "0", "neu");
    ASSERT_TRUE(WriteRestoreJournal(folder.Path().string(), {{"0", "bilder/alt.jpg"}}, nullptr));

    char name[] = "cinaro-program";
    char* argv[] = {name, nullptr};
    int argc = 1;
    CCinaroApp app(argc, argv);
    // Start-up output on stderr is captured and dropped.
    testing::internal::CaptureStderr();
    app.InitInstance();
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures("alt.jpg")), "neu");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / kStagingFolderName));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / kRestoreJournalName));
    // The running program keeps a restore of another instance out.
    FolderLock other;
    ASSERT_TRUE(other.Open(FolderLockPath(folder.Path().string())));
    // Exclusive fails while shared succeeds, so the running program holds the folder shared.
    EXPECT_FALSE(other.TryExclusive());
    EXPECT_TRUE(other.TryShared());
    app.ExitInstance();
    ResetPalette();
    ResetControlTables();
}

}  // namespace
