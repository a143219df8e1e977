// Backups written with compression on worker threads: the same file as the
// writer alone produces, bounded buffers, and clean failure.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <set>

#include "exchange/backup.h"
#include "exchange/restore.h"
#include "platform/clock.h"
#include "platform/fault_injecting_file.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kSmallBuffer = 16 * 1024;

// Text-like bytes (compress well) or noise (do not), so that streams both
// fit into and outgrow a small buffer.
std::string Contents(std::mt19937& rng, size_t n, bool noise) {
    static const char* const kWords[] = {"Film ", "Regie ", "Nacht\r\n", "\x01", "Stern ", "Zeit "};
    std::string s;
    while (s.size() < n) {
        if (noise)
            s += static_cast<char>(rng());
        else
            s += kWords[rng() % 6];
    }
    s.resize(n);
    return s;
}

// Many small files in nested folders and a few large ones: one larger than 16
// buffers (never given to a worker), one whose stream fits into a buffer and
// two whose streams outgrow it (about 27 % for the text, 100 % for noise).
std::map<std::string, std::string> MakeTree(const TempProgramFolder& tpf) {
    std::mt19937 rng(7);
    std::map<std::string, std::string> files;
    fs::create_directories(tpf.Pictures("alt/tief"));
    for (int i = 0; i < 240; ++i) {
        const char* folder = i % 3 == 0 ? "bilder/" : i % 3 == 1 ? "bilder/alt/tief/" : "handbuch/";
        files[folder + std::to_string(i) + ".bin"] = Contents(rng, 1 + rng() % 6000, i % 2 == 0);
    }
    files["daten/film.dat"] = Contents(rng, 3 * kSmallBuffer, false);
    files["daten/gross.dat"] = Contents(rng, 20 * kSmallBuffer, false);
    files["xxl/gross.jpg"] = Contents(rng, 3 * kSmallBuffer, true);
    files["xxl/riesig.jpg"] = Contents(rng, 17 * kSmallBuffer + 5, true);
    for (const auto& [rel, bytes] : files) TempProgramFolder::WriteFile(tpf.Path() / rel, bytes);
    return files;
}

std::string Folder(const TempProgramFolder& tpf) { return tpf.Path().string() + "/"; }

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

}  // namespace

TEST(ParallelBackup, WritesTheSameFileAsTheWriterAloneAndRestores) {
    TempProgramFolder tpf;
    RecordingPort port;
    auto files = MakeTree(tpf);
    uint64_t total = 0;
    for (const auto& [rel, bytes] : files) total += bytes.size();
    SetTodayOverride(3, 4, 2025);

    std::string serial = (tpf.Path() / "serial.bkp").string();
    ASSERT_TRUE(Backup(Folder(tpf), serial, 16, {.workers = 0}));
    std::string expected = TempProgramFolder::ReadFile(serial);
    for (int workers : {1, 2, 5}) {
        port.progressSteps.clear();
        std::string parallel = (tpf.Path() / ("parallel" + std::to_string(workers) + ".bkp")).string();
        ASSERT_TRUE(Backup(Folder(tpf), parallel, 16, {.workers = workers, .bufferLimit = kSmallBuffer}));
        EXPECT_TRUE(TempProgramFolder::ReadFile(parallel) == expected) << workers << " workers";
        ASSERT_EQ(port.progressSteps.size(), files.size());
        EXPECT_TRUE(std::is_sorted(port.progressSteps.begin(), port.progressSteps.end()));
        EXPECT_EQ(port.progressSteps.back(), static_cast<int>(total / 1024));
    }
    ClearTodayOverride();
    EXPECT_TRUE(port.boxes.empty());

    for (const auto& [rel, bytes] : files) TempProgramFolder::WriteFile(tpf.Path() / rel, "spoilt");
    ASSERT_TRUE(Restore((tpf.Path() / "parallel2.bkp").string(), Folder(tpf)));
    for (const auto& [rel, bytes] : files)
        EXPECT_TRUE(TempProgramFolder::ReadFile(tpf.Path() / rel) == bytes) << rel;
}

// A read error, a file that cannot be opened or a stop by the user ends the
// backup with no temporary file left and the older backup of that name kept.
TEST(ParallelBackup, FailureLeavesTheOlderBackupAndNoTemporaryFile) {
    struct Case {
        const char* name;
        void (*arm)(FaultInjectingFileSystem&, std::atomic<bool>&);
        bool reported;
    };
    const Case cases[] = {
        {"read error", [](FaultInjectingFileSystem& f, std::atomic<bool>&) { f.FailNthRead(40, kCauseHardIO); },
         true},
        {"open error", [](FaultInjectingFileSystem& f, std::atomic<bool>&) { f.FailOpens(kCauseAccessDenied); },
         true},
        {"user stop", [](FaultInjectingFileSystem&, std::atomic<bool>& stop) { stop = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder tpf;
        RecordingPort port;
        MakeTree(tpf);
        fs::path target = tpf.Path() / "cinaro.bkp";
        TempProgramFolder::WriteFile(target, "the older backup");
        std::set<std::string> before = Names(tpf.Path());

        FaultInjectingFileSystem faults;
        std::atomic<bool> stop{false};
        c.arm(faults, stop);
        SetFileSystem(&faults);
        bool ok = Backup(Folder(tpf), target.string(), 16, {.workers = 3, .bufferLimit = kSmallBuffer, .stop = &stop});
        SetFileSystem(nullptr);

        EXPECT_FALSE(ok);
        EXPECT_EQ(TempProgramFolder::ReadFile(target), "the older backup");
        EXPECT_EQ(Names(tpf.Path()), before);
        EXPECT_EQ(port.progressBegins, port.progressEnds);
        if (c.reported) {
            ASSERT_EQ(port.boxes.size(), 1u);
            EXPECT_TRUE(port.boxes[0].system);
            EXPECT_NE(port.boxes[0].text.find(tpf.Path().string()), std::string::npos) << port.boxes[0].text;
        } else {
            EXPECT_TRUE(port.boxes.empty());
        }
    }
}
