#pragma once

#include <cstdint>

class GPMoveObject;

// A team of up to five battle units in slots 1..5 with a formation number. The deck does not own the units
// (they belong to the hero and unit pools). GetHero counts from 0; the setters count from 1.
class GPDeck {
public:
    static constexpr int kSlotCount = 5;

    GPDeck() { Reset(); }

    // Formation 0, every slot empty.
    void Reset();

    uint32_t GetFormation() const { return m_formation; }
    void SetFormation(uint32_t formation) { m_formation = formation; }

    // The unit of slot index + 1 for index 0..4, else null.
    GPMoveObject* GetHero(int index) const;
    // Stores the unit in an empty slot 1..5 and gives it that team slot: 1, else 0 with no change.
    int AddHero(int slot, GPMoveObject* unit);
    // As AddHero, but replaces an occupant.
    int SetHero(int slot, GPMoveObject* unit);
    // Empties slot 1..5: 1, else 0.
    int RemoveHero(int slot);
    // Empties slot 1..5 and hands back its unit; null when empty or outside.
    GPMoveObject* TakeHero(int slot);
    int GetHeroCount() const;
    // Occupied slots whose unit is not dead (action state 11).
    int GetAliveCount() const;
    bool HasHero(uint64_t uid) const { return GetHeroSlot(uid) != 0; }
    GPMoveObject* FindHero(uint64_t uid) const;
    // Slot 1..5 of the first unit with the uid, 0 when none.
    int GetHeroSlot(uint64_t uid) const;
    // The sum of the units' fighting power, wrapping at 32 bits.
    int32_t GetFightingPower(int32_t wAttack, int32_t wDefence, int32_t wHP, int32_t wCritical,
                             int32_t wBlock, int32_t wCounter, int32_t wSpeed) const;

private:
    static bool ValidSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }

    uint32_t m_formation;
    GPMoveObject* m_slots[kSlotCount];
};
