/*
 * Pins the numbers of the game rules: prices, caps, weights, costs and bonuses from the built-in
 * tables, then the experience tables, which a caller fills. Lookups outside a table are expected
 * to give a neutral answer such as 0, -1, null or a prohibitive price. The last tests follow
 * experience as it is spent level by level, where the outputs are a new level and the remainder.
 */
#include "Game/data/rules/GPGameRule.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(GPGameRule, BuiltInTablesAnswerWithNeutralValuesOutside) {
    const GPGameRule rule;
    struct Case {
        const char* what;
        int got;
        int expected;
    };
    // The item sell price doubles with each step from 50: 50 x 2^5 = 1600 for 5. At 40 the
    // doubling no longer fits an int and is held at INT_MAX, and at -40 it has shrunk to 0. Most
    // other pairs of rows sit on both sides of a table's edge, such as enchant cost 7 and 8.
    const Case cases[] = {
        {"hero sell 6/10", rule.GetHeroSellPrice(6, 10), 6850},
        {"hero sell 7/3", rule.GetHeroSellPrice(7, 3), 100},
        {"hero sell 1/1", rule.GetHeroSellPrice(1, 1), 200},
        {"item sell 1", rule.GetItemSellPrice(1), 100},
        {"item sell 0", rule.GetItemSellPrice(0), 50},
        {"item sell 5", rule.GetItemSellPrice(5), 1600},
        {"item sell 40 saturates", rule.GetItemSellPrice(40), INT_MAX},
        {"item sell -40", rule.GetItemSellPrice(-40), 0},
        {"cap 2/35", rule.GetLevelCapValue(2, 35), 13000},
        {"cap 1/29", rule.GetLevelCapValue(1, 29), 4500},
        {"cap 6/39", rule.GetLevelCapValue(6, 39), 160000},
        {"cap 6/38", rule.GetLevelCapValue(6, 38), 160000},
        {"cap 3/40", rule.GetLevelCapValue(3, 40), 0},
        {"cap 0/30", rule.GetLevelCapValue(0, 30), 0},
        {"cap 7/30", rule.GetLevelCapValue(7, 30), 0},
        {"weight 3/0", rule.GetTargetSlotWeight(3, 0), 0},
        {"weight 3/1", rule.GetTargetSlotWeight(3, 1), 720},
        {"weight 4/5", rule.GetTargetSlotWeight(4, 5), 40},
        {"weight 5/1", rule.GetTargetSlotWeight(5, 1), 0},
        {"enchant cost 7", rule.GetItemEnchantCost(7), 10000},
        {"enchant cost 8", rule.GetItemEnchantCost(8), 0},
        {"accessory cost 7", rule.GetAccessoryEnchantCost(7), 99999},
        {"cost3 6", rule.GetItemCost3(6), 300000},
        {"cost3 0", rule.GetItemCost3(0), 0},
        {"level exp 4/4", rule.GetItemLevelExp(4, 4), 200},
        {"level exp 4/5", rule.GetItemLevelExp(4, 5), 0},
        {"attack 7/5", rule.GetItemAttackPerLevel(7, 5), 150},
        {"defence 2/3", rule.GetItemDefencePerLevel(2, 3), 6},
        {"gem attack 7/5", rule.GetGemAttackPerLevel(7, 5), 0},
        {"gem defence 6/2", rule.GetGemDefencePerLevel(6, 2), 32},
        {"max HP 1/0", rule.GetItemMaxHPPerLevel(1, 0), 0},
        {"max HP 6/6", rule.GetItemMaxHPPerLevel(6, 6), 0},
        {"item slot 10", rule.GetExtraItemSlotPrice(10), 1200},
        {"item slot 11", rule.GetExtraItemSlotPrice(11), 100000000},
        {"hero slot 20", rule.GetExtraHeroSlotPrice(20), 3000},
        {"hero slot 21", rule.GetExtraHeroSlotPrice(21), 100000000},
        {"hero slot 0", rule.GetExtraHeroSlotPrice(0), 100000000},
        {"reward step 6", rule.GetRewardStepThreshold(6), 45000},
        {"reward step 7", rule.GetRewardStepThreshold(7), -1},
    };
    // The label is streamed because the loop shares one assertion, and a failure would otherwise
    // not tell which row broke.
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
}

TEST(GPGameRule, EnchantBonusesShareTheRowOfJobsOneAndTwo) {
    const GPGameRule rule;
    const GPEnchantBonus* job1 = rule.GetEnchantBonus(1, 6);
    const GPEnchantBonus* job2 = rule.GetEnchantBonus(2, 6);
    // A null row has to end the test here, since the next lines read through the pointer.
    ASSERT_NE(job1, nullptr);
    ASSERT_NE(job2, nullptr);
    EXPECT_EQ(job1->GetAttack(), 46);
    EXPECT_EQ(job2->GetMaxHP(), 95);
    const GPEnchantBonus* job3 = rule.GetEnchantBonus(3, 1);
    ASSERT_NE(job3, nullptr);
    EXPECT_EQ(job3->GetDefence(), 8);
    EXPECT_EQ(rule.GetEnchantBonus(5, 6)->GetMaxHP(), 131);
    // Job 0 and level 7 lie outside the table and give null, so callers must test the pointer
    // before they use it.
    EXPECT_EQ(rule.GetEnchantBonus(0, 1), nullptr);
    EXPECT_EQ(rule.GetEnchantBonus(1, 7), nullptr);
}

