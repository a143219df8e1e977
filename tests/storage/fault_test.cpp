// Failing reads and writes under the engine: reported with cause and path,
// false, locks released, the file as it was.
#include <gtest/gtest.h>

#include <functional>

#include "platform/codepage.h"
#include "platform/fault_injecting_file.h"
#include "storage_fixture.h"

namespace {

struct FaultCase {
    const char* what;
    std::function<void(FaultInjectingFileSystem&)> inject;
    std::function<bool()> operation;
    const char* causeText;  // UTF-8
};

// The second record as read before, changed and saved into its slot.
bool SaveSlot1() {
    TestRecord r;
    r.Belegt = 1;
    r.Dnr = 1;
    r.Nummer = 2;
    r.Extern = 2;
    r.SetName("Geändert");
    r.Zahl = 12345;
    return r.Save();
}

bool AppendOne() {
    TestRecord r;
    r.SetName("Neu");
    return r.Append();
}

bool ReadSlot2() {
    TestRecord r;
    return TestBase::Instance().ReadRecord(2, r);
}

bool WalkAll() {
    TestRecord r;
    int n = 0;
    while (r.Next()) ++n;
    return n == 4;
}

TEST_F(StorageTest, FailingFileOperationsAreReportedAndLeaveTheFileAsItWas) {
    const FaultCase cases[] = {
        // A save reads the slot's old image once, then writes once.
        {"save: I/O error on write", [](auto& fs) { fs.FailNthWrite(1, kCauseHardIO); }, SaveSlot1,
         "Hardwarefehler"},
        {"save: disk full", [](auto& fs) { fs.SetDiskFull(true); }, SaveSlot1, "Festplatte voll"},
        {"save: short write", [](auto& fs) { fs.ShortNthWrite(1, 20); }, SaveSlot1, "Festplatte voll"},
        {"save: reading the old image fails", [](auto& fs) { fs.FailNthRead(1, kCauseHardIO); },
         SaveSlot1, "Hardwarefehler"},
        {"save: no locks available", [](auto& fs) { fs.FailLocks(kCauseLockViolation); }, SaveSlot1,
         "Ein Bereich der bereits gesperrt ist, sollte noch einmal gesperrt werden"},
        {"append: short write at the end", [](auto& fs) { fs.ShortNthWrite(1, 30); }, AppendOne,
         "Festplatte voll"},
        {"append: I/O error on write", [](auto& fs) { fs.FailNthWrite(1, kCauseHardIO); }, AppendOne,
         "Hardwarefehler"},
        {"append: key walk cannot read", [](auto& fs) { fs.FailNthRead(1, kCauseHardIO); }, AppendOne,
         "Hardwarefehler"},
        {"read: I/O error", [](auto& fs) { fs.FailNthRead(1, kCauseHardIO); }, ReadSlot2,
         "Hardwarefehler"},
        {"walk: chunk read fails", [](auto& fs) { fs.FailNthRead(1, kCauseHardIO); }, WalkAll,
         "Hardwarefehler"},
        {"open refused", [](auto& fs) { fs.FailOpens(kCauseAccessDenied); }, WalkAll,
         "Zugriff verweigert"},
        {"unlock fails", [](auto& fs) { fs.FailUnlocks(kCauseInvalidFile); }, ReadSlot2,
         "Ungültiges Filehandle"},
    };
    AppendRecords(4);
    const std::string before = FileBytes();
    const std::string path = folder.Data("test.dat").string();
    // While a message is shown, another instance must be able to lock every
    // slot and the append lock: it would otherwise give up after 5 s.
    int boxesWhileLocked = 0;
    port.onSystemBox = [&] {
        std::unique_ptr<File> other;
        if (!PosixFileSystem().Open(path, false, &other).ok() ||
            !other->TryLock(0, CBase::kAppendLockOffset + 1).ok())
            ++boxesWhileLocked;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetFileBytes(before);
        port.boxes.clear();
        boxesWhileLocked = 0;
        {
            FaultInjectingFileSystem fs;
            SetFileSystem(&fs);
            c.inject(fs);
            EXPECT_FALSE(c.operation());
            SetFileSystem(nullptr);
        }
        ASSERT_EQ(SystemBoxes(), 1);
        EXPECT_EQ(boxesWhileLocked, 0);
        EXPECT_EQ(port.boxes[0].text,
                  "Der folgende Fehler ist aufgetreten:\n" + Utf8ToCp1252(c.causeText) + "\n" + path);
        EXPECT_EQ(port.boxes[0].style, unsigned(MB_OK | MB_ICONWARNING));
        EXPECT_EQ(FileBytes(), before);
        EXPECT_FALSE(TestBase::Instance().IsOpen());
        // No lock is left behind: another open can take the whole file.
        std::unique_ptr<File> f;
        ASSERT_TRUE(PosixFileSystem().Open(path, false, &f).ok());
        EXPECT_TRUE(f->TryLock(0, CBase::kAppendLockOffset + 1).ok());
    }
    // With the faults gone everything works again.
    EXPECT_TRUE(SaveSlot1());
    EXPECT_TRUE(AppendOne());
}

TEST_F(StorageTest, ShortWriteIsUndoneAndCausesAreCounted) {
    AppendRecords(2);
    FaultInjectingFileSystem fs;
    SetFileSystem(&fs);
    TestRecord r;
    ASSERT_TRUE(r.LoadByNummer(1));
    const int reads = fs.Reads(), writes = fs.Writes();
    fs.ShortNthWrite(1, 10);
    r.SetName("XXXXXXXXXXXXXXXXXX");
    EXPECT_FALSE(r.Save());
    // The failed write, then the old image put back.
    EXPECT_EQ(fs.Writes(), writes + 2);
    EXPECT_EQ(fs.Reads(), reads + 1);
    SetFileSystem(nullptr);
    TestRecord again;
    ASSERT_TRUE(again.LoadByNummer(1));
    EXPECT_EQ(again.GetName(), "Film 1");
}

}  // namespace
