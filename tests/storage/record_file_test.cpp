#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "storage_fixture.h"

namespace {

const std::string kErrorIntro = "Der folgende Fehler ist aufgetreten:\n";

TEST_F(StorageTest, MissingFileIsCreatedEmpty) {
    ASSERT_FALSE(std::filesystem::exists(folder.Data("test.dat")));
    TestRecord r;
    EXPECT_EQ(r.RecordCount(), 0);  // counting does not create it
    EXPECT_FALSE(r.Next());
    EXPECT_TRUE(std::filesystem::exists(folder.Data("test.dat")));
    EXPECT_EQ(std::filesystem::file_size(folder.Data("test.dat")), 0u);
    EXPECT_FALSE(TestBase::Instance().IsOpen());
    EXPECT_EQ(SystemBoxes(), 0);
}

TEST_F(StorageTest, AppendIntoEmptyFileGivesFirstKeys) {
    TestRecord r;
    r.SetName("Erster");
    ASSERT_TRUE(r.Append());
    EXPECT_EQ(r.Dnr, 0);
    EXPECT_EQ(r.Nummer, 1);
    EXPECT_EQ(r.Extern, 1);
    EXPECT_EQ(r.Belegt, 1);

    TestRecord proposed;
    proposed.Extern = 40;
    ASSERT_TRUE(proposed.Append());
    EXPECT_EQ(proposed.Dnr, 1);
    EXPECT_EQ(proposed.Nummer, 2);
    EXPECT_EQ(proposed.Extern, 40);

    TestRecord taken;
    taken.Extern = 40;  // in use: the next free value above it
    ASSERT_TRUE(taken.Append());
    EXPECT_EQ(taken.Extern, 41);

    // The slot holds the record image exactly.
    std::string slot0 = Slot(0);
    ASSERT_EQ(FileBytes().size(), 3u * 64);
    EXPECT_EQ(slot0[0], 1);
    EXPECT_EQ(LoadLE32(slot0, 1), 1);
    EXPECT_EQ(LoadLE32(slot0, 5), 1);
    EXPECT_EQ(slot0.substr(9, 7), std::string("Erster\0", 7));
}

TEST_F(StorageTest, DeletedSlotIsReusedAndItsExternStaysTaken) {
    AppendRecords(5);
    const auto size = FileBytes().size();
    TestRecord r;
    ASSERT_TRUE(r.LoadByNummer(3));
    ASSERT_EQ(r.Dnr, 2);
    const std::string before = Slot(2);
    ASSERT_TRUE(r.Delete());
    EXPECT_EQ(r.Belegt, 0);
    // Only the occupancy byte changed.
    std::string after = Slot(2);
    EXPECT_EQ(after[0], 0);
    EXPECT_EQ(after.substr(1), before.substr(1));

    // Extern 3 of the deleted record is still skipped.
    EXPECT_EQ(TestBase::Instance().FreeExtern(3), 6);
    TestRecord probe;
    probe.Extern = 0;
    probe.AssignFreeExtern();
    EXPECT_EQ(probe.Extern, 6);

    TestRecord n;
    n.SetName("Neu");
    ASSERT_TRUE(n.Append());
    EXPECT_EQ(n.Dnr, 2);
    EXPECT_EQ(n.Nummer, 6);
    EXPECT_EQ(n.Extern, 6);
    EXPECT_EQ(FileBytes().size(), size);
}

TEST_F(StorageTest, DeleteByNummerFreesThatRecordOnly) {
    AppendRecords(3);
    TestRecord self;
    ASSERT_TRUE(self.LoadByNummer(1));
    const std::string file = FileBytes();
    EXPECT_TRUE(self.Delete(2));
    EXPECT_EQ(self.Belegt, 0);  // the object's own mark is dropped too
    std::string expected = file;
    expected[64] = 0;
    EXPECT_EQ(FileBytes(), expected);
    EXPECT_FALSE(self.Delete(2));  // already free
    EXPECT_FALSE(self.Delete(99));
}

TEST_F(StorageTest, NumbersGrowPastTheLargestEverStored) {
    AppendRecords(2);
    TestRecord r;
    ASSERT_TRUE(r.LoadByNummer(2));
    r.Nummer = 500;
    ASSERT_TRUE(r.Save());
    TestRecord big;  // numbers from 30 000 000 on are not counted
    ASSERT_TRUE(big.Append());
    EXPECT_EQ(big.Nummer, 501);
    big.Nummer = 30000000;
    ASSERT_TRUE(big.Save());
    TestRecord next;
    ASSERT_TRUE(next.Append());
    EXPECT_EQ(next.Nummer, 501);
}

// Each sequence of appends ("+") and deletes (a number) ends with an append
// whose Nummer must exceed every number still stored in any slot.
TEST_F(StorageTest, KeyAllocationSequences) {
    struct Row {
        std::vector<int> steps;  // 0 = append, n > 0 = delete Nummer n
        int expected;
    };
    const Row rows[] = {
        {{0, 0, 0, 0, 0, 3, 0}, 6},
        // The record in the last slot carries the current candidate (slot
        // count + 1): an equal number must push the candidate past it.
        {{0, 0, 0, 3, 0, 1, 0}, 5},
        {{0, 0, 2, 0}, 3},
    };
    for (const Row& row : rows) {
        TestBase::Instance().DeleteAll();
        TestRecord last;
        for (int step : row.steps) {
            if (step == 0) {
                last = TestRecord();
                ASSERT_TRUE(last.Append()) << port.LastText();
            } else {
                TestRecord victim;
                ASSERT_TRUE(victim.Delete(step));
            }
        }
        EXPECT_EQ(last.Nummer, row.expected) << "row with " << row.steps.size() << " steps";
    }
}

TEST_F(StorageTest, FindByNummerAndExtern) {
    AppendRecords(4);
    TestRecord r;
    r.SetName("unverändert");
    EXPECT_FALSE(r.LoadByNummer(9));
    EXPECT_EQ(r.GetName(), "unverändert");  // not found: the object is left alone
    ASSERT_TRUE(r.LoadByExtern(3));
    EXPECT_EQ(r.GetName(), "Film 3");
    EXPECT_EQ(r.Dnr, 2);
    ASSERT_TRUE(r.Delete());
    EXPECT_FALSE(r.LoadByExtern(3));  // free slots are not found
    EXPECT_TRUE(r.LoadByNummer(4));
    EXPECT_EQ(r.Zahl, 4);
    EXPECT_EQ(SystemBoxes(), 0);
}

// A list row remembers the slot its record was in: the record is read from
// there, and looked for again when it has moved or is gone.
TEST_F(StorageTest, LoadByNummerReadsTheHintedSlotAndFollowsAMovedRecord) {
    AppendRecords(6);  // Nummer i in slot i - 1
    {
        TestRecord gone;
        ASSERT_TRUE(gone.LoadByNummer(2));
        ASSERT_TRUE(gone.Delete());  // slot 1 is free but still holds Nummer 2
    }
    struct Case {
        int nummer, hint;
        bool found;
        int slot;
    } cases[] = {
        {4, 3, true, 3},    // where it is
        {4, 0, true, 3},    // the slot holds another record
        {4, 1, true, 3},    // a free slot
        {4, 99, true, 3},   // beyond the end
        {4, -1, true, 3},   // no hint
        {2, 1, false, 0},   // deleted: its old bytes are not taken for it
        {9, 5, false, 0},   // never stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nummer) + " at " + std::to_string(c.hint));
        TestRecord r;
        r.SetName("unverändert");
        EXPECT_EQ(r.LoadByNummer(c.nummer, c.hint), c.found);
        if (c.found) {
            EXPECT_EQ(r.Zahl, c.nummer);
            EXPECT_EQ(r.Dnr, c.slot);
        } else {
            EXPECT_EQ(r.GetName(), "unverändert");  // left alone
        }
    }
    // Two records with one number (a damaged file): the hinted one is read, a
    // walk takes the first.
    std::string bytes = FileBytes();
    std::string twin = Slot(0);
    twin[53] = 77;  // Zahl
    bytes.replace(5 * TestBase::kLength, TestBase::kLength, twin);
    SetFileBytes(bytes);
    TestRecord r;
    ASSERT_TRUE(r.LoadByNummer(1, 5));
    EXPECT_EQ(r.Zahl, 77);
    ASSERT_TRUE(r.LoadByNummer(1));
    EXPECT_EQ(r.Zahl, 1);
    EXPECT_EQ(SystemBoxes(), 0);
}

TEST_F(StorageTest, DamagedSlotsAreRepairedAndRewrittenOnRead) {
    AppendRecords(3);
    std::string bytes = FileBytes();
    bytes[0] = 7;                                   // slot 0: occupancy 7
    std::memset(&bytes[64 + 9], 'N', 40);           // slot 1: Name without NUL
    bytes[128 + 51] = '\xE8';                       // slot 2: Symbol 1000 (0x03E8)
    bytes[128 + 52] = '\x03';
    SetFileBytes(bytes);

    TestRecord r;
    ASSERT_TRUE(TestBase::Instance().ReadRecord(0, r));
    EXPECT_EQ(r.Belegt, 1);
    EXPECT_EQ(FileBytes()[0], 1);

    // A walk repairs as it goes and hands out the repaired record.
    std::vector<std::string> names;
    std::vector<int> symbols;
    while (r.Next()) {
        names.push_back(r.GetName());
        symbols.push_back(r.Symbol);
    }
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1], std::string(39, 'N'));
    EXPECT_EQ(symbols[2], -1);
    std::string fixed = FileBytes();
    EXPECT_EQ(fixed.substr(64 + 9, 40), std::string(39, 'N') + '\0');
    EXPECT_EQ(fixed.substr(128 + 51, 2), "\xFF\xFF");
    // Untouched parts stay as they were.
    EXPECT_EQ(fixed.substr(64, 9), bytes.substr(64, 9));
    EXPECT_EQ(SystemBoxes(), 0);
}

