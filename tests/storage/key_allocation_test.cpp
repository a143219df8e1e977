// Key allocation keeps what it read between appends. These tests hold it to
// the keys a reading of the file's bytes gives, also when something else
// writes the file between two appends.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "storage/key_cache.h"
#include "storage_fixture.h"

namespace {

struct Keys {
    int slot, nummer, externKey;
};

// The keys the next append must get, read from the file's bytes by the rules:
// the first free slot, the largest Nummer below 30 000 000 plus one (at least
// slot count + 1), the smallest Extern >= the proposed one that no slot holds.
Keys ExpectedKeys(const std::string& bytes, int proposed) {
    const int slots = static_cast<int>(bytes.size() / TestBase::kLength);
    Keys k{slots, slots + 1, std::max(proposed, 1)};
    std::set<int> held;
    for (int s = 0; s < slots; ++s) {
        const std::size_t at = std::size_t(s) * TestBase::kLength;
        if (bytes[at] == 0 && k.slot == slots) k.slot = s;
        const int nummer = LoadLE32(bytes, at + 1);
        if (nummer < 30000000 && nummer >= k.nummer) k.nummer = nummer + 1;
        held.insert(LoadLE32(bytes, at + 5));
    }
    while (held.count(k.externKey)) ++k.externKey;
    return k;
}

void StoreLE32(std::string& bytes, std::size_t at, int value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((unsigned(value) >> (8 * i)) & 0xFF);
}

TEST_F(StorageTest, AppendsAgreeWithTheFileThroughDeletesEditsAndReuse) {
    std::mt19937 rng(29);
    int appends = 0;
    for (int step = 0; step < 600; ++step) {
        const int what = static_cast<int>(rng() % 10);
        const std::string bytes = FileBytes();
        const int slots = static_cast<int>(bytes.size() / TestBase::kLength);
        if (what < 7 || slots == 0) {
            // Proposals that collide with held values (deleted records' too).
            const int proposed = static_cast<int>(rng() % (slots + 3));
            const Keys want = ExpectedKeys(bytes, proposed);
            TestRecord r;
            r.Extern = proposed;
            ASSERT_TRUE(r.Append()) << port.LastText();
            ASSERT_EQ(r.Dnr, want.slot) << "step " << step;
            ASSERT_EQ(r.Nummer, want.nummer) << "step " << step;
            ASSERT_EQ(r.Extern, want.externKey) << "step " << step;
            ++appends;
        } else {
            TestRecord r;
            if (!TestBase::Instance().ReadRecord(static_cast<int>(rng() % slots), r) || r.Belegt != 1)
                continue;
            if (what < 9) {
                ASSERT_TRUE(r.Delete());
            } else {
                // An edited film number; now and then a Nummer far up.
                r.Extern = static_cast<int>(rng() % (slots + 5)) + 1;
                if (rng() % 4 == 0) r.Nummer = slots + 40;
                ASSERT_TRUE(r.Save());
            }
        }
        const int proposed = static_cast<int>(rng() % 8);
        ASSERT_EQ(TestBase::Instance().FreeExtern(proposed),
                  ExpectedKeys(FileBytes(), proposed).externKey)
            << "step " << step;
    }
    EXPECT_GT(appends, 300);
    EXPECT_EQ(SystemBoxes(), 0);
}

// Another program changes the file between two appends, within the same tick
// of the system clock, without changing its length: the second append must
// see it all the same.
TEST_F(StorageTest, AppendSeesAnotherWriterRightAfterTheLastAppend) {
    struct Case {
        const char* what;
        void (*change)(std::string& bytes);
        int proposed;
    };
    const Case cases[] = {
        {"slot 2 freed", [](std::string& b) { b[2 * 64] = 0; }, 0},
        {"Extern 6 taken by slot 4", [](std::string& b) { StoreLE32(b, 4 * 64 + 5, 6); }, 6},
        {"Nummer 90 stored", [](std::string& b) { StoreLE32(b, 3 * 64 + 1, 90); }, 0},
        {"file replaced by a shorter one",
         [](std::string& b) { b.resize(3 * 64); }, 0},
    };
    for (const Case& c : cases) {
        TestBase::Instance().DeleteAll();
        AppendRecords(5);
        std::string bytes = FileBytes();
        c.change(bytes);
        SetFileBytes(bytes);
        const Keys want = ExpectedKeys(bytes, c.proposed);
        TestRecord r;
        r.Extern = c.proposed;
        ASSERT_TRUE(r.Append()) << c.what;
        EXPECT_EQ(r.Dnr, want.slot) << c.what;
        EXPECT_EQ(r.Nummer, want.nummer) << c.what;
        EXPECT_EQ(r.Extern, want.externKey) << c.what;
    }
}

TEST(KeyCache, RunsOfHeldValuesSplitAndJoin) {
    KeyCache keys;
    // Slots 0-5 hold Extern 1, 2, 3, 5, 5, 7; slot 2 is free.
    const int held[] = {1, 2, 3, 5, 5, 7};
    for (int s = 0; s < 6; ++s) keys.AddSlot(s, s != 2, s + 1, held[s]);
    keys.SetSlotCount(6);
    EXPECT_EQ(keys.FreeExternFrom(1), 4);
    EXPECT_EQ(keys.FreeExternFrom(5), 6);
    EXPECT_EQ(keys.FreeExternFrom(7), 8);
    EXPECT_EQ(keys.FreeExternFrom(-3), -3);
    EXPECT_EQ(keys.FirstFreeSlot(), 2);
    EXPECT_EQ(keys.NextNummer(), 7);

    // Reusing slot 2 gives up its Extern 3 and takes 4: 1-2 and 4-5 remain.
    keys.Occupy(2, 7, 4, 6);
    EXPECT_EQ(keys.FreeExternFrom(1), 3);
    EXPECT_EQ(keys.FreeExternFrom(4), 6);
    EXPECT_EQ(keys.FirstFreeSlot(), 6);
    EXPECT_EQ(keys.NextNummer(), 8);
    // 6 joins 4-5 and 7 into one run; a Nummer past the limit is not counted.
    keys.Occupy(6, 30000000, 6, 7);
    EXPECT_EQ(keys.FreeExternFrom(4), 8);
    EXPECT_EQ(keys.NextNummer(), 8);
    keys.Occupy(7, 9, 2147483647, 8);
    EXPECT_EQ(keys.FreeExternFrom(3), 3);
    EXPECT_EQ(keys.NextNummer(), 10);
}

}  // namespace
