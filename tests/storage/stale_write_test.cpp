// A record read from its slot is written back only while the slot still holds
// what was read: a copy that went stale (changed, deleted, or the slot reused by
// another record) writes nothing and says so.
#include <gtest/gtest.h>

#include <functional>

#include "storage_fixture.h"

namespace {

TEST_F(StorageTest, AStaleCopyWritesNothing) {
    struct Case {
        const char* what;
        std::function<void()> elsewhere;  // what another window or program does
    } cases[] = {
        {"changed and saved", [] {
             TestRecord other;
             ASSERT_TRUE(other.LoadByNummer(2));
             other.SetName("Anderswo");
             ASSERT_TRUE(other.Save());
         }},
        {"deleted", [] { ASSERT_TRUE(TestRecord().Delete(2)); }},
        {"deleted, slot reused", [] {
             ASSERT_TRUE(TestRecord().Delete(2));
             TestRecord fresh;
             fresh.SetName("Neuer Film");
             ASSERT_TRUE(fresh.Append());
             ASSERT_EQ(fresh.Dnr, 1);
         }},
        {"file cut short", [] { ASSERT_TRUE(TestBase::Instance().SetRecordCount(1)); }},
    };
    AppendRecords(3);
    const std::string original = FileBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFileBytes(original);
        TestRecord mine;
        ASSERT_TRUE(mine.LoadByNummer(2));
        ASSERT_EQ(mine.Dnr, 1);
        c.elsewhere();
        const std::string theirs = FileBytes();
        mine.SetName("Meine Fassung");
        EXPECT_FALSE(mine.Save());
        EXPECT_TRUE(TestBase::Instance().LastWriteStale());
        EXPECT_EQ(FileBytes(), theirs);
        EXPECT_TRUE(port.boxes.empty());  // the caller decides what to tell
        EXPECT_FALSE(mine.Delete());      // a stale copy cannot delete either
        EXPECT_EQ(FileBytes(), theirs);
    }
}

TEST_F(StorageTest, AFreshCopySavesAgainAndAStaleOneCanBeAppended) {
    AppendRecords(3);
    TestRecord first, second;
    ASSERT_TRUE(first.LoadByNummer(2));
    ASSERT_TRUE(second.LoadByNummer(2));  // a second window on the same record
    first.SetName("Erste");
    ASSERT_TRUE(first.Save());
    EXPECT_FALSE(TestBase::Instance().LastWriteStale());
    first.SetName("Erste, nochmals");
    ASSERT_TRUE(first.Save());  // what it wrote is what it now expects

    second.SetName("Zweite");
    EXPECT_FALSE(second.Save());
    EXPECT_TRUE(TestBase::Instance().LastWriteStale());
    TestRecord stored;
    ASSERT_TRUE(stored.LoadByNummer(2));
    EXPECT_EQ(stored.GetName(), "Erste, nochmals");

    // Kept as a new record, the stale edit leaves the other one alone.
    ASSERT_TRUE(second.Append());
    EXPECT_EQ(second.Dnr, 3);
    EXPECT_EQ(second.Nummer, 4);
    ASSERT_TRUE(stored.LoadByNummer(4));
    EXPECT_EQ(stored.GetName(), "Zweite");
    ASSERT_TRUE(stored.LoadByNummer(2));
    EXPECT_EQ(stored.GetName(), "Erste, nochmals");

    // A record made in memory (no image read) is written as it always was.
    TestRecord byHand;
    byHand.Belegt = 1;
    byHand.Dnr = 0;
    byHand.Nummer = 1;
    byHand.SetName("Von Hand");
    EXPECT_TRUE(byHand.Save());
    EXPECT_EQ(Slot(0).substr(9, 8), "Von Hand");
}

}  // namespace
