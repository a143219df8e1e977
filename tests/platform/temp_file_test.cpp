/*
 * Checks that TempFile's written bytes reach the target only through Commit, which replaces the
 * old file. A TempFile dropped without Commit leaves the target and the folder exactly as they
 * were. A process killed mid-write leaves no file behind, where the file system allows an unnamed
 * temporary. The Names helper gives a sorted listing of the folder, so a stray temporary shows up
 * as an extra entry.
 */
#include "platform/temp_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_program_folder.h"

namespace {

// Sorted because directory_iterator yields entries in no specified order; the tests compare whole
// listings.
std::vector<std::string> Names(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(TempFile, AppearsOnlyOnCommitAndReplacesTheTarget) {
    TempProgramFolder folder(false);
    const std::string target = (folder.Path() / "dvd7.jpg").string();
    TempProgramFolder::WriteFile(target, "alt");
    {
        TempFile file(target);
        ASSERT_TRUE(file.IsOpen());
        ASSERT_TRUE(file.Write("neu", 3));
        // Discarded: the old picture stays, nothing else is left.
    }
    // A single entry proves the discarded TempFile removed its temporary, not just that the target
    // survived.
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"dvd7.jpg"});
    EXPECT_EQ(TempProgramFolder::ReadFile(target), "alt");

    TempFile file(target);
    ASSERT_TRUE(file.Write("neu", 3));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"dvd7.jpg"});
    EXPECT_EQ(TempProgramFolder::ReadFile(target), "neu");
}

TEST(TempFile, AKilledWriterLeavesNothing) {
    TempProgramFolder folder(false);
    const std::string target = (folder.Path() / "dvd8.jpg").string();
    {
        // An empty TemporaryName means the temporary has no directory entry; a named one would
        // survive a kill, so the test could not expect an empty folder.
        TempFile probe(target);
        // A named temporary would be left for the next start to remove.
        if (!probe.TemporaryName().empty()) GTEST_SKIP() << "no unnamed files on this file system";
    }
    // The child does the writing and is killed; the parent survives to inspect the folder.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TempFile file(target);
        file.Write("halb", 4);
        // SIGKILL runs no destructors or exit handlers, so TempFile gets no chance to clean up;
        // _exit is reached only if raise fails.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died by the signal rather than by returning or exiting normally.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The streamed Names().front() is evaluated only when the expectation fails, that is when the
    // folder is not empty, so front() always has an element.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << Names(folder.Path()).front();
}

}  // namespace
