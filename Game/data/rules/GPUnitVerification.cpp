/*
 * Builds two units from constants and hashes their stats into one number that depends on the order
 * of everything fed in. Compute sets up both units, then passes them in turn to a single Fold,
 * which reads each through its getters and carries its hash along. A changed constant, getter or
 * order here has to be matched wherever the value is compared.
 */
#include "Game/data/rules/GPUnitVerification.h"

#include "Game/data/units/GPMoveObject.h"

namespace {

class Fold {
public:
    // Shifting an unsigned copy makes the byte order the same on any host: 300 (0x12C) goes in as
    // 2C, 01, 00, 00, and -1 as four FF bytes.
    void Add(int32_t value) {
        const uint32_t bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            m_hash ^= (bits >> shift) & 0xFFu;
            // The unsigned product wraps at 2^64, which the hash relies on; the XOR must come
            // first.
            m_hash *= 1099511628211ULL;
        }
    }
    void AddUnit(const GPMoveObject& unit) {
        Add(static_cast<int32_t>(unit.GetAttackType()));
        Add(unit.GetBaseAttack());
        Add(unit.GetBaseDefence());
        Add(unit.GetBaseMaxHP());
        Add(unit.GetBaseCritical());
        Add(unit.GetBaseBlock());
        Add(unit.GetHP());
        Add(unit.GetAttack());
        Add(unit.GetDefence());
        Add(unit.GetCritical());
        Add(unit.GetCriticalDamage());
        Add(unit.GetBlock());
        Add(unit.GetCounterattack());
        Add(unit.GetAttackSpeed());
        Add(unit.GetIntelligence());
        Add(unit.GetMaxHP());
        Add(unit.GetDamageBonus());
        Add(unit.GetBlockReduction());
        Add(unit.GetIntelligenceDamageBonus());
        Add(unit.GetFightingPower(8, 8, 2, 3, 3, 3, 3));
    }
    uint64_t Get() const { return m_hash; }

private:
    uint64_t m_hash = 14695981039346656037ULL;
};

} // namespace

uint64_t GPUnitVerification::Compute() {
    GPMoveObject hero;
    hero.SetType(1);
    hero.SetLevel(35);
    hero.SetEnchant(3);
    hero.SetItemAttack(40);
    hero.SetItemDefence(12);
    hero.SetItemMaxHP(150);
    hero.SetItemCritical(3);
    hero.SetItemBlock(2);
    hero.SetItemCounterattack(1);
    hero.SetItemAttackSpeed(5);
    hero.SetItemIntelligence(4);
    hero.SetCostumeAttack(7);
    hero.SetCostumeDefence(3);
    hero.SetCostumeMaxHP(20);
    hero.SetCostumeAttackSpeed(2);
    hero.SetPassiveCriticalDamage(15);
    hero.SetItemOptionBlockReduction(6);
    hero.SetSecondOptionIntelligenceDamageBonus(9);
    hero.AddAbnormalDamageBonus(11);
    hero.CalculateLevelStats(2, 5, 120, 0, 80, 900, 10.5f, 4.25f, 55.75f, 1.0f);

    GPMoveObject unit;
    unit.SetType(2);
    unit.SetLevel(38);
    unit.SetSpecialMode(1);
    unit.SetStatScaleEnabled(1);
    unit.SetStatScalePercent(150);
    unit.SetLeaderAttack(500);
    unit.SetFormationMaxHP(300);
    unit.SetAbnormalAttack2(35000);
    unit.CalculateLevelStats(3, 4, 0, 95, 60, 1200, 8.0f, 3.5f, 40.5f, 1.25f);

    // One Fold serves both units, so the second starts from the hash the first left, and swapping
    // the calls gives another result.
    Fold fold;
    fold.AddUnit(hero);
    fold.AddUnit(unit);
    return fold.Get();
}
