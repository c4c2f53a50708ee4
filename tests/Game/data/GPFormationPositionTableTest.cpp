/*
 * Fills a table with formations of known numbers and checks how it keeps them: ten per kind at
 * most, numbered from 1 in the order of adding, with null for a number or kind that holds nothing.
 * Kinds 2 and 3 take entries, while 0 and 4 are refused.
 */
#include "Game/data/rules/GPFormationPositionTable.h"

#include <gtest/gtest.h>

namespace {

GPFormationPosition::Values Pairs(float base) {
    GPFormationPosition::Values values;
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = base + static_cast<float>(i);
    }
    return values;
}

TEST(GPFormationPositionTable, KeepsTenFormationsPerKindInOrder) {
    GPFormationPositionTable table;
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(table.AddPosition(2, Pairs(100.0f * i)));
    }
    // The eleventh entry of kind 2 is refused, yet kind 3 still takes one: the limit counts per
    // kind.
    EXPECT_FALSE(table.AddPosition(2, Pairs(-1.0f)));
    EXPECT_TRUE(table.AddPosition(3, Pairs(0.0f)));
    EXPECT_FALSE(table.AddPosition(0, Pairs(0.0f)));
    EXPECT_FALSE(table.AddPosition(4, Pairs(0.0f)));
    EXPECT_EQ(table.GetCount(2), 10);

    EXPECT_EQ(table.GetPosition(2, 0), nullptr);
    EXPECT_EQ(table.GetPosition(2, 11), nullptr);
    EXPECT_EQ(table.GetPosition(1, 1), nullptr);
    EXPECT_EQ(table.GetPosition(0, 1), nullptr);
    // Number 3 is the loop's i = 2, so its base is 200 and its last pair is 200 + 18 and 200 + 19.
    const GPFormationPosition* third = table.GetPosition(2, 3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetKind(), 2u);
    // Pairs come as (x0, z0, x1, z1, ...).
    EXPECT_FLOAT_EQ(third->GetXArray()[0], 200.0f);
    EXPECT_FLOAT_EQ(third->GetZArray()[0], 201.0f);
    EXPECT_FLOAT_EQ(third->GetXArray()[9], 218.0f);
    EXPECT_FLOAT_EQ(third->GetZArray()[9], 219.0f);

    table.Clear();
    EXPECT_EQ(table.GetPosition(2, 1), nullptr);
    EXPECT_TRUE(table.AddPosition(2, Pairs(5.0f)));
    EXPECT_FLOAT_EQ(table.GetPosition(2, 1)->GetXArray()[0], 5.0f);
}

} // namespace
