/*
 * Tests CDataSet by itself, without any file. Each damaged field is checked against IsValid before
 * Repair and against its repaired value after it. Other tests cover Name truncation, that file
 * operations fail when no file is attached, and that CopyFrom brings over every field, including
 * Dnr and occupancy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "storage/records.h"
#include "storage_fixture.h"

namespace {

// Describes one repair case. The damage is applied to a freshly built CDataSet, and valid is the
// expected result of IsValid before Repair.
struct RepairCase {
    const char* what;
    std::function<void(CDataSet&)> damage;
    bool valid;
    std::function<void(const CDataSet&)> check;  // after Repair
};

TEST(Records, ValidityAndRepair) {
    const RepairCase cases[] = {
        {"cleared", [](CDataSet&) {}, true, [](const CDataSet& r) { EXPECT_EQ(r.Symbol, -1); }},
        {"Belegt 7", [](CDataSet& r) { r.Belegt = 7; }, false,
         [](const CDataSet& r) { EXPECT_EQ(r.Belegt, 1); }},
        {"Belegt -56", [](CDataSet& r) { r.Belegt = -56; }, false,
         [](const CDataSet& r) { EXPECT_EQ(r.Belegt, 1); }},
        {"Nummer -5", [](CDataSet& r) { r.Nummer = -5; }, false,
         [](const CDataSet& r) { EXPECT_EQ(r.Nummer, 0); }},
        {"Nummer -1 stays", [](CDataSet& r) { r.Nummer = -1; }, false,
         [](const CDataSet& r) {
             EXPECT_EQ(r.Nummer, -1);
             EXPECT_FALSE(r.IsValid());
         }},
        {"Name without NUL", [](CDataSet& r) { std::memset(r.Name, 'A', sizeof r.Name); }, false,
         [](const CDataSet& r) {
             EXPECT_EQ(r.Name[39], '\0');
             EXPECT_EQ(r.GetName(), std::string(39, 'A'));
         }},
        {"Typ -3", [](CDataSet& r) { r.Typ = -3; }, false, [](const CDataSet& r) { EXPECT_EQ(r.Typ, 0); }},
        {"Symbol 999", [](CDataSet& r) { r.Symbol = 999; }, true,
         [](const CDataSet& r) { EXPECT_EQ(r.Symbol, 999); }},
        {"Symbol 1000", [](CDataSet& r) { r.Symbol = 1000; }, false,
         [](const CDataSet& r) { EXPECT_EQ(r.Symbol, -1); }},
        {"Symbol -2", [](CDataSet& r) { r.Symbol = -2; }, false,
         [](const CDataSet& r) { EXPECT_EQ(r.Symbol, -1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDataSet r;
        c.damage(r);
        EXPECT_EQ(r.IsValid(), c.valid);
        // Repair returns true in every case here, including the one that stays invalid.
        EXPECT_TRUE(r.Repair());
        c.check(r);
    }
}

// SetName keeps at most 39 characters. As Name[10] shows after "kurz", it clears the bytes past
// the copied text.
TEST(Records, SetNameKeepsAtMost39CharactersAndTerminates) {
    CDataSet r;
    r.SetName(std::string(50, 'x'));
    EXPECT_EQ(r.GetName(), std::string(39, 'x'));
    EXPECT_EQ(r.Name[39], '\0');
    r.SetName("kurz");
    EXPECT_EQ(r.GetName(), "kurz");
    EXPECT_EQ(r.Name[4], '\0');
    EXPECT_EQ(r.Name[10], '\0');
}

TEST(Records, OperationsWithoutAFileFail) {
    CDataSet r;
    // With no file attached, every file operation fails and the count is 0 instead of an error.
    EXPECT_EQ(r.GetFile(), nullptr);
    EXPECT_FALSE(r.Save());
    EXPECT_FALSE(r.Append());
    EXPECT_FALSE(r.Next());
    EXPECT_FALSE(r.LoadByNummer(1));
    EXPECT_FALSE(r.DeleteAll());
    EXPECT_EQ(r.RecordCount(), 0);
}

TEST_F(StorageTest, CopyFromGoesThroughTheImage) {
    TestRecord a;
    a.Belegt = 1;
    a.Dnr = 17;
    a.Nummer = 3;
    a.Extern = 4;
    a.SetName("Quelle");
    a.Zahl = 99;
    std::memcpy(a.Text, "abcdefg", 7);
    TestRecord b;
    b.Zahl = 5;
    // Every field is taken from a, so b's own Zahl of 5 is replaced by 99, and Dnr and Belegt come
    // across as well.
    EXPECT_TRUE(b.CopyFrom(a));
    EXPECT_EQ(b.Dnr, 17);
    EXPECT_EQ(b.Belegt, 1);
    EXPECT_EQ(b.Nummer, 3);
    EXPECT_EQ(b.Extern, 4);
    EXPECT_EQ(b.GetName(), "Quelle");
    EXPECT_EQ(b.Zahl, 99);
    EXPECT_EQ(std::string(b.Text, 7), "abcdefg");
}

}  // namespace
