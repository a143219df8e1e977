#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "app/folder_session.h"
#include "app/restore_journal.h"
#include "exchange/backup.h"
#include "exchange/backup_text.h"
#include "exchange/restore.h"
#include "exchange/restore_safety.h"
#include "platform/folder_lock.h"
#include "platform/vanishing_file.h"
#include "resources/string_table.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Folder(const TempProgramFolder& tpf) { return tpf.Path().string() + "/"; }

std::string Content(const char* generation, int i) {
    std::string s = std::string(generation) + "-" + std::to_string(i) + "|";
    while (s.size() < 3000) s += s;
    return s;
}

constexpr int kFiles = 120;

void WriteGeneration(const TempProgramFolder& tpf, const char* generation) {
    for (int i = 0; i < kFiles; ++i) {
        fs::path p = i % 2 ? tpf.Data("f" + std::to_string(i)) : tpf.Pictures("dvd" + std::to_string(i) + ".jpg");
        TempProgramFolder::WriteFile(p, Content(generation, i));
    }
}

// "old" or "new" when every file holds that generation, else "mixed".
std::string GenerationOf(const TempProgramFolder& tpf) {
    int olds = 0, news = 0;
    for (int i = 0; i < kFiles; ++i) {
        fs::path p = i % 2 ? tpf.Data("f" + std::to_string(i)) : tpf.Pictures("dvd" + std::to_string(i) + ".jpg");
        std::string bytes = TempProgramFolder::ReadFile(p);
        if (bytes == Content("old", i)) ++olds;
        if (bytes == Content("new", i)) ++news;
    }
    return olds == kFiles ? "old" : news == kFiles ? "new" : "mixed";
}

std::vector<std::string> LeftOvers(const fs::path& root) {
    std::vector<std::string> found;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        std::string name = e.path().filename().string();
        if ((name.rfind(".cinaro", 0) == 0 && name != ".cinaro.lock") || name.find(".tmp") != std::string::npos)
            found.push_back(fs::relative(e.path(), root).string());
    }
    return found;
}

// A backup of the "new" generation beside the folder, which then holds the "old" one.
std::string NewBackupOverOldData(const TempProgramFolder& tpf) {
    WriteGeneration(tpf, "new");
    std::string backup = tpf.Path().string() + "-neu.bkp";
    RecordingPort quiet;
    EXPECT_TRUE(Backup(Folder(tpf), backup, 16));
    WriteGeneration(tpf, "old");
    return backup;
}

// Runs `body` in a child process; returns its pid.
template <typename F>
pid_t Spawn(F body) {
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Another instance: holds the folder shared, as every running program does,
// until it is killed.
pid_t HoldFolder(const std::string& folder) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid_t pid = Spawn([&] {
        FolderLock lock;
        char ok = lock.Open(FolderLockPath(folder)) && lock.TryShared() ? 1 : 0;
        (void)!write(ready[1], &ok, 1);
        for (;;) pause();
    });
    char ok = 0;
    EXPECT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 1);
    close(ready[0]);
    close(ready[1]);
    return pid;
}

}  // namespace

TEST(RestoreSafety, RefusedWhileAnotherInstanceHoldsTheFolder) {
    TempProgramFolder tpf;
    std::string backup = NewBackupOverOldData(tpf);
    pid_t other = HoldFolder(Folder(tpf));
    {
        RecordingPort port;
        EXPECT_EQ(RestoreFolder(backup, Folder(tpf)), RestoreStatus::FolderInUse);
        EXPECT_FALSE(Restore(backup, Folder(tpf)));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].text, LoadString(kTextFolderInUse));
        EXPECT_NE(port.boxes[0].text.find("anderes Cinaro-Programm"), std::string::npos);
    }
    EXPECT_EQ(GenerationOf(tpf), "old");
    EXPECT_TRUE(LeftOvers(tpf.Path()).empty());
    kill(other, SIGKILL);
    WaitFor(other);
    // Its lock went with it.
    RecordingPort port;
    EXPECT_EQ(RestoreFolder(backup, Folder(tpf)), RestoreStatus::Restored);
    EXPECT_EQ(GenerationOf(tpf), "new");
    fs::remove(backup);
}

