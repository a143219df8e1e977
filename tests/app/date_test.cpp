#include <gtest/gtest.h>

#include "app/date.h"
#include "platform/clock.h"

namespace {

class DateTest : public ::testing::Test {
protected:
    // Today is pinned to 15 March 2009 (a date whose month has 31 days).
    void SetUp() override { SetTodayOverride(15, 3, 2009); }
    void TearDown() override { ClearTodayOverride(); }
};

TEST_F(DateTest, ParsesTypedDates) {
    const struct { const char* text; const char* expected; } cases[] = {
        // separated form
        {"31.2.2009", "28.02.2009"},          // clamped to the month
        {"31.2.2008", "29.02.2008"},
        {"24.12", "24.12.2009"},              // today's year
        {"24", "24.03.2009"},                 // today's month and year
        {"24.12.08", "24.12.2008"},
        {"24.12.45", "24.12.1945"},
        {"24.12.29", "24.12.2029"},
        {"24.12.30", "24.12.1930"},
        {"24.12.208", "24.12.2008"},
        {"24.12.199", "24.12.1999"},
        {"24.12.450", nullptr},
        {"24,12,2008", "24.12.2008"},
        {"24..12.,2008", "24.12.2008"},       // runs of separators count as one
        {"24.12.2101", nullptr},
        {"24.13.2008", nullptr},
        {"0.12.2008", nullptr},
        {"24.", "24.03.2009"},
        // digits only
        {"241208", "24.12.2008"},
        {"24122008", "24.12.2008"},
        {"2412", "24.12.2009"},
        {"241225", "24.12.1925"},            // widened through Set
        {"241220", "24.12.2020"},
        {"310209", "28.02.2009"},
        {"5", "05.03.2009"},
        {"0", nullptr},
        {"00", nullptr},
        {"", nullptr},
        {"123", nullptr},
        {"2412200", nullptr},
        {"2413", nullptr},
        {"24121799", nullptr},
        {"ab", nullptr},
        // ranges
        {"28.12-03.01.2009", "28.12.2008"},   // December into January
        {"24.12.2008-26.12.2008", "24.12.2008"},
        {"24.12-26.12.2008", "24.12.2008"},
        {"24.12.-26.12.2008", "24.12.2000"},  // empty year piece reads 0, widened
        {"31.11.2008-", "30.11.2008"},
        {"0.12.2008-3.12.2008", nullptr},     // falls through; no form fits
        {"1-2-3", nullptr},
    };
    for (const auto& c : cases) {
        CDatum d;
        d.Set(1, 1, 1999);
        const bool ok = d.Parse(c.text);
        if (c.expected) {
            EXPECT_TRUE(ok) << c.text;
            EXPECT_EQ(d.Format(), c.expected) << c.text;
        } else {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_EQ(d.Format(), "01.01.1999") << c.text << ": unchanged on failure";
        }
    }
}

TEST_F(DateTest, OnlyTheFirst78CharactersCount) {
    CDatum d;
    // Read whole, this would be a range ending in January 2009 and give 2008.
    EXPECT_TRUE(d.Parse("24.12" + std::string(73, ' ') + "-03.01.2009"));
    EXPECT_EQ(d.Format(), "24.12.2009");
}

TEST_F(DateTest, SetChecksRangesAndWidensTwoDigitYears) {
    CDatum d;
    EXPECT_TRUE(d.Set(31, 2, 2009));  // the day is not checked against the month
    EXPECT_EQ(d.Format(), "31.02.2009");
    EXPECT_TRUE(d.Set(1, 1, 21));
    EXPECT_EQ(d.Year, 1921);
    EXPECT_TRUE(d.Set(1, 1, 0));
    EXPECT_EQ(d.Year, 2000);
    EXPECT_FALSE(d.Set(0, 1, 2000));
    EXPECT_FALSE(d.Set(1, 13, 2000));
    EXPECT_FALSE(d.Set(1, 1, 2101));
    EXPECT_EQ(d.Format(), "01.01.2000");
    EXPECT_TRUE(d.SetClamped(30, 2, 1900));  // every fourth year is a leap year
    EXPECT_EQ(d.Format(), "29.02.1900");
    EXPECT_TRUE(d.SetClamped(31, 4, 2010));
    EXPECT_EQ(d.Format(), "30.04.2010");
}

TEST_F(DateTest, StorageFormOrderAndEmptyDates) {
    CDatum d;
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_EQ(d.Format(), "");
    EXPECT_EQ(d.ToStorage(), 0);
    d.Set(24, 12, 2008);
    EXPECT_EQ(d.ToStorage(), 24 + 256 * 12 + 65536 * 2008);
    CDatum e;
    e.FromStorage(d.ToStorage());
    EXPECT_TRUE(Equal(d, e));
    e.FromStorage(0);
    EXPECT_TRUE(e.IsEmpty());

    CDatum later;
    later.Set(1, 1, 2009);
    EXPECT_TRUE(Earlier(d, later));
    EXPECT_FALSE(Earlier(later, d));
    EXPECT_FALSE(Earlier(d, d));
    EXPECT_FALSE(Earlier(CDatum(), later));  // empty is never earlier

    CDatum today;
    today.Today();
    EXPECT_EQ(today.Format(), "15.03.2009");
}

TEST_F(DateTest, EditFieldTextThatDoesNotParseStoresAnEmptyDate) {
    CDatum d;
    d.Set(1, 1, 2000);
    d.FromFieldText("");
    EXPECT_TRUE(d.IsEmpty());
    d.Set(1, 1, 2000);
    d.FromFieldText("32.x");
    EXPECT_TRUE(d.IsEmpty());
    d.FromFieldText("3.4.05");
    EXPECT_EQ(d.Format(), "03.04.2005");
}

}  // namespace
