#pragma once

#include <cstdint>

#include "Game/data/mdb/GPMDBRecord.h"
#include "Game/data/rules/GPFormationPosition.h"

// Master-data records of formations and projectiles.

// The slot positions of one formation (section 1): ten (x, z) pairs.
class GPMDBFormationPositionTemplate : public GPMDBRecord<86> {
public:
    uint32_t GetID() const { return U32(0); }
    // 1..3.
    int16_t GetKind() const { return static_cast<int16_t>(I16(4)); }
    // The twenty values at 6 .. 82 in file order: x0, z0, x1, z1, ...
    GPFormationPosition::Values GetValues() const {
        GPFormationPosition::Values values;
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = F32(6 + 4 * i);
        }
        return values;
    }
};

// A formation at one level (section 21): the attack, defence and max-HP bonus of each deck slot.
class GPMDBFormationTemplate : public GPMDBRecord<72> {
public:
    // Level + (maximum formation level) x (formation number - 1).
    uint32_t GetID() const { return U32(0); }
    int16_t GetValue4() const { return static_cast<int16_t>(I16(4)); }
    int16_t GetValue6() const { return static_cast<int16_t>(I16(6)); }
    uint32_t GetValue68() const { return U32(68); }
    // Deck slot 1..5; 0 outside.
    float GetAttackBonus(int slot) const { return SlotValue(slot, 0); }
    float GetDefenseBonus(int slot) const { return SlotValue(slot, 1); }
    float GetMaxHPBonus(int slot) const { return SlotValue(slot, 2); }

private:
    float SlotValue(int slot, int which) const {
        return slot >= 1 && slot <= 5
                   ? F32(8 + 12 * static_cast<size_t>(slot - 1) + 4 * static_cast<size_t>(which))
                   : 0.0f;
    }
};

// A projectile (section 15) with its two flight parameters.
class GPMDBProjectileTemplate : public GPMDBRecord<16> {
public:
    uint32_t GetID() const { return U32(0); }
    float GetParam1() const { return F32(4); }
    float GetParam2() const { return F32(8); }
    uint32_t GetValue12() const { return U32(12); }
};