TEST_F(StorageTest, PartialLastSlotCountsButOnlyItsOwnReadFails) {
    AppendRecords(3);
    std::string bytes = FileBytes();
    bytes.resize(2 * 64 + 30);
    SetFileBytes(bytes);
    TestBase& base = TestBase::Instance();
    EXPECT_EQ(base.RecordCount(), 3);

    TestRecord r;
    EXPECT_TRUE(base.ReadRecord(1, r));
    EXPECT_EQ(r.GetName(), "Film 2");
    EXPECT_EQ(SystemBoxes(), 0);
    EXPECT_FALSE(base.ReadRecord(2, r));
    ASSERT_EQ(SystemBoxes(), 1);
    EXPECT_EQ(port.LastText(),
              kErrorIntro + "Zugriff hinter Dateiende\n" + folder.Data("test.dat").string());
    EXPECT_FALSE(base.ReadRecord(3, r));  // beyond the end: quietly false
    EXPECT_EQ(SystemBoxes(), 1);

    // A walk serves the complete slots, then fails at the cut one.
    int seen = 0;
    while (r.Next()) ++seen;
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(base.IsOpen());
    EXPECT_EQ(FileBytes(), bytes);
}

TEST_F(StorageTest, WalkAcrossChunksWithProgress) {
    // 4096 records of 64 bytes fill one 256 KiB chunk: 4100 need two.
    {
        TestBase& base = TestBase::Instance();
        ASSERT_TRUE(base.Open());
        for (int i = 0; i < 4100; ++i) {
            TestRecord r;
            r.Belegt = (i % 3 == 1) ? 0 : 1;
            r.Dnr = i;
            r.Nummer = i + 1;
            r.Zahl = i;
            ASSERT_TRUE(base.WriteRecord(r));
        }
        base.Close();
    }
    TestRecord r;
    std::vector<int> seen;
    while (r.Next()) seen.push_back(r.Zahl);
    std::vector<int> expected;
    for (int i = 0; i < 4100; ++i)
        if (i % 3 != 1) expected.push_back(i);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(port.progressBegins, 1);
    EXPECT_EQ(port.progressEnds, 1);
    EXPECT_EQ(port.progressTotal, 4100);
    ASSERT_EQ(port.progressSteps.size(), 4100u);
    EXPECT_EQ(port.progressSteps.back(), 4099);
    EXPECT_FALSE(TestBase::Instance().IsOpen());

    int withFree = 0;
    while (TestBase::Instance().Next(r, true)) ++withFree;
    EXPECT_EQ(withFree, 4100);
}