TEST(GPGameRule, ExperienceTablesStartEmptyAndTakeOnlyTheirLevels) {
    GPGameRule rule;
    EXPECT_EQ(rule.GetHeroExp(1), 0);
    // Account experience takes level 99 as its last one and hero experience takes levels 1 to 40.
    // A refused set stores nothing, and reading level 100 gives 0.
    EXPECT_TRUE(rule.SetAccountExp(99, 7));
    EXPECT_FALSE(rule.SetAccountExp(100, 7));
    EXPECT_FALSE(rule.SetHeroExp(41, 7));
    EXPECT_FALSE(rule.SetHeroExp(0, 7));
    EXPECT_EQ(rule.GetAccountExp(99), 7);
    EXPECT_EQ(rule.GetAccountExp(100), 0);

    // With empty tables any gain of 0 or more climbs to level 40.
    int level = -1, exp = -1;
    EXPECT_TRUE(rule.AddHeroExp(1, 0, 0, level, exp));
    EXPECT_EQ(level, 40);
    EXPECT_EQ(exp, 0);
    // Init wipes what was set before, so a caller has to fill the experience tables again after
    // it.
    rule.Init();
    EXPECT_EQ(rule.GetAccountExp(99), 0);
}

TEST(GPGameRule, AddHeroExpClimbsAndStopsAtForty) {
    GPGameRule rule;
    // Leaving level n costs 100 x n here, which makes the entry of level 40 equal to 4000.
    for (int level = 1; level <= 40; ++level) {
        rule.SetHeroExp(level, 100 * level);
    }
    int level = 0, exp = 0;
    EXPECT_TRUE(rule.AddHeroExp(1, 50, 300, level, exp)); // 350: -100 -> level 2 with 250; -200 -> 3 with 50
    EXPECT_EQ(level, 3);
    EXPECT_EQ(exp, 50);
    // At level 40 there is nothing left to climb, so the experience is held at that level's own
    // entry, 4000, and the rest of the gain is dropped.
    EXPECT_TRUE(rule.AddHeroExp(40, 0, 2000000000, level, exp));
    EXPECT_EQ(level, 40);
    EXPECT_EQ(exp, 4000);
    EXPECT_TRUE(rule.AddHeroExp(39, 2000000000, 2000000000, level, exp)); // the sum is taken in 64 bits
    EXPECT_EQ(level, 40);
    // A level above 40 fails and also overwrites both outputs with 0, so a caller can't count on
    // its old values surviving a failure.
    EXPECT_FALSE(rule.AddHeroExp(41, 0, 1, level, exp));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(exp, 0);
}

TEST(GPGameRule, AddItemExpWalksTheLevelsToFive) {
    const GPGameRule rule;
    struct Case {
        int grade, level, exp, material;
        float rate;
        bool ok;
        int outLevel, outExp;
    };
    // The rows fix the costs they pass through: grade 1 asks 20 at level 3 and 30 at level 4, and
    // a material of grade 2 is worth 40 at rate 1. So 10 + 40 = 50 pays for both steps exactly.
    // The refused rows are a grade or material outside 1 to 7 and an item already at level 5.
    const Case cases[] = {
        {1, 3, 10, 2, 1.0f, true, 5, 0},  // 50: level 4 with 30, then level 5 with 0
        {1, 0, 0, 1, 0.5f, true, 0, 10},  // 10 < 20
        {4, 0, 0, 4, 1.9f, true, 1, 180}, // 380 - 200
        {2, 2, 0, 7, 1e30f, true, 5, 0},  // an absurd rate saturates instead of overflowing
        {0, 0, 0, 1, 1.0f, false, 0, 0},  {8, 0, 0, 1, 1.0f, false, 0, 0},
        {1, 5, 0, 1, 1.0f, false, 0, 0},  {1, 0, 0, 8, 1.0f, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start at 99, a value no row expects, so a call that leaves them unwritten
        // is caught, also in the rows that must fail with zeros.
        uint8_t level = 99;
        int16_t exp = 99;
        EXPECT_EQ(rule.AddItemExp(c.grade, c.level, c.exp, c.material, c.rate, level, exp), c.ok) << c.grade;
        EXPECT_EQ(level, c.outLevel) << c.grade << "/" << c.level;
        EXPECT_EQ(exp, c.outExp) << c.grade << "/" << c.level;
    }
}

} // namespace