// The undo copy is what the last restore that happened replaced: a restore
// that is refused, or fails before replacing anything, leaves it alone.
TEST(RestoreSafety, OnlyARestoreThatHappensReplacesTheUndoCopy) {
    TempProgramFolder tpf;
    std::string backup = NewBackupOverOldData(tpf);
    const std::string undo = RestoreSafetyPath(Folder(tpf));
    TempProgramFolder::WriteFile(undo, "die fr\xC3\xBChere Sicherung");
    TempProgramFolder::WriteFile(tpf.Path() / "kaputt.bkp",
                                 TempProgramFolder::ReadFile(backup).substr(0, 5000));
    pid_t other = HoldFolder(Folder(tpf));
    {
        RecordingPort port;
        EXPECT_EQ(RestoreWithSafetyCopy(backup, Folder(tpf), ChecksumPolicy::Fail), RestoreStatus::FolderInUse);
    }
    kill(other, SIGKILL);
    WaitFor(other);
    {
        RecordingPort port;
        EXPECT_EQ(RestoreWithSafetyCopy((tpf.Path() / "kaputt.bkp").string(), Folder(tpf), ChecksumPolicy::Fail),
                  RestoreStatus::Failed);
    }
    EXPECT_EQ(TempProgramFolder::ReadFile(undo), "die fr\xC3\xBChere Sicherung");
    EXPECT_EQ(GenerationOf(tpf), "old");
    EXPECT_TRUE(LeftOvers(tpf.Path()).empty());
    EXPECT_FALSE(fs::exists(undo + ".neu"));

    RecordingPort port;
    EXPECT_EQ(RestoreWithSafetyCopy(backup, Folder(tpf), ChecksumPolicy::Fail), RestoreStatus::Restored);
    EXPECT_EQ(GenerationOf(tpf), "new");
    EXPECT_TRUE(LeftOvers(tpf.Path()).empty());
    // The copy now holds the data from before, and restoring it undoes the restore.
    EXPECT_EQ(RestoreWithSafetyCopy(undo, Folder(tpf), ChecksumPolicy::Fail), RestoreStatus::Restored);
    EXPECT_EQ(GenerationOf(tpf), "old");
    fs::remove(backup);
}

// Moves the journal lists, in the states a failure or a kill leaves them.
TEST(RestoreSafety, JournalledMovesAreFinishedOrUndoneNeverLeftHalfWay) {
    TempProgramFolder tpf;
    const fs::path staging = tpf.Path() / kStagingFolderName;
    auto stage = [&](const std::vector<std::pair<std::string, std::string>>& files) {
        fs::remove_all(staging);
        fs::create_directory(staging);
        for (auto& [name, bytes] : files) TempProgramFolder::WriteFile(staging / name, bytes);
    };
    const std::vector<StagedMove> moves = {{"0", "daten/film.dat"}, {"1", "daten/darsteller.dat"},
                                           {"2", "bilder/neu/dvd1.jpg"}, {"3", "bilder/dvd2.jpg"}};
    auto writeOld = [&] {
        TempProgramFolder::WriteFile(tpf.Data("film.dat"), "alte Filme");
        TempProgramFolder::WriteFile(tpf.Data("darsteller.dat"), "alte Leute");
        fs::remove_all(tpf.Pictures("dvd2.jpg"));
        fs::remove_all(tpf.Pictures("neu"));
        TempProgramFolder::WriteFile(tpf.Pictures("dvd2.jpg"), "altes Cover");
    };

    // A killed run: the first file moved, the second put aside but not replaced yet.
    writeOld();
    stage({{"1", "neue Leute"}, {"2", "neues Cover 1"}, {"3", "neues Cover 2"}});
    TempProgramFolder::WriteFile(tpf.Data("film.dat"), "neue Filme");
    fs::rename(tpf.Data("darsteller.dat"), staging / "1.alt");
    ASSERT_TRUE(WriteRestoreJournal(Folder(tpf), moves, nullptr));
    JournalResult done = RecoverProgramFolder(Folder(tpf));
    EXPECT_EQ(done.outcome, JournalResult::Done);
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("film.dat")), "neue Filme");
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("darsteller.dat")), "neue Leute");
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Pictures("neu/dvd1.jpg")), "neues Cover 1");
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Pictures("dvd2.jpg")), "neues Cover 2");
    EXPECT_TRUE(LeftOvers(tpf.Path()).empty());

    // The last file cannot be replaced (a folder took its place): all three
    // moves before it are undone, and nothing of the restore is kept.
    writeOld();
    fs::remove(tpf.Pictures("dvd2.jpg"));
    fs::create_directory(tpf.Pictures("dvd2.jpg"));
    TempProgramFolder::WriteFile(tpf.Pictures("dvd2.jpg") / "drin.txt", "x");
    stage({{"0", "neue Filme"}, {"1", "neue Leute"}, {"2", "neues Cover 1"}, {"3", "neues Cover 2"}});
    ASSERT_TRUE(WriteRestoreJournal(Folder(tpf), moves, nullptr));
    JournalResult undone = ApplyRestoreJournal(Folder(tpf));
    EXPECT_EQ(undone.outcome, JournalResult::Undone);
    EXPECT_EQ(undone.failed, "bilder/dvd2.jpg");
    EXPECT_EQ(undone.err, EISDIR);
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("film.dat")), "alte Filme");
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("darsteller.dat")), "alte Leute");
    EXPECT_FALSE(fs::exists(tpf.Pictures("neu/dvd1.jpg")));
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Pictures("dvd2.jpg") / "drin.txt"), "x");
    EXPECT_TRUE(LeftOvers(tpf.Path()).empty());
}

