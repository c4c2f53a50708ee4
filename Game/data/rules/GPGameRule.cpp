/*
 * Holds the game's balance tables and answers lookups in them, along with sell prices and
 * experience gains. Init writes the built-in values but leaves the account and hero experience
 * tables at zero, to be filled through SetAccountExp and SetHeroExp before AddHeroExp gives
 * meaningful levels. Most lookups take numbers starting at 1, subtract 1 for the index and return
 * a neutral value when out of range. The two experience methods walk the level thresholds and
 * report through output parameters without changing the tables.
 */
#include "Game/data/rules/GPGameRule.h"

#include "engine/core/RebuildInPlace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The source length must match the table's; the values are converted to the table's type.
template <typename T, typename U, size_t N> void CopyTable(T (&to)[N], const U (&from)[N]) {
    for (size_t i = 0; i < N; ++i)
        to[i] = static_cast<T>(from[i]);
}

// Converting a double outside the int range is undefined in C++, so the limits are applied before
// the cast. NaN is tested first because every comparison with it is false and it would reach the
// cast.
int SaturateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

} // namespace

GPGameRule& GPGameRule::GetInstance() {
    static GPGameRule rule;
    return rule;
}

void GPGameRule::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

GPGameRule::GPGameRule() {
    Init();
}

void GPGameRule::Init() {
    std::memset(m_accountExp, 0, sizeof m_accountExp);
    std::memset(m_heroExp, 0, sizeof m_heroExp);

    // One row per grade 1..6, one column per pair of level caps; GetLevelCapValue does the index
    // arithmetic.
    static const int levelCaps[6][5] = {
        {4500, 5500, 6500, 7500, 8500},      {9000, 11000, 13000, 15000, 17000},
        {14250, 17250, 20250, 23250, 26250}, {20250, 24250, 28250, 32250, 36250},
        {27000, 40000, 50000, 60000, 70000}, {34500, 50000, 80000, 120000, 160000},
    };
    // Each pattern's five weights add up to 1000, for example 410 + 410 + 60 + 60 + 60; keep that
    // sum when changing a row.
    static const int weights[4][5] = {
        {410, 410, 60, 60, 60},
        {300, 300, 300, 50, 50},
        {720, 70, 70, 70, 70},
        {240, 240, 240, 240, 40},
    };
    for (int i = 0; i < 6; ++i) {
        CopyTable(m_levelCapValues[i], levelCaps[i]);
    }
    for (int i = 0; i < 4; ++i) {
        CopyTable(m_targetWeights[i], weights[i]);
    }
    CopyTable(m_itemEnchantCosts, {200, 600, 1500, 3000, 4500, 6000, 10000});
    CopyTable(m_accessoryEnchantCosts, {200, 600, 1500, 6000, 9000, 12000, 99999});
    CopyTable(m_itemCosts3, {2000, 10000, 30000, 120000, 300000, 300000, 999999});
    CopyTable(m_materialExp, {20, 40, 80, 200, 500, 1000, 2500});
    // Must follow the filling of m_materialExp, which it reads. All five levels of a grade need
    // the same amount, equal to what one material of that kind gives at rate 1.
    for (int grade = 0; grade < 7; ++grade) {
        std::fill(m_itemLevelExp[grade], m_itemLevelExp[grade] + 5, m_materialExp[grade]);
    }
    CopyTable(m_itemAttackPerLevel, {2, 3, 4, 8, 12, 20, 30});
    CopyTable(m_itemDefencePerLevel, {1, 2, 3, 5, 8, 12, 16});
    CopyTable(m_gemAttackPerLevel, {2, 3, 4, 8, 12, 20, 0});
    CopyTable(m_gemDefencePerLevel, {1, 2, 4, 6, 10, 16, 0});
    CopyTable(m_itemMaxHPPerLevel, {20, 30, 40, 50, 60, 70, 0});
    CopyTable(m_extraItemSlotPrices, {60, 120, 180, 240, 360, 480, 600, 780, 960, 1200});
    CopyTable(m_extraHeroSlotPrices, {60,   120,  180,  240,  300,  420,  540,  660,  780,  900,
                                      1080, 1260, 1440, 1620, 1800, 2040, 2280, 2520, 2760, 3000});
    CopyTable(m_rewardStepThresholds, {240, 980, 2000, 5000, 10000, 20000, 45000});

    // Attack, defence and max HP per enchant level, grades 1..6, for jobs 1..5 (jobs 1 and 2 share a row).
    static const int16_t bonuses[4][6][3] = {
        {{12, 5, 25}, {16, 7, 33}, {21, 9, 43}, {27, 12, 56}, {35, 16, 73}, {46, 21, 95}},
        {{7, 8, 42}, {9, 10, 55}, {12, 13, 72}, {16, 17, 94}, {21, 22, 122}, {27, 29, 159}},
        {{8, 6, 29}, {10, 8, 38}, {13, 10, 49}, {17, 13, 64}, {22, 17, 83}, {29, 22, 108}},
        {{11, 7, 35}, {14, 9, 46}, {18, 12, 60}, {23, 16, 78}, {30, 21, 101}, {39, 27, 131}},
    };
    static const int rowOfJob[5] = {0, 0, 1, 2, 3};
    for (int job = 0; job < 5; ++job) {
        for (int grade = 0; grade < 6; ++grade) {
            // Job 3 uses row 1, so at grade 1 it gets attack 7, defence 8 and max HP 42.
            const int16_t* b = bonuses[rowOfJob[job]][grade];
            m_enchantBonuses[job][grade] = GPEnchantBonus{b[0], b[1], b[2]};
        }
    }
}

