#pragma once

#include <cstdint>

// The bonus of one enchant level for a job and grade; a hero's level formula multiplies it by the hero's
// enchant level.
struct GPEnchantBonus {
    int16_t attack = 0;
    int16_t defence = 0;
    int16_t maxHP = 0;

    void Set(int16_t attackBonus, int16_t defenceBonus, int16_t maxHPBonus) {
        attack = attackBonus;
        defence = defenceBonus;
        maxHP = maxHPBonus;
    }
    int16_t GetAttack() const { return attack; }
    int16_t GetDefence() const { return defence; }
    int16_t GetMaxHP() const { return maxHP; }
};
