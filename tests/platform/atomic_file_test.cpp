#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include "platform/atomic_file.h"
#include "platform/vanishing_file.h"
#include "tests/support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

size_t EntriesIn(const fs::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(AtomicFile, ReplacesContentsAndKeepsPermissions) {
    TempProgramFolder folder;
    const fs::path p = folder.Data("genre.txt");
    TempProgramFolder::WriteFile(p, "old contents");
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    int err = -1;
    ASSERT_TRUE(WriteFileAtomically(p.string(), std::string("new\0bytes", 9), &err));
    EXPECT_EQ(err, 0);
    EXPECT_EQ(TempProgramFolder::ReadFile(p), std::string("new\0bytes", 9));
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(EntriesIn(folder.Path() / "daten"), 1u);  // no temporary file left behind
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    TempProgramFolder folder;
    const fs::path p = folder.Data("film.csv");
    TempProgramFolder::WriteFile(p, "old contents");

    // A file size limit makes the write itself fail half-way (as a full disk would).
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int err = 0;
    bool ok = WriteFileAtomically(p.string(), std::string(1000, 'n'), &err);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(ok);
    EXPECT_EQ(err, EFBIG);
    EXPECT_EQ(TempProgramFolder::ReadFile(p), "old contents");
    EXPECT_EQ(EntriesIn(folder.Path() / "daten"), 1u);
}

TEST(AtomicFile, UncreatablePathsFailWithoutLeftovers) {
    TempProgramFolder folder;
    int err = 0;
    EXPECT_FALSE(WriteFileAtomically((folder.Path() / "missing/x.txt").string(), "x", &err));
    EXPECT_EQ(err, ENOENT);

    // The target is a folder: the rename fails, the folder and its contents stay.
    TempProgramFolder::WriteFile(folder.Data("keep.txt"), "keep");
    EXPECT_FALSE(WriteFileAtomically((folder.Path() / "daten").string(), "x", &err));
    EXPECT_NE(err, 0);
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Data("keep.txt")), "keep");
    EXPECT_EQ(EntriesIn(folder.Path()), 4u);  // daten bilder xxl handbuch only
}

}  // namespace

namespace {

// Starting the disk writes part by part while the file grows (as the backup does)
// must leave every byte in place, also a step that goes back or repeats.
TEST(VanishingFileWriteback, StartedPartByPartTheCommittedFileIsWhole) {
    TempProgramFolder folder;
    const fs::path target = folder.Path() / "big.bkp";
    std::string content;
    for (int i = 0; content.size() < (3u << 20); ++i) content += std::to_string(i) + ';';
    VanishingFile file;
    ASSERT_TRUE(file.Create(target.string()));
    size_t written = 0;
    for (size_t step : {size_t(1) << 20, size_t(1) << 20, size_t(0), content.size()}) {
        const size_t end = std::min(content.size(), written + step);
        ASSERT_EQ(::write(file.fd(), content.data() + written, end - written), ssize_t(end - written));
        written = end;
        file.StartWriteback(static_cast<long long>(written));
        file.StartWriteback(static_cast<long long>(written / 2));  // behind: nothing to do
    }
    EXPECT_FALSE(fs::exists(target));  // no name before the commit
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(TempProgramFolder::ReadFile(target), content);

    // A file given up while its data is being synced leaves the committed one alone.
    {
        VanishingFile dropped;
        ASSERT_TRUE(dropped.Create(target.string()));
        ASSERT_EQ(::write(dropped.fd(), "new", 3), 3);
        dropped.StartWriteback(3);
    }
    EXPECT_EQ(TempProgramFolder::ReadFile(target), content);
    EXPECT_EQ(EntriesIn(folder.Path()), 5u);  // the four folders and big.bkp
}

}  // namespace
