/*
 * Answers the battle's questions about a deck by walking its slots and reading each unit's action
 * state. Empty slots neither count as alive nor hold up a check. Nothing is cached, so each answer
 * reflects the units at the time of the call.
 */
#include "Game/data/records/GCDeck.h"

#include "Game/data/units/GPMoveObject.h"

namespace {

bool IsDeadWithoutRevive(const GPMoveObject& unit) {
    return unit.GetActionState() == GPMoveObject::kDeadState && unit.HasReviveOption() == 0;
}

} // namespace

int GCDeck::CountActiveHeroes() const {
    int count = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        const GPMoveObject* unit = GetHero(i);
        if (unit != nullptr && unit->GetActionState() != GPMoveObject::kDeadState &&
            unit->GetAbnormalGroupCount(2) < 1) {
            ++count;
        }
    }
    return count;
}

bool GCDeck::AreAllIdleOrDead() const {
    for (int i = 0; i < kSlotCount; ++i) {
        const GPMoveObject* unit = GetHero(i);
        if (unit != nullptr && unit->GetActionState() != GPMoveObject::kIdleState &&
            unit->GetActionState() != GPMoveObject::kDeadState) {
            return false;
        }
    }
    // A deck without units gets here too.
    return true;
}

// A dead unit that still has a revive option keeps the deck undefeated. A deck with no units at
// all counts as defeated.
bool GCDeck::IsDefeated() const {
    for (int i = 0; i < kSlotCount; ++i) {
        const GPMoveObject* unit = GetHero(i);
        if (unit != nullptr && !IsDeadWithoutRevive(*unit)) {
            return false;
        }
    }
    return true;
}

int GCDeck::CountDeadWithoutRevive() const {
    int count = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        const GPMoveObject* unit = GetHero(i);
        if (unit != nullptr && IsDeadWithoutRevive(*unit)) {
            ++count;
        }
    }
    return count;
}

void GCDeck::RestoreForNextWave() {
    for (int i = 0; i < kSlotCount; ++i) {
        if (GPMoveObject* unit = GetHero(i)) {
            // Max HP is read before ResetDeckValues runs, not after.
            unit->SetHP(unit->GetMaxHP());
            unit->ResetDeckValues();
        }
    }
}

void GCDeck::ResetHeroValues() {
    for (int i = 0; i < kSlotCount; ++i) {
        if (GPMoveObject* unit = GetHero(i)) {
            // The same reset as between waves, but without the HP refill.
            unit->ResetDeckValues();
        }
    }
}
