// Writes reach the disk before an operation reports success: one sync per
// operation, a failed sync is a failed operation, and a batch holds the syncs
// back until it flushes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/codepage.h"
#include "platform/fault_injecting_file.h"
#include "storage/sync_batch.h"
#include "storage_fixture.h"

namespace {

// Three records are written before the counting file system is installed, so setup's syncs are not
// counted; TearDown removes it again.
class DurableWriteTest : public StorageTest {
protected:
    void SetUp() override {
        AppendRecords(3);
        SetFileSystem(&fs);
    }
    void TearDown() override { SetFileSystem(nullptr); }
    FaultInjectingFileSystem fs;
};

// Each helper returns whether its operation succeeded, so the table below can drive every case the
// same way.
bool SaveLoaded() {
    TestRecord r;
    if (!r.LoadByNummer(2)) return false;
    r.Zahl = 77;
    return r.Save();
}
bool AppendOne() {
    TestRecord r;
    r.SetName("Neu");
    return r.Append();
}
bool DeleteLoaded() {
    TestRecord r;
    return r.LoadByNummer(3) && r.Delete();
}
bool DeleteByNummer() { return TestRecord().Delete(1); }
bool Shorten() { return TestBase::Instance().SetRecordCount(2); }

// The cases run in table order on one file, each on the state the one before left: record 3 is
// deleted before the file is shortened to two records.
const struct WriteCase {
    const char* what;
    bool (*operation)();
} kWrites[] = {
    {"save", SaveLoaded},           {"append", AppendOne}, {"delete", DeleteLoaded},
    {"delete by number", DeleteByNummer}, {"shorten", Shorten},
};

TEST_F(DurableWriteTest, EachWriteIsSyncedOnceBeforeItReturns) {
    for (const WriteCase& c : kWrites) {
        SCOPED_TRACE(c.what);
        // The count is taken per case, so each operation must add exactly one sync.
        const int before = fs.Syncs();
        EXPECT_TRUE(c.operation());
        EXPECT_EQ(fs.Syncs(), before + 1);
    }
    // Reading syncs nothing.
    const int before = fs.Syncs();
    TestRecord r;
    while (r.Next()) {
    }
    EXPECT_TRUE(r.LoadByNummer(2));
    EXPECT_EQ(fs.Syncs(), before);
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(DurableWriteTest, AFailedSyncFailsTheWriteWithAMessage) {
    const std::string path = folder.Data("test.dat").string();
    // From here every sync fails with kCauseHardIO; each operation must then return false, show
    // one system box with the cause text and path, and leave the base closed.
    fs.FailSyncs(kCauseHardIO);
    for (const WriteCase& c : kWrites) {
        SCOPED_TRACE(c.what);
        port.boxes.clear();
        EXPECT_FALSE(c.operation());
        ASSERT_EQ(SystemBoxes(), 1);
        EXPECT_EQ(port.boxes[0].text, "Der folgende Fehler ist aufgetreten:\n" + Utf8ToCp1252("Hardwarefehler") +
                                          "\n" + path);
        EXPECT_FALSE(TestBase::Instance().IsOpen());
    }
    fs.FailSyncs(0);
    // With syncs working again, an append succeeds on the closed base.
    EXPECT_TRUE(AppendOne());
}

TEST_F(DurableWriteTest, ABatchSyncsOncePerFileWhenItFlushes) {
    const int start = fs.Syncs();
    {
        CSyncBatch batch;
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(AppendOne());
        ASSERT_TRUE(SaveLoaded());
        // Inside a batch the twelve writes so far have not synced yet.
        EXPECT_EQ(fs.Syncs(), start);
        {
            CSyncBatch inner;  // joins the outer batch
            ASSERT_TRUE(AppendOne());
            EXPECT_TRUE(inner.Flush());
        }
        // The inner flush syncs once for all writes pending in the outer batch.
        EXPECT_EQ(fs.Syncs(), start + 1);
        EXPECT_TRUE(batch.Flush());  // nothing new
        EXPECT_EQ(fs.Syncs(), start + 1);
        ASSERT_TRUE(AppendOne());
        // A write after a flush is held back again until the batch flushes or ends.
        EXPECT_EQ(fs.Syncs(), start + 1);
    }
    EXPECT_EQ(fs.Syncs(), start + 2);  // the end of the batch flushes

    CSyncBatch failing;
    ASSERT_TRUE(AppendOne());
    fs.FailSyncs(kCauseHardIO);
    // A flush whose sync fails returns false and reports one system box.
    EXPECT_FALSE(failing.Flush());
    EXPECT_EQ(SystemBoxes(), 1);
    fs.FailSyncs(0);
}

}  // namespace