TEST_F(StorageTest, StopIterationEndsTheWalkAndANewOneStartsAtTheBeginning) {
    AppendRecords(5);
    port.progressEnds = 0;
    TestRecord r;
    ASSERT_TRUE(r.Next());
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.Zahl, 2);
    EXPECT_TRUE(TestBase::Instance().IsOpen());
    r.StopIteration();
    EXPECT_FALSE(r.Next());
    EXPECT_FALSE(TestBase::Instance().IsOpen());
    EXPECT_EQ(port.progressEnds, 1);
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.Zahl, 1);
    r.StopIteration();
    EXPECT_FALSE(r.Next());
}

TEST_F(StorageTest, LookupsAndAppendsInsideAWalkLeaveTheWalkAlone) {
    AppendRecords(3);
    TestRecord r;
    std::vector<int> seen;
    while (r.Next()) {
        seen.push_back(r.Zahl);
        TestRecord other;
        EXPECT_TRUE(other.LoadByNummer(3));
        if (r.Zahl == 1) {
            other.Clear();
            other.Zahl = 100;
            EXPECT_TRUE(other.Append());
        }
    }
    // The record appended during the walk lies beyond the walk's slot count.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.RecordCount(), 4);
}

TEST_F(StorageTest, OpenCounterNestsAndResetCloses) {
    TestBase& base = TestBase::Instance();
    EXPECT_FALSE(base.Close());
    ASSERT_TRUE(base.Open());
    ASSERT_TRUE(base.Open());
    EXPECT_EQ(base.OpenCount(), 2);
    AppendRecords(1);
    EXPECT_EQ(base.OpenCount(), 2);
    EXPECT_TRUE(base.Close());
    EXPECT_TRUE(base.IsOpen());
    base.Reset();
    EXPECT_FALSE(base.IsOpen());
    EXPECT_FALSE(base.Close());
}

