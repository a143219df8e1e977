// The cover files of the picture folder on real files: the name rule, the listing,
// copying in, replacing, deleting, every failure told to the user, and a copy
// killed half-way that leaves the old picture and nothing a backup would take.
#include "catalogue/cover_store.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/folders.h"
#include "platform/codepage.h"
#include "platform/vanishing_file.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the decoding the dialog does: a picture here begins with the JPEG start mark.
bool StartsAsJpeg(const std::string& bytes) { return bytes.rfind("\xFF\xD8", 0) == 0; }

std::string Picture(char fill, size_t size = 300) { return "\xFF\xD8" + std::string(size, fill); }

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

class CoverStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(outside);
        TempProgramFolder::WriteFile(folder.Pictures("dvd1.jpg"), Picture('a'));
    }
    TempProgramFolder folder;
    RecordingPort port;
    fs::path outside = folder.Path() / "woanders";
};

TEST(CoverNames, LongNamesAreCutTo120CharactersAndJpg) {
    EXPECT_EQ(CoverTargetName("kurz.jpg"), "kurz.jpg");
    EXPECT_EQ(CoverTargetName(std::string(124, 'a') + ".jpg"), std::string(124, 'a') + ".jpg");  // 128
    EXPECT_EQ(CoverTargetName(std::string(126, 'a') + ".jpg"), std::string(120, 'a') + ".jpg");  // 130
}

TEST_F(CoverStoreTest, ListsTheJpgFilesOfEitherCaseAndNothingElse) {
    TempProgramFolder::WriteFile(folder.Pictures("Cover.JPG"), Picture('b'));
    TempProgramFolder::WriteFile(folder.Pictures("notiz.txt"), "x");
    TempProgramFolder::WriteFile(folder.Pictures(".cinaro-tmp-abcdefghij.jpg"), Picture('c'));
    fs::create_directory(folder.Pictures("ordner.jpg"));
    std::vector<std::string> names = CoverFileNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Cover.JPG", "dvd1.jpg"}));
}

TEST_F(CoverStoreTest, CopiesInUnderTheCoverNameAndReplacesAFileOfThatName) {
    const std::string longName = std::string(126, 'n') + ".jpg";
    TempProgramFolder::WriteFile(outside / longName, Picture('l'));
    TempProgramFolder::WriteFile(outside / "dvd1.jpg", Picture('z', 5000));
    const std::set<std::string> before = Entries(folder.Pictures(""));

    CoverAdded added = AddCoverFile(FilePath((outside / longName).string()), StartsAsJpeg);
    EXPECT_TRUE(added.ok && added.copied);
    EXPECT_EQ(added.name, std::string(120, 'n') + ".jpg");
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures(added.name)), Picture('l'));

    added = AddCoverFile(FilePath((outside / "dvd1.jpg").string()), StartsAsJpeg);
    EXPECT_TRUE(added.ok && added.copied);
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures("dvd1.jpg")), Picture('z', 5000));

    // The file in the picture folder itself: taken as it is, not read or written.
    added = AddCoverFile(FilePath(PicturePath("dvd1.jpg")), [](const std::string&) {
        ADD_FAILURE() << "a file already in place is not read";
        return false;
    });
    EXPECT_TRUE(added.ok);
    EXPECT_FALSE(added.copied);
    EXPECT_EQ(added.name, "dvd1.jpg");

    // A folder and a name with letters inside and outside Windows-1252 keep their bytes.
    fs::create_directories(outside / "J\xc3\xb6rg");
    TempProgramFolder::WriteFile(outside / "J\xc3\xb6rg" / "\xc4\x8d\x61pek.jpg", Picture('c'));
    added = AddCoverFile(FilePath((outside / "J\xc3\xb6rg" / "\xc4\x8d\x61pek.jpg").string()), StartsAsJpeg);
    EXPECT_TRUE(added.ok && added.copied);
    EXPECT_EQ(added.name, "\xc4\x8d\x61pek.jpg");
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures("\xc4\x8d\x61pek.jpg")), Picture('c'));

    std::set<std::string> expected = before;
    expected.insert(std::string(120, 'n') + ".jpg");
    expected.insert("\xc4\x8d\x61pek.jpg");
    EXPECT_EQ(Entries(folder.Pictures("")), expected);  // no temporary left beside them
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(CoverStoreTest, DeletesAFileAndTakesOneGoneAlreadyAsDeleted) {
    ASSERT_TRUE(DeleteCoverFile("dvd1.jpg"));
    EXPECT_FALSE(fs::exists(folder.Pictures("dvd1.jpg")));
    EXPECT_TRUE(DeleteCoverFile("dvd1.jpg"));  // another program deleted it first
    EXPECT_TRUE(port.boxes.empty());
}