TEST(RestoreSafety, ThisProgramsOwnSharedLockDoesNotBlockItsRestore) {
    TempProgramFolder tpf;
    std::string backup = NewBackupOverOldData(tpf);
    RecordingPort port;
    ASSERT_TRUE(EnterProgramFolder());
    EXPECT_EQ(RestoreFolder(backup, Folder(tpf)), RestoreStatus::Restored);
    EXPECT_EQ(GenerationOf(tpf), "new");
    // Shared again afterwards: a second program may still join, a foreign restore may not.
    FolderLock other;
    ASSERT_TRUE(other.Open(FolderLockPath(Folder(tpf))));
    EXPECT_TRUE(other.TryShared());
    other.Release();
    EXPECT_FALSE(other.TryExclusive());
    fs::remove(backup);
}

TEST(RestoreSafety, KilledRestoreLeavesOldOrNewDataAfterTheNextStart) {
    TempProgramFolder tpf;
    std::string backup = NewBackupOverOldData(tpf);
    auto restoreChild = [&] {
        return Spawn([&] {
            RecordingPort quiet;
            _exit(RestoreFolder(backup, Folder(tpf)) == RestoreStatus::Restored ? 0 : 3);
        });
    };
    // How long a whole restore takes here, so the kills fall inside it.
    auto t0 = std::chrono::steady_clock::now();
    int status = WaitFor(restoreChild());
    auto full = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(GenerationOf(tpf), "new");

    std::mt19937 rng(20261215);
    int killed = 0, olds = 0, news = 0;
    for (int run = 0; run < 24; ++run) {
        WriteGeneration(tpf, "old");
        pid_t child = restoreChild();
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % (full.count() + 1)));
        kill(child, SIGKILL);
        if (WIFSIGNALED(WaitFor(child))) ++killed;
        // The next start of any program on the folder settles it.
        int started = WaitFor(Spawn([&] {
            if (chdir(tpf.Path().c_str()) != 0 || !EnterProgramFolder()) _exit(4);
        }));
        ASSERT_TRUE(WIFEXITED(started) && WEXITSTATUS(started) == 0);
        std::string generation = GenerationOf(tpf);
        ASSERT_NE(generation, "mixed") << "run " << run;
        (generation == "old" ? olds : news)++;
        auto left = LeftOvers(tpf.Path());
        ASSERT_TRUE(left.empty()) << "run " << run << ": " << left.front();
    }
    EXPECT_GT(killed, 0);
    std::printf("killed %d of 24 restores: %d old, %d new\n", killed, olds, news);
    fs::remove(backup);
}

