#pragma once

#include <cstdint>

#include "Game/data/rules/GPEnchantBonus.h"

// The game's fixed rule numbers: experience per account and hero level (from the master data), prices,
// enchant costs and experience, enchant bonuses, item level bonuses, extra-slot prices, battle target
// weights and the reward steps of premium spending. Everything but the two experience tables is built in.
class GPGameRule {
public:
    static constexpr int kMaxAccountLevel = 99;
    static constexpr int kMaxHeroLevel = 40;
    // The price of a slot that is not for sale.
    static constexpr int kNotForSalePrice = 100000000;

    static GPGameRule& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GPGameRule();

    // Clears the experience tables and sets every built-in table.
    void Init();

    int GetAccountExp(int level) const;
    int GetHeroExp(int level) const;
    // Only the master-data loader sets these; levels outside 1..99 (account) and 1..40 (hero) are refused.
    bool SetAccountExp(int level, int exp);
    bool SetHeroExp(int level, int exp);

    int GetHeroSellPrice(uint8_t grade, int level) const;
    // 100 x 2^(grade - 1), truncated; saturates at the int range.
    int GetItemSellPrice(int grade) const;
    // The level-cap value of the grade (1..6) in bracket (cap - 30) / 2 for caps 29..39.
    int GetLevelCapValue(int grade, int levelCap) const;
    int GetTargetSlotWeight(int pattern, int slot) const;
    const GPEnchantBonus* GetEnchantBonus(int job, int grade) const;
    int GetItemEnchantCost(int grade) const;
    int GetAccessoryEnchantCost(int grade) const;
    int GetItemCost3(int grade) const;
    int GetItemLevelExp(int grade, int level) const;
    int16_t GetItemAttackPerLevel(int grade, int level) const;
    int16_t GetItemDefencePerLevel(int grade, int level) const;
    int16_t GetGemAttackPerLevel(int grade, int level) const;
    int16_t GetGemDefencePerLevel(int grade, int level) const;
    int16_t GetItemMaxHPPerLevel(int grade, int level) const;
    int GetExtraItemSlotPrice(int n) const;
    int GetExtraHeroSlotPrice(int n) const;
    int GetRewardStepThreshold(int step) const;

    // Adds gained experience to a hero of the level; stops at level 40 with the level-40 experience.
    bool AddHeroExp(int level, int exp, int gained, int& outLevel, int& outExp) const;
    // Adds a material's experience (times the rate) to an item; reaching level 5 leaves 0 experience.
    bool AddItemExp(int grade, int level, int exp, int materialKind, float rate, uint8_t& outLevel,
                    int16_t& outExp) const;

private:
    int m_accountExp[kMaxAccountLevel];
    int m_heroExp[kMaxHeroLevel];
    int m_levelCapValues[6][5];
    int m_targetWeights[4][5];
    int m_itemEnchantCosts[7];
    int m_accessoryEnchantCosts[7];
    int m_itemCosts3[7];
    int m_materialExp[7];
    int m_itemLevelExp[7][5];
    int16_t m_itemAttackPerLevel[7];
    int16_t m_itemDefencePerLevel[7];
    int16_t m_gemAttackPerLevel[7];
    int16_t m_gemDefencePerLevel[7];
    int16_t m_itemMaxHPPerLevel[7];
    int m_extraItemSlotPrices[10];
    int m_extraHeroSlotPrices[20];
    GPEnchantBonus m_enchantBonuses[5][6];
    int m_rewardStepThresholds[7];
};
