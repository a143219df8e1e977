// Byte-range locks between opens, threads and processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "platform/file.h"
#include "storage_fixture.h"

namespace {

// Opens with the flag true, the form used in these tests for files that do not exist yet. A failed
// open is only a non-fatal expectation, so the caller then gets an empty pointer.
std::unique_ptr<File> OpenPosix(const std::string& path) {
    std::unique_ptr<File> f;
    FileStatus st = PosixFileSystem().Open(path, true, &f);
    EXPECT_TRUE(st.ok()) << st.cause;
    return f;
}

// Runs `child` in a forked process and returns its exit code.
template <class Fn>
int InChild(Fn child) {
    // The child's lambda result becomes its exit code through _exit, which skips atexit handlers
    // and static destructors in the copied process. A child that did not exit normally, for
    // example one killed by a signal, yields 100, which is apart from the small codes the lambdas
    // return.
    pid_t pid = fork();
    if (pid == 0) _exit(child());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Closing a second open of the same file in the holder's process must not drop the holder's range.
// Another process checks this by probing inside and next to the range.
TEST(FileLocks, ClosingAnotherDescriptorKeepsTheLock) {
    TempProgramFolder folder;
    const std::string path = folder.Data("lock.dat").string();
    auto holder = OpenPosix(path);
    // Holds bytes 100 to 149.
    ASSERT_TRUE(holder->TryLock(100, 50).ok());
    {
        auto other = OpenPosix(path);
        other->Close();
    }
    // Another process sees the range taken, and free next to it.
    int code = InChild([&] {
        std::unique_ptr<File> f;
        if (!PosixFileSystem().Open(path, false, &f).ok()) return 1;
        // Bytes 120 to 129 overlap the held range, so the lock must be refused as busy with cause
        // 0, a conflict rather than an I/O error. Bytes 150 to 159 start just past byte 149 and
        // must be granted.
        FileStatus st = f->TryLock(120, 10);
        if (!st.busy || st.cause != 0) return 2;
        if (!f->TryLock(150, 10).ok()) return 3;
        return 0;
    });
    EXPECT_EQ(code, 0);
    // Once the range is unlocked, another process must be able to take the whole of it.
    ASSERT_TRUE(holder->Unlock(100, 50).ok());
    EXPECT_EQ(InChild([&] {
                  std::unique_ptr<File> f;
                  PosixFileSystem().Open(path, false, &f);
                  return f && f->TryLock(100, 50).ok() ? 0 : 1;
              }),
              0);
}

// Each open acts as its own lock owner, so a second open in another thread of the same process is
// refused while the first holds the range.
TEST(FileLocks, TwoThreadsWithTheirOwnOpensExcludeEachOther) {
    TempProgramFolder folder;
    const std::string path = folder.Data("lock.dat").string();
    auto a = OpenPosix(path);
    ASSERT_TRUE(a->TryLock(0, 64).ok());
    // Bytes 32 to 95 overlap this open's own 0 to 63 and are still granted. Together they hold 0
    // to 95, which is why the unlock below uses length 96.
    ASSERT_TRUE(a->TryLock(32, 64).ok());  // one open never conflicts with itself
    FileStatus whileHeld, afterRelease;
    std::atomic<bool> released{false};
    std::thread t([&] {
        auto b = OpenPosix(path);
        whileHeld = b->TryLock(10, 1);
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        afterRelease = b->TryLock(10, 1);
    });
    // The sleep gives the thread time to probe byte 10 while it is held. The atomic flag keeps the
    // second probe after the unlock.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(a->Unlock(0, 96).ok());
    released = true;
    t.join();
    EXPECT_TRUE(whileHeld.busy);
    EXPECT_TRUE(afterRelease.ok());
}

// Each failure has its own cause. A missing folder gives bad path, a missing file opened with
// false gives not found, and an empty file name, which names the folder itself, gives access
// denied.
TEST(FileLocks, OpenErrorsCarryTheirCause) {
    TempProgramFolder folder;
    std::unique_ptr<File> f;
    EXPECT_EQ(PosixFileSystem().Open((folder.Path() / "fehlt" / "x.dat").string(), true, &f).cause,
              kCauseBadPath);
    EXPECT_EQ(PosixFileSystem().Open(folder.Data("nichtda.dat").string(), false, &f).cause,
              kCauseFileNotFound);
    EXPECT_EQ(PosixFileSystem().Open(folder.Data("").string(), true, &f).cause, kCauseAccessDenied);
    auto g = OpenPosix(folder.Data("kurz.dat").string());
    ASSERT_TRUE(g->WriteAt(0, "abc", 3).ok());
    char buf[8];
    std::size_t got = 0;
    // A read of 8 bytes at offset 1 of a 3-byte file delivers the 2 bytes that exist in got and
    // reports end of file.
    EXPECT_EQ(g->ReadAt(1, buf, 8, &got).cause, kCauseEndOfFile);
    EXPECT_EQ(got, 2u);
}

// A forked process that holds a lock until told to let go.
class LockHolder {
public:
    // The child tries the lock and reports 'y' or 'n' on the ready pipe, then blocks on the go
    // pipe. The constructor therefore returns only once the lock is held, and the lock lasts until
    // Release.
    LockHolder(const std::string& path, std::int64_t offset, std::int64_t length) {
        int ready[2], go[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(go), 0);
        pid_ = fork();
        if (pid_ == 0) {
            std::unique_ptr<File> f;
            char c = PosixFileSystem().Open(path, false, &f).ok() && f->TryLock(offset, length).ok()
                         ? 'y'
                         : 'n';
            (void)!write(ready[1], &c, 1);
            (void)!read(go[0], &c, 1);
            _exit(0);
        }
        // With its own copy of ready's write end closed, the parent's read returns 0 instead of
        // hanging if the child dies before writing.
        close(ready[1]);
        close(go[0]);
        char c = 0;
        EXPECT_EQ(read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'y');
        close(ready[0]);
        go_ = go[1];
    }
    ~LockHolder() { Release(); }
    void Release() {
        // pid_ is set to -1 after the first Release, so the destructor's call after an explicit
        // Release does nothing.
        if (pid_ <= 0) return;
        (void)!write(go_, "x", 1);
        close(go_);
        // Waiting for the child means its lock is gone before Release returns, so the Save that
        // follows can get the slot.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
};

TEST_F(StorageTest, LockHeldByAnotherProcessGivesUpAfterFiveSecondsWithoutDamage) {
    AppendRecords(3);
    const std::string before = FileBytes();
    // Slot 1 of 64-byte records spans bytes 64 to 127.
    LockHolder holder(folder.Data("test.dat").string(), 64, 64);  // slot 1

    using Clock = std::chrono::steady_clock;
    TestRecord r;
    r.Dnr = 1;
    r.Belegt = 1;
    r.SetName("Eindringling");
    auto t0 = Clock::now();
    EXPECT_FALSE(r.Save());
    double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    // The save keeps trying for about five seconds before giving up. The upper bound of 8 seconds
    // leaves slack for a slow machine.
    EXPECT_GE(seconds, 4.5);
    EXPECT_LT(seconds, 8.0);

    // An append cannot read the whole file to pick its keys, so it writes nothing.
    TestRecord n;
    // Extern 9 is a proposed key. The checks below show that a failed append leaves the keys and
    // occupancy exactly as they were.
    n.Extern = 9;
    t0 = Clock::now();
    EXPECT_FALSE(n.Append());
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - t0).count(), 4.5);
    EXPECT_EQ(n.Belegt, 0);
    EXPECT_EQ(n.Extern, 9);

    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(SystemBoxes(), 0);  // a refused lock is silent
    EXPECT_FALSE(TestBase::Instance().IsOpen());

    holder.Release();
    EXPECT_TRUE(r.Save());
    // The name begins at byte 9 of the slot, and "Eindringling" is 12 characters long.
    EXPECT_EQ(Slot(1).substr(9, 12), "Eindringling");
}

// Two children append 500 records each at the same moment. Distinct keys and slots show that the
// appends exclude each other across processes.
TEST_F(StorageTest, TwoProcessesAppendingAtOnceGetDistinctKeysAndSlots) {
    constexpr int kEach = 500;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        if (child == 0) {
            // Each child must close its inherited write end as well. Otherwise its read on the
            // gate would never see end of file.
            close(gate[1]);
            char c;
            (void)!read(gate[0], &c, 1);  // both start when the gate closes
            for (int i = 0; i < kEach; ++i) {
                TestRecord r;
                r.Zahl = getpid();
                if (!r.Append()) _exit(1);
            }
            _exit(0);
        }
    }
    // Closing the parent's write end leaves no writer on the gate, so both children's reads return
    // 0 together.
    close(gate[0]);
    close(gate[1]);
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const std::string bytes = FileBytes();
    // 2 × 500 × 64 = 64000 bytes means no append was lost or written over another.
    ASSERT_EQ(bytes.size(), 2u * kEach * 64);
    std::set<int> nummern, externe;
    std::map<int, int> perProcess;
    // Byte 0 is occupancy, bytes 1 and 5 are the Nummer and Extern, and byte 53 is Zahl, which
    // each child set to its pid.
    for (std::size_t off = 0; off < bytes.size(); off += 64) {
        EXPECT_EQ(bytes[off], 1);
        nummern.insert(LoadLE32(bytes, off + 1));
        externe.insert(LoadLE32(bytes, off + 5));
        ++perProcess[LoadLE32(bytes, off + 53)];
    }
    EXPECT_EQ(nummern.size(), 2u * kEach);
    EXPECT_EQ(externe.size(), 2u * kEach);
    // 1000 distinct numbers from 1 to 1000 mean the numbers form exactly 1 to 1000 with no gap.
    EXPECT_EQ(*nummern.begin(), 1);
    EXPECT_EQ(*nummern.rbegin(), 2 * kEach);
    EXPECT_EQ(*externe.rbegin(), 2 * kEach);
    ASSERT_EQ(perProcess.size(), 2u);
    for (auto& [pid, count] : perProcess) EXPECT_EQ(count, kEach) << pid;
}

}  // namespace