TEST(RestoreSafety, KilledBackupLeavesNoFileAndOwnFilesAreNeverSaved) {
    TempProgramFolder tpf;
    WriteGeneration(tpf, "old");
    // The program's own work files, which a backup must pass over.
    TempProgramFolder::WriteFile(tpf.Pictures("dvd7.jpg.part"), "half a cover");
    TempProgramFolder::WriteFile(tpf.Data(".cinaro-tmp-abcdefghij"), "temp");
    TempProgramFolder::WriteFile(tpf.Data("genre.txt.tmpAbC123"), "temp");
    fs::create_directory(tpf.Path() / ".cinaro-staging");
    TempProgramFolder::WriteFile(tpf.Path() / ".cinaro-staging" / "0", "staged");
    for (const char* own : {"bilder/dvd7.jpg.part", "daten/.cinaro-tmp-abcdefghij", "daten/genre.txt.tmpAbC123",
                            ".cinaro-staging/0"})
        ASSERT_TRUE(fs::exists(tpf.Path() / own)) << own;
    std::string target = (tpf.Path() / "daten" / "sicher.bkp").string();
    pid_t child = Spawn([&] {
        RecordingPort quiet;
        Backup(Folder(tpf), target, 16);
        for (;;) pause();  // killed only after the backup, to compare
    });
    // Kill one backup early: no file under any name is left.
    pid_t early = Spawn([&] {
        RecordingPort quiet;
        Backup(Folder(tpf), (tpf.Path() / "daten" / "abgebrochen.bkp").string(), 16);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    kill(early, SIGKILL);
    WaitFor(early);
    for (int i = 0; i < 500 && !fs::exists(target); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(child, SIGKILL);
    WaitFor(child);
    // Beside the targets lies nothing but what was there and the finished backups.
    for (auto& e : fs::directory_iterator(tpf.Path() / "daten")) {
        std::string name = e.path().filename().string();
        bool expected = name[0] == 'f' || name == "sicher.bkp" || name == "abgebrochen.bkp" ||
                        name == ".cinaro-tmp-abcdefghij" || name == "genre.txt.tmpAbC123";
        EXPECT_TRUE(expected) << name;
    }

    // Restoring the backup into an empty folder shows what it carried.
    TempProgramFolder other;
    RecordingPort port;
    ASSERT_TRUE(Restore(target, Folder(other)));
    EXPECT_EQ(GenerationOf(other), "old");
    for (const char* own : {"bilder/dvd7.jpg.part", "daten/.cinaro-tmp-abcdefghij", "daten/genre.txt.tmpAbC123",
                            ".cinaro-staging/0"})
        EXPECT_FALSE(fs::exists(other.Path() / own)) << own;
}

TEST(RestoreSafety, StaleNamedTemporariesGoAtTheNextStartLiveOnesStay) {
    TempProgramFolder tpf;
    TempProgramFolder::WriteFile(tpf.Data(".cinaro-tmp-deadcreatr"), "stale");
    TempProgramFolder::WriteFile(tpf.Data("film.dat"), "data");
    // A live creator's temporary: created by a child that keeps running.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t live = Spawn([&] {
        std::string path = tpf.Data("x").string();
        TempProgramFolder::WriteFile(path, "x");
        // A file system without unnamed files is what the named form is for;
        // its lock is what marks it alive, so take one the same way.
        VanishingFile f;
        char ok = f.Create(path) ? 1 : 0;
        (void)!write(ready[1], &ok, 1);
        for (;;) pause();
    });
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(RemoveStaleTemporaries(tpf.Data("").string()), 1);
    EXPECT_FALSE(fs::exists(tpf.Data(".cinaro-tmp-deadcreatr")));
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("film.dat")), "data");
    kill(live, SIGKILL);
    WaitFor(live);
    close(ready[0]);
    close(ready[1]);
}