TEST_F(StorageTest, SetRecordCountDeleteAllAndCompact) {
    AppendRecords(6);
    TestBase& base = TestBase::Instance();
    // Free slots 1 and 3.
    for (int n : {2, 4}) {
        TestRecord r;
        ASSERT_TRUE(r.LoadByNummer(n));
        ASSERT_TRUE(r.Delete());
    }
    TestRecord walker;
    ASSERT_TRUE(walker.Compact());
    EXPECT_EQ(base.RecordCount(), 4);
    std::vector<int> seen;
    TestRecord r;
    while (r.Next()) seen.push_back(r.Zahl * 100 + r.Dnr);
    // Every record after the first gap moves down into the lowest free slot.
    EXPECT_EQ(seen, (std::vector<int>{100, 301, 502, 603}));
    EXPECT_TRUE(r.LoadByNummer(6));
    EXPECT_EQ(r.Dnr, 3);

    ASSERT_TRUE(base.SetRecordCount(2));
    EXPECT_EQ(FileBytes().size(), 128u);
    ASSERT_TRUE(r.DeleteAll());
    EXPECT_FALSE(std::filesystem::exists(folder.Data("test.dat")));
    EXPECT_EQ(r.RecordCount(), 0);
    ASSERT_TRUE(base.Open());
    AppendRecords(1);
    ASSERT_TRUE(base.DeleteAll());  // open: emptied, not removed
    EXPECT_EQ(FileBytes().size(), 0u);
    base.Close();
    EXPECT_EQ(SystemBoxes(), 0);
}

TEST(StorageFolders, MissingFolderReportsBadPathWithTheFullPath) {
    TempProgramFolder folder(false);  // no daten/
    RecordingPort port;
    TestRecord r;
    EXPECT_FALSE(r.Append());
    EXPECT_EQ(r.Belegt, 0);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_TRUE(port.boxes[0].system);
    EXPECT_EQ(port.boxes[0].style, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(port.LastText(), kErrorIntro + Utf8ToCp1252("Ungültiger Dateiname") + "\n" +
                                   folder.Data("test.dat").string());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "daten"));
}

}  // namespace