int GPGameRule::GetAccountExp(int level) const {
    return InRange(level, 1, kMaxAccountLevel) ? m_accountExp[level - 1] : 0;
}

int GPGameRule::GetHeroExp(int level) const {
    return InRange(level, 1, kMaxHeroLevel) ? m_heroExp[level - 1] : 0;
}

bool GPGameRule::SetAccountExp(int level, int exp) {
    if (!InRange(level, 1, kMaxAccountLevel)) {
        return false;
    }
    m_accountExp[level - 1] = exp;
    return true;
}

bool GPGameRule::SetHeroExp(int level, int exp) {
    if (!InRange(level, 1, kMaxHeroLevel)) {
        return false;
    }
    m_heroExp[level - 1] = exp;
    return true;
}

int GPGameRule::GetHeroSellPrice(uint8_t grade, int level) const {
    static const int bases[6] = {200, 400, 800, 1600, 3200, 6400};
    // A grade outside 1..6 has base 0 but still earns the level part. Grade 3 at level 10 gives
    // 800 + 50 * 9 = 1250. The 64-bit sum can't overflow for any int level.
    const int64_t base = InRange(grade, 1, 6) ? bases[grade - 1] : 0;
    return SaturateToInt(static_cast<double>(base + 50 * (static_cast<int64_t>(level) - 1)));
}

int GPGameRule::GetItemSellPrice(int grade) const {
    // The price doubles with each grade: 100, 200, 400 and so on. The grade is not range-checked;
    // a huge one saturates at the int maximum.
    return SaturateToInt(100.0 * std::pow(2.0, static_cast<double>(grade) - 1.0));
}

int GPGameRule::GetLevelCapValue(int grade, int levelCap) const {
    if (!InRange(grade, 1, 6) || !InRange(levelCap, 29, 39)) {
        return 0;
    }
    // Two neighbouring caps share a column: 30 and 31 give 0, 38 and 39 give 4. Cap 29 also lands
    // in column 0, because -1 / 2 truncates toward zero.
    return m_levelCapValues[grade - 1][(levelCap - 30) / 2];
}

int GPGameRule::GetTargetSlotWeight(int pattern, int slot) const {
    if (!InRange(pattern, 1, 4) || !InRange(slot, 1, 5)) {
        return 0;
    }
    return m_targetWeights[pattern - 1][slot - 1];
}

const GPEnchantBonus* GPGameRule::GetEnchantBonus(int job, int grade) const {
    if (!InRange(job, 1, 5) || !InRange(grade, 1, 6)) {
        return nullptr;
    }
    return &m_enchantBonuses[job - 1][grade - 1];
}

int GPGameRule::GetItemEnchantCost(int grade) const {
    return InRange(grade, 1, 7) ? m_itemEnchantCosts[grade - 1] : 0;
}

int GPGameRule::GetAccessoryEnchantCost(int grade) const {
    return InRange(grade, 1, 7) ? m_accessoryEnchantCosts[grade - 1] : 0;
}

int GPGameRule::GetItemCost3(int grade) const {
    return InRange(grade, 1, 7) ? m_itemCosts3[grade - 1] : 0;
}

int GPGameRule::GetItemLevelExp(int grade, int level) const {
    // Level 4 is the last with a threshold, since level 5 is the highest an item reaches.
    return InRange(grade, 1, 7) && InRange(level, 0, 4) ? m_itemLevelExp[grade - 1][level] : 0;
}

