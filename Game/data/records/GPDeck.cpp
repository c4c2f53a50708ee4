/*
 * Manages five unit pointers, where slot n is stored at array index n - 1. AddHero goes through
 * SetHero, so a stored unit is also told its slot in the same step. Searches and totals walk the
 * whole array and skip empty slots, as removing a unit leaves a gap and doesn't shift the others.
 */
#include "Game/data/records/GPDeck.h"

#include "Game/data/units/GPMoveObject.h"

void GPDeck::Reset() {
    m_formation = 0;
    for (GPMoveObject*& slot : m_slots) {
        slot = nullptr;
    }
}

// This takes the array index and not the slot number, so GetHero(0) returns the unit of slot 1.
GPMoveObject* GPDeck::GetHero(int index) const {
    return index >= 0 && index < kSlotCount ? m_slots[index] : nullptr;
}

int GPDeck::AddHero(int slot, GPMoveObject* unit) {
    // The slot range is tested first, since the array read after it relies on that. A null unit is
    // refused in SetHero.
    if (!ValidSlot(slot) || m_slots[slot - 1] != nullptr) {
        return 0;
    }
    return SetHero(slot, unit);
}

int GPDeck::SetHero(int slot, GPMoveObject* unit) {
    if (unit == nullptr || !ValidSlot(slot)) {
        return 0;
    }
    m_slots[slot - 1] = unit;
    // The unit keeps its own copy of the slot. Only the incoming unit is updated here; a replaced
    // one isn't touched.
    unit->SetTeamSlot(static_cast<uint32_t>(slot));
    return 1;
}

int GPDeck::RemoveHero(int slot) {
    if (!ValidSlot(slot)) {
        return 0;
    }
    m_slots[slot - 1] = nullptr;
    return 1;
}

GPMoveObject* GPDeck::TakeHero(int slot) {
    if (!ValidSlot(slot)) {
        return nullptr;
    }
    GPMoveObject* unit = m_slots[slot - 1];
    m_slots[slot - 1] = nullptr;
    return unit;
}

int GPDeck::GetHeroCount() const {
    int count = 0;
    for (const GPMoveObject* unit : m_slots) {
        count += unit != nullptr ? 1 : 0;
    }
    return count;
}

int GPDeck::GetAliveCount() const {
    int count = 0;
    for (const GPMoveObject* unit : m_slots) {
        count += unit != nullptr && unit->GetActionState() != GPMoveObject::kDeadState ? 1 : 0;
    }
    return count;
}

GPMoveObject* GPDeck::FindHero(uint64_t uid) const {
    const int slot = GetHeroSlot(uid);
    // Slot 0 means not found and must not reach the array, where it would become index -1.
    return slot != 0 ? m_slots[slot - 1] : nullptr;
}

int GPDeck::GetHeroSlot(uint64_t uid) const {
    for (int i = 0; i < kSlotCount; ++i) {
        if (m_slots[i] != nullptr && m_slots[i]->GetUID() == uid) {
            return i + 1;
        }
    }
    return 0;
}

int32_t GPDeck::GetFightingPower(int32_t wAttack, int32_t wDefence, int32_t wHP, int32_t wCritical,
                                 int32_t wBlock, int32_t wCounter, int32_t wSpeed) const {
    // The sum is unsigned because unsigned overflow wraps by definition, while signed overflow is
    // undefined behaviour.
    uint32_t sum = 0;
    for (const GPMoveObject* unit : m_slots) {
        if (unit != nullptr) {
            sum += static_cast<uint32_t>(
                unit->GetFightingPower(wAttack, wDefence, wHP, wCritical, wBlock, wCounter, wSpeed));
        }
    }
    return static_cast<int32_t>(sum);
}
