/*
 * Checks that string ids are unique, and that an unknown id loads empty and reports no string.
 */
#include <gtest/gtest.h>

#include "resources/string_table.h"

TEST(StringTable, IdsAreUnique) { EXPECT_EQ(StringTableDuplicateId(), 0); }

TEST(StringTable, HandsOutWindows1252) {
    EXPECT_EQ(LoadString(100), "204");
    EXPECT_EQ(LoadString(29030), "Nein");
    EXPECT_EQ(LoadString(-5), "");
    EXPECT_FALSE(HasString(-5));
}
