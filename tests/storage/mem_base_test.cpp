/*
 * Tests the in-memory record store CMemBase, which keeps records as consecutive images indexed by
 * position, that position being the record's Dnr. The first Add fixes the record length from the
 * record's type: 64 bytes for TestRecord and 270 for CJPGFilename. Empty keeps that length. Add
 * writes the new position and occupancy back into the caller's object, while AddCopy leaves it
 * untouched. Find, FindByNummer and Next consider only occupied records, and Next keeps a cursor
 * that Stop resets.
 */
#include <gtest/gtest.h>

#include <string>

#include "storage/mem_base.h"
#include "storage_fixture.h"

namespace {

TestRecord Named(const std::string& name, int nummer, int externKey) {
    TestRecord r;
    r.SetName(name);
    r.Nummer = nummer;
    r.Extern = externKey;
    return r;
}

TEST(MemBase, FirstAddFixesTheLengthAndImagesFollowEachOther) {
    CMemBase store;
    EXPECT_EQ(store.Count(), 0);
    TestRecord probe;
    // An empty store fails every lookup and every walk.
    EXPECT_FALSE(store.ReadAt(probe, 0));
    EXPECT_FALSE(store.Find(-1, -1, probe));
    EXPECT_FALSE(store.Next(probe));

    TestRecord a = Named("A", 10, 1);
    a.Dnr = 55;
    ASSERT_TRUE(store.Add(a));
    EXPECT_EQ(store.RecordLength(), 64);
    // Add replaced the caller's Dnr 55 with position 0 and marked the record occupied.
    EXPECT_EQ(a.Dnr, 0);
    EXPECT_EQ(a.Belegt, 1);

    TestRecord b = Named("B", 20, 2);
    b.Dnr = 7;
    ASSERT_TRUE(store.AddCopy(b));
    EXPECT_EQ(b.Dnr, 7);  // the caller's object is unchanged
    EXPECT_EQ(b.Belegt, 0);
    EXPECT_EQ(store.Count(), 2);

    TestRecord back;
    ASSERT_TRUE(store.ReadAt(back, 1));
    // The stored copy of b got position 1 and occupancy 1, although b itself still has 7 and 0.
    EXPECT_EQ(back.Dnr, 1);
    EXPECT_EQ(back.Belegt, 1);
    EXPECT_EQ(back.GetName(), "B");
    EXPECT_FALSE(store.ReadAt(back, 2));

    back.Zahl = 77;
    ASSERT_TRUE(store.WriteAt(back));
    TestRecord again;
    ASSERT_TRUE(store.ReadAt(again, 1));
    EXPECT_EQ(again.Zahl, 77);
    // WriteAt takes the position from Dnr, and 5 is not below the count of 2, so nothing is
    // written.
    back.Dnr = 5;  // past the end
    EXPECT_FALSE(store.WriteAt(back));

    store.Empty();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.RecordLength(), 64);
}

TEST(MemBase, FindSkipsFreeRecordsAndMatchesBothKeys) {
    CMemBase store;
    TestRecord r = Named("frei", 1, 1);
    store.Add(r);
    r.Belegt = 0;
    // Writing the record back with Belegt 0 frees position 0. Its Nummer 1 then must not be found
    // by Find.
    store.WriteAt(r);  // record 0 becomes free
    for (auto rec : {Named("eins", 1, 5), Named("zwei", 2, 5), Named("drei", 2, 6)}) store.Add(rec);

    struct Case {
        int nummer, externKey;
        const char* expected;  // nullptr: not found
    } cases[] = {{-1, -1, "eins"}, {1, -1, "eins"}, {2, -1, "zwei"}, {-1, 6, "drei"},
                 {2, 6, "drei"},   {1, 6, nullptr}, {9, -1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nummer) + "/" + std::to_string(c.externKey));
        TestRecord found = Named("vorher", 0, 0);
        bool ok = store.Find(c.nummer, c.externKey, found);
        EXPECT_EQ(ok, c.expected != nullptr);
        EXPECT_EQ(found.GetName(), c.expected ? c.expected : "vorher");
    }
    TestRecord byNummer;
    ASSERT_TRUE(store.FindByNummer(2, byNummer));
    // "zwei" is at position 2, behind the free "frei" at 0 and "eins" at 1.
    EXPECT_EQ(byNummer.Dnr, 2);
}

TEST(MemBase, WalkVisitsOccupiedRecordsAndStopRestartsIt) {
    CMemBase store;
    for (int i = 0; i < 4; ++i) {
        TestRecord r = Named("r" + std::to_string(i), i, i);
        store.Add(r);
    }
    TestRecord r;
    ASSERT_TRUE(store.ReadAt(r, 2));
    r.Belegt = 0;
    store.WriteAt(r);

    std::vector<int> seen;
    while (store.Next(r)) seen.push_back(r.Dnr);
    // The walk skips freed position 2 and returns false after the last occupied record.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 3}));

    // After a walk has run out, the next call starts again at position 0.
    ASSERT_TRUE(store.Next(r));
    ASSERT_TRUE(store.Next(r));
    EXPECT_EQ(r.Dnr, 1);
    // Stop makes the next call return false, and the call after that restarts at position 0.
    store.Stop();
    EXPECT_FALSE(store.Next(r));
    ASSERT_TRUE(store.Next(r));
    EXPECT_EQ(r.Dnr, 0);
}

TEST(MemBase, JpgFilenameRecordIs270Bytes) {
    CMemBase store;
    CJPGFilename a;
    a.Nummer = 3;
    a.SetFileName(std::string(300, 'b'));
    // SetFileName keeps the first 260 of the 300 characters.
    EXPECT_EQ(std::string(a.FileName), std::string(260, 'b'));
    ASSERT_TRUE(store.Add(a));
    EXPECT_EQ(store.RecordLength(), 270);
    CJPGFilename b;
    b.SetFileName("dvd12.jpg");
    b.Nummer = 4;
    store.Add(b);
    CJPGFilename found;
    ASSERT_TRUE(store.FindByNummer(4, found));
    EXPECT_STREQ(found.FileName, "dvd12.jpg");
}

}  // namespace