namespace {

int16_t PerLevel(const int16_t* table, int grade, int level) {
    if (!InRange(grade, 1, 7) || !InRange(level, 1, 5)) {
        return 0;
    }
    // The table holds the gain of a single level, so the result is the total for the given level:
    // a grade 3 gem at level 4 has attack 4 * 4 = 16. The built-in values peak at 30 * 5 = 150,
    // well within int16_t.
    return static_cast<int16_t>(table[grade - 1] * level);
}

} // namespace

int16_t GPGameRule::GetItemAttackPerLevel(int grade, int level) const {
    return PerLevel(m_itemAttackPerLevel, grade, level);
}

int16_t GPGameRule::GetItemDefencePerLevel(int grade, int level) const {
    return PerLevel(m_itemDefencePerLevel, grade, level);
}

int16_t GPGameRule::GetGemAttackPerLevel(int grade, int level) const {
    return PerLevel(m_gemAttackPerLevel, grade, level);
}

int16_t GPGameRule::GetGemDefencePerLevel(int grade, int level) const {
    return PerLevel(m_gemDefencePerLevel, grade, level);
}

int16_t GPGameRule::GetItemMaxHPPerLevel(int grade, int level) const {
    return PerLevel(m_itemMaxHPPerLevel, grade, level);
}

int GPGameRule::GetExtraItemSlotPrice(int n) const {
    // Counts past the table get the not-for-sale price rather than 0, which would read as free.
    return InRange(n, 1, 10) ? m_extraItemSlotPrices[n - 1] : kNotForSalePrice;
}

int GPGameRule::GetExtraHeroSlotPrice(int n) const {
    return InRange(n, 1, 20) ? m_extraHeroSlotPrices[n - 1] : kNotForSalePrice;
}

int GPGameRule::GetRewardStepThreshold(int step) const {
    // Steps count from 0, unlike the grades and levels above, and -1 marks a step outside the
    // table.
    return InRange(step, 0, 6) ? m_rewardStepThresholds[step] : -1;
}

// Spends the total on one level after another until it no longer covers the next threshold. If
// levels 1, 2 and 3 needed 100, 200 and 400, level 1 with 50 exp and 300 gained would go 350, 250,
// 50 and end at level 3 with 50. An invalid level returns false with both outputs 0.
bool GPGameRule::AddHeroExp(int level, int exp, int gained, int& outLevel, int& outExp) const {
    outLevel = 0;
    outExp = 0;
    if (!InRange(level, 1, kMaxHeroLevel)) {
        return false;
    }
    // Widened before adding so that two large int values can't overflow.
    int64_t total = static_cast<int64_t>(exp) + gained;
    while (total >= GetHeroExp(level)) {
        // At the top level the experience is pinned to that level's threshold and the surplus is
        // dropped. This exit also ends the loop when the thresholds are still zero.
        if (level == kMaxHeroLevel) {
            outLevel = kMaxHeroLevel;
            outExp = GetHeroExp(kMaxHeroLevel);
            return true;
        }
        total -= GetHeroExp(level);
        ++level;
    }
    outLevel = level;
    outExp = static_cast<int>(total);
    return true;
}

// Turns one material into experience, scaled by the rate, and raises the item until the rest falls
// short of the next threshold. A grade 1 item at level 0 with 5 exp, given material kind 2 at rate
// 1, has 40 + 5 = 45; two steps of 20 leave it at level 2 with 5 exp. An item already at level 5
// is refused with false and zeroed outputs.
bool GPGameRule::AddItemExp(int grade, int level, int exp, int materialKind, float rate, uint8_t& outLevel,
                            int16_t& outExp) const {
    outLevel = 0;
    outExp = 0;
    if (!InRange(grade, 1, 7) || level > 4 || !InRange(materialKind, 1, 7)) {
        return false;
    }
    // The material's share saturates instead of an undefined float conversion for absurd rates.
    const float share = static_cast<float>(m_materialExp[materialKind - 1]) * rate;
    int64_t total = static_cast<int64_t>(SaturateToInt(static_cast<double>(share))) + exp;
    while (total >= GetItemLevelExp(grade, level)) {
        total -= GetItemLevelExp(grade, level);
        ++level;
        // Has to be tested right after the increment: level 5 has no threshold and GetItemLevelExp
        // would return 0 for it. Experience left over at this point is discarded.
        if (level >= 5) {
            outLevel = 5;
            outExp = 0;
            return true;
        }
    }
    outLevel = static_cast<uint8_t>(level);
    // A non-negative remainder is below the threshold of its level, at most 2500, so it fits
    // int16_t.
    outExp = static_cast<int16_t>(total);
    return true;
}
