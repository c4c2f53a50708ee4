/*
 * Pins down the arithmetic of unit stats: how separately set parts add up to totals, how level,
 * growth, enchant and scale produce the base values, and where caps, truncation and wrap-around
 * apply. The tests set parts on a GPMoveObject or run CalculateLevelStats on it, then read the
 * getters; the last one feeds the same formula from a loaded hero template. Type 1 follows the
 * hero rules, and a type 2 unit in special mode shares the hero's attack cap and level bands.
 */
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/units/GPMoveObject.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
namespace UnitStatRulesTests {

// Type, level and enchant are inputs that CalculateLevelStats reads from the object itself, so
// they are set here before a test calls it.
GPMoveObject Unit(uint32_t type, int16_t level, uint8_t enchant = 0) {
    GPMoveObject o;
    o.SetType(type);
    o.SetLevel(level);
    o.SetEnchant(enchant);
    return o;
}

// The total is capped at 30000 for type 1 and for special mode, while a plain type 2 unit keeps
// 30001. There is no floor: 7000 - 7005 stays -5 in both kinds of unit.
TEST(UnitStatRules, AttackCap) {
    struct Case {
        uint32_t type;
        uint8_t special;
        int32_t lastPart;
        int32_t expected;
    };
    // Seven parts of 1000 and 23001 in the eighth: 30001.
    for (const Case& c : {Case{1, 0, 23001, 30000}, Case{2, 0, 23001, 30001}, Case{1, 1, 23001, 30000},
                          Case{2, 1, 23001, 30000}, Case{1, 0, -7005, -5}, Case{2, 1, -7005, -5}}) {
        GPMoveObject o = Unit(c.type, 1);
        o.SetSpecialMode(c.special);
        o.SetBaseAttack(1000);
        o.SetItemAttack(1000);
        o.SetAbnormalAttack(1000);
        o.SetPassiveAttack(1000);
        o.SetLeaderAttack(1000);
        o.SetFormationAttack(1000);
        o.SetCostumeAttack(1000);
        o.SetAbnormalAttack2(c.lastPart);
        EXPECT_EQ(o.GetAttack(), c.expected) << c.type << " " << int(c.special);
    }
    // A plain type 2 unit has no cap, so the sum INT_MAX + 1 shows its 32-bit wrap to INT_MIN.
    GPMoveObject wrap = Unit(2, 1);
    wrap.SetBaseAttack(INT_MAX);
    wrap.SetItemAttack(1);
    EXPECT_EQ(wrap.GetAttack(), INT_MIN);
}

TEST(UnitStatRules, MaxHPScaleAndSpecialMode) {
    struct Case {
        uint8_t scaleFlag;
        int32_t percent;
        uint8_t special;
        int32_t expected;
    };
    // The parts set below add up to 1000. The percentage applies only with the flag on and a value
    // above zero, so 0 and -20 leave 1000. Special mode then keeps six tenths: 1000 gives 600, and
    // 1000 scaled by 150 percent gives 1500 and then 900.
    for (const Case& c :
         {Case{1, 150, 0, 1500}, Case{1, 0, 0, 1000}, Case{1, -20, 0, 1000}, Case{0, 150, 0, 1000},
          Case{1, 150, 1, 900}, Case{0, 0, 1, 600}, Case{1, 33, 0, 329}}) {
        GPMoveObject o = Unit(1, 1);
        o.SetBaseMaxHP(400);
        o.SetItemMaxHP(100);
        o.SetAbnormalMaxHP(100);
        o.SetPassiveMaxHP(100);
        o.SetItemOptionMaxHP(50);
        o.SetSecondOptionMaxHP(50);
        o.SetLeaderMaxHP(100);
        o.SetFormationMaxHP(50);
        o.SetCostumeMaxHP(50);
        o.SetStatScaleEnabled(c.scaleFlag);
        o.SetStatScalePercent(c.percent);
        o.SetSpecialMode(c.special);
        // 33 x 0.01 in single precision lies just below 0.33, so 1000 gives 329.
        EXPECT_EQ(o.GetMaxHP(), c.expected) << int(c.scaleFlag) << " " << c.percent << " " << int(c.special);
    }
}

TEST(UnitStatRules, SixteenBitTotalsWrap) {
    GPMoveObject o;
    o.SetBaseCritical(32000);
    o.SetItemCritical(700);
    o.SetBoostCritical(68);
    // 32000 + 700 + 68 = 32768, one above the 16-bit maximum, so the total turns into -32768.
    EXPECT_EQ(o.GetCritical(), -32768);
    o.SetSecondOptionCritical(65536); // only the low 16 bits of the sum count
    EXPECT_EQ(o.GetCritical(), -32768);

    o.SetItemCritical(INT16_MAX);
    // Here the stored part itself wraps, not just the total built from it.
    o.AddItemCritical(1);
    EXPECT_EQ(o.GetItemCritical(), INT16_MIN);

    o.SetPassiveCriticalDamage(10);
    o.SetItemOptionCriticalDamage(20);
    o.SetSecondOptionCriticalDamage(-40);
    EXPECT_EQ(o.GetCriticalDamage(), -10);

    o.SetBaseAttackSpeed(100);
    o.SetItemAttackSpeed(10);
    o.SetAbnormalAttackSpeed(-5);
    o.SetPassiveAttackSpeed(3);
    o.SetCostumeAttackSpeed(2);
    o.SetItemOptionAttackSpeed(1);
    EXPECT_EQ(o.GetAttackSpeed(), 111);

    o.SetPassiveBlockReduction(70000);
    // The part is set as 70000 and only the total is cut to 16 bits, which leaves 4464.
    EXPECT_EQ(o.GetBlockReduction(), 70000 - 65536);
    o.SetPassiveIntelligenceDamageBonus(5);
    o.SetSecondOptionIntelligenceDamageBonus(6);
    EXPECT_EQ(o.GetIntelligenceDamageBonus(), 11);
    o.AddAbnormalDamageBonus(3);
    o.AddPassiveDamageBonus(4);
    o.SetItemOptionDamageBonus(5);
    o.SetSecondOptionDamageBonus(6);
    o.AddExtraDamageBonus(100); // not part of the damage bonus
    EXPECT_EQ(o.GetDamageBonus(), 18);
}

TEST(UnitStatRules, FightingPowerCountsBaseItemAndCostumeParts) {
    GPMoveObject o;
    o.SetBaseAttack(100);
    o.SetItemAttack(20);
    o.SetCostumeAttack(5);
    // Large enough to be noticed if it were counted: with a weight of 8 it would add 7992.
    o.SetPassiveAttack(999); // not counted
    o.SetBaseDefence(50);
    o.SetCostumeDefence(1);
    o.SetBaseMaxHP(1000);
    o.SetItemMaxHP(-100);
    o.SetBaseCritical(5);
    o.SetItemCritical(-1);
    o.SetBaseBlock(4);
    o.SetBaseCounterattack(3);
    o.SetBaseAttackSpeed(100);
    o.SetCostumeAttackSpeed(10);
    o.SetItemOptionAttackSpeed(50); // not counted
    // 125*8 + 51*8 + 900*2 + 4*3 + 4*3 + 3*3 + 110*3
    EXPECT_EQ(o.GetFightingPower(8, 8, 2, 3, 3, 3, 3), 1000 + 408 + 1800 + 12 + 12 + 9 + 330);
    // (536870911 + 25) x 8 wraps to 192.
    o.SetBaseAttack(INT_MAX / 4);
    EXPECT_EQ(o.GetFightingPower(8, 8, 2, 3, 3, 3, 3), 192 + 408 + 1800 + 12 + 12 + 9 + 330);
}

TEST(UnitStatRules, EffectiveLevelBands) {
    struct Case {
        int16_t level;
        int32_t hero;
        int32_t other;
    };
    // From 31 to 40 a hero gains six effective levels per level: 35 gives 30 + 5 x 6 = 60. Other
    // units gain two up to 36 and four after that: 40 gives 42 + 4 x 4 = 58. The levels tested
    // outside that band count as themselves, so 41 falls back to 41.
    for (const Case& c :
         {Case{30, 30, 30}, Case{31, 36, 32}, Case{35, 60, 40}, Case{36, 66, 42}, Case{37, 72, 46},
          Case{40, 90, 58}, Case{41, 41, 41}, Case{1, 1, 1}, Case{-1, -1, -1}}) {
        GPMoveObject hero = Unit(1, c.level);
        // With attack growth and scale at 1 and the base values at zero, base attack equals the
        // effective level minus one, so the level mapping can be read straight from the result.
        hero.CalculateLevelStats(1, 1, 0, 0, 0, 0, 1.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ(hero.GetBaseAttack(), c.hero - 1) << c.level;
        GPMoveObject other = Unit(2, c.level);
        other.CalculateLevelStats(1, 1, 0, 0, 0, 0, 1.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ(other.GetBaseAttack(), c.other - 1) << c.level;
        // Special mode moves a type 2 unit to the hero column. The mode has to be set before the
        // calculation, which reads it.
        GPMoveObject special = Unit(2, c.level);
        special.SetSpecialMode(1);
        special.CalculateLevelStats(1, 1, 0, 0, 0, 0, 1.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ(special.GetBaseAttack(), c.hero - 1) << c.level;
    }
}

TEST(UnitStatRules, LevelFormulaGoldenValues) {
    // Hero, L 35: L' 60, n 59. Attack trunc(59 x 10) = 590, then trunc(100 + 590) = 690. Defence
    // trunc(59 x 2.5) = 147, + 50 = 197. Max HP trunc(59 x 20.25) = 1194, + 500 = 1694.
    GPMoveObject hero = Unit(1, 35);
    EXPECT_EQ(hero.CalculateLevelStats(1, 5, 100, 0, 50, 500, 10.0f, 2.5f, 20.25f, 1.0f), 1694);
    EXPECT_EQ(hero.GetBaseAttack(), 690);
    // Attack 100 with magic 0 selects type 1; the second unit passes 0 and 7 in those two places
    // and gets type 2.
    EXPECT_EQ(hero.GetAttackType(), 1u);
    EXPECT_EQ(hero.GetBaseDefence(), 197);
    EXPECT_EQ(hero.GetBaseMaxHP(), 1694);
    EXPECT_EQ(hero.GetBaseCritical(), 5);
    EXPECT_EQ(hero.GetBaseBlock(), 5);
    EXPECT_EQ(hero.GetHP(), 1694);

    // Other unit, L 40: L' 58, n 57, scale 1.5. Attack trunc(57 x 10 x 1.5) = 855; magic
    // trunc(7 x 1.5 + 855) = 865. Defence: the growth product is truncated before the base is added and the
    // sum scaled: trunc(57 x 3.3) = 188, + 10 = 198, x 1.5 = 297. Critical and block trunc(5 x 1.5 + 0.5)
    // = 8.
    GPMoveObject unit = Unit(2, 40);
    unit.SetItemMaxHP(3);
    // The call returns the whole maximum HP, not just the base part: trunc(1 x 1.5) = 1 from the
    // formula plus the 3 of the item.
    EXPECT_EQ(unit.CalculateLevelStats(1, 5, 0, 7, 10, 1, 10.0f, 3.3f, 0.0f, 1.5f), 1 + 3);
    EXPECT_EQ(unit.GetBaseAttack(), 855 + 10);
    EXPECT_EQ(unit.GetAttackType(), 2u);
    EXPECT_EQ(unit.GetBaseDefence(), 297);
    EXPECT_EQ(unit.GetBaseCritical(), 8);
    EXPECT_EQ(unit.GetHP(), 4); // includes the item part present at that moment

    // Neither attack: the attack type keeps its value.
    unit.CalculateLevelStats(1, 5, 0, 0, 10, 1, 0.0f, 3.3f, 0.0f, 1.5f);
    EXPECT_EQ(unit.GetAttackType(), 2u);
}

TEST(UnitStatRules, EnchantBonus) {
    // Job 1, grade 1 gains attack 12, defence 5, max HP 25 per enchant level. E = 3, scale 1.0, L 1 (n 0).
    struct Case {
        int16_t job;
        uint8_t grade;
        uint8_t enchant;
        int32_t attack, defence, maxHP;
    };
    // Three enchant levels add 3 x 12 to attack, 3 x 5 to defence and 3 x 25 to max HP, giving
    // 136, 35 and 175. Enchant 0, jobs 0 and 6, and grades 0 and 7 add nothing and leave the base
    // values as passed.
    for (const Case& c :
         {Case{1, 1, 3, 136, 35, 175}, Case{1, 1, 0, 100, 20, 100}, Case{0, 1, 3, 100, 20, 100},
          Case{6, 1, 3, 100, 20, 100}, Case{1, 0, 3, 100, 20, 100}, Case{1, 7, 3, 100, 20, 100}}) {
        // At level 1 the growth terms are multiplied by zero, so any difference from the base
        // values comes from the enchant bonus.
        GPMoveObject hero = Unit(1, 1, c.enchant);
        hero.CalculateLevelStats(c.job, c.grade, 100, 0, 20, 100, 0.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ(hero.GetBaseAttack(), c.attack) << c.job << " " << int(c.grade) << " " << int(c.enchant);
        EXPECT_EQ(hero.GetBaseDefence(), c.defence);
        EXPECT_EQ(hero.GetBaseMaxHP(), c.maxHP);
    }
    // Scale 1.5: trunc(150 + 36 x 1.5) = 204.
    GPMoveObject scaled = Unit(1, 1, 3);
    scaled.CalculateLevelStats(1, 1, 100, 0, 0, 0, 0.0f, 0.0f, 0.0f, 1.5f);
    EXPECT_EQ(scaled.GetBaseAttack(), 204);
}

// Truncation goes toward zero, so -2.9 gives -2 and not -3. Values beyond the int range stop at
// its limits and NaN gives 0; a bare cast of such floats would be undefined behaviour in C++.
TEST(UnitStatRules, TruncationSaturates) {
    EXPECT_EQ(GPMoveObject::Truncate(-2.9f), -2);
    EXPECT_EQ(GPMoveObject::Truncate(2.9f), 2);
    EXPECT_EQ(GPMoveObject::Truncate(3.0e9f), INT_MAX);
    EXPECT_EQ(GPMoveObject::Truncate(-3.0e9f), INT_MIN);
    EXPECT_EQ(GPMoveObject::Truncate(std::numeric_limits<float>::quiet_NaN()), 0);
    GPMoveObject huge = Unit(1, 40);
    // A level 40 hero has effective level 90, so the product is 89 x 1.0e30: still finite as a
    // float but far beyond int. The base attack must stop at INT_MAX and not wrap.
    huge.CalculateLevelStats(1, 1, 0, 0, 0, 0, 1.0e30f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(huge.GetBaseAttack(), INT_MAX);
}

using UnitStatTemplateTest = MasterData::MasterDataTest;

// The template carries the numbers of the level 35 hero in LevelFormulaGoldenValues, so 690, 197
// and 1694 have to come out again. A difference between the two tests would point to how the
// template fields are read, not to the formula.
TEST_F(UnitStatTemplateTest, InitStatsFromALoadedTemplate) {
    MasterData::MasterDataWriter w;
    MasterData::AddHero(w, 4001, 1, 5)
        .I16(168, 1)
        .U32(172, 100)
        .U32(180, 50)
        .U32(184, 500)
        .F32(188, 10.0f)
        .F32(192, 2.5f)
        .F32(196, 20.25f);
    ASSERT_TRUE(Load(w));
    GPMoveObject hero = Unit(1, 35);
    // A null template is accepted and leaves the base attack at its initial 0.
    hero.InitStatsFromTemplate(nullptr, 1.0f);
    EXPECT_EQ(hero.GetBaseAttack(), 0);
    hero.InitStatsFromTemplate(Manager().FindHeroTemplate(4001), 1.0f);
    EXPECT_EQ(hero.GetBaseAttack(), 690);
    EXPECT_EQ(hero.GetBaseDefence(), 197);
    EXPECT_EQ(hero.GetHP(), 1694);
}

} // namespace UnitStatRulesTests
} // namespace