// Each failure leaves the picture folder as it was and says what went wrong, in German.
TEST_F(CoverStoreTest, FailuresAreReportedAndChangeNothing) {
    TempProgramFolder::WriteFile(outside / "seite.jpg", "<html>Nicht gefunden</html>");
    TempProgramFolder::WriteFile(outside / "ordner.jpg", Picture('o'));
    TempProgramFolder::WriteFile(folder.Path() / "film.jpg", "keep me");
    fs::create_directory(folder.Pictures("ordner.jpg"));  // a folder where the copy should go
    TempProgramFolder::WriteFile(folder.Pictures("ordner.jpg") / "x", "x");
    const struct {
        const char* what;
        std::function<bool()> act;
        const char* message;  // UTF-8
    } cases[] = {
        {"source missing", [&] { return AddCoverFile(FilePath((outside / "fehlt.jpg").string()), StartsAsJpeg).ok; },
         "konnte nicht gelesen werden (Datei nicht gefunden)"},
        {"no picture", [&] { return AddCoverFile(FilePath((outside / "seite.jpg").string()), StartsAsJpeg).ok; },
         "keine lesbare Bilddatei"},
        {"target cannot be replaced",
         [&] { return AddCoverFile(FilePath((outside / "ordner.jpg").string()), StartsAsJpeg).ok; },
         "\"ordner.jpg\" konnte nicht im Bilderordner gespeichert werden"},
        {"delete a folder", [&] { return DeleteCoverFile("ordner.jpg"); },
         "\"ordner.jpg\" konnte nicht gelöscht werden"},
        {"delete outside the folder", [&] { return DeleteCoverFile("../film.jpg"); },
         "\"../film.jpg\" konnte nicht gelöscht werden"},
    };
    const std::set<std::string> before = Entries(folder.Pictures(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        port.boxes.clear();
        EXPECT_FALSE(c.act());
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_FALSE(port.boxes[0].system);
        EXPECT_NE(port.boxes[0].text.find(Utf8ToCp1252(c.message)), std::string::npos) << port.boxes[0].text;
        EXPECT_EQ(Entries(folder.Pictures("")), before);
    }
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Path() / "film.jpg"), "keep me");

    // Without a picture folder nothing can be stored; the program never creates it.
    fs::remove_all(folder.Pictures(""));
    port.boxes.clear();
    EXPECT_FALSE(AddCoverFile(FilePath((outside / "ordner.jpg").string()), StartsAsJpeg).ok);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.LastText().find("(Datei nicht gefunden)"), std::string::npos) << port.LastText();
    EXPECT_FALSE(fs::exists(folder.Pictures("")));
}

// A copy whose process dies in the middle of writing: the file size limit stops the
// write half-way with SIGXFSZ, which kills the process as a crash would.
TEST_F(CoverStoreTest, AKilledCopyLeavesTheOldPictureAndNothingABackupWouldTake) {
    const std::string large = Picture('k', 200000);
    TempProgramFolder::WriteFile(outside / "dvd1.jpg", large);
    const std::set<std::string> before = Entries(folder.Pictures(""));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{65536, 65536};
        signal(SIGXFSZ, SIG_DFL);
        setrlimit(RLIMIT_FSIZE, &limit);
        AddCoverFile(FilePath((outside / "dvd1.jpg").string()), StartsAsJpeg);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the copy was meant to die half-way";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures("dvd1.jpg")), Picture('a'));
    for (const std::string& name : Entries(folder.Pictures(""))) {
        if (before.count(name)) continue;
        // Only a temporary the backup walk skips may remain (on file systems without unnamed files).
        EXPECT_TRUE(IsTemporaryName(name)) << name;
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
    }
    EXPECT_EQ(CoverFileNames(), std::vector<std::string>{"dvd1.jpg"});
}

}  // namespace
