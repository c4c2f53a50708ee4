#pragma once

#include "Game/data/records/GPDeck.h"

// A deck of the local user, with the checks the battle makes over its units (empty slots skipped).
class GCDeck : public GPDeck {
public:
    // Units not dead whose abnormal-group-2 count is below 1.
    int CountActiveHeroes() const;
    // Every unit idle (2) or dead (11).
    bool AreAllIdleOrDead() const;
    // Every unit dead without a revive option.
    bool IsDefeated() const;
    int CountDeadWithoutRevive() const;
    // Each unit's HP back to its max HP, then its deck values reset.
    void RestoreForNextWave();
    void ResetHeroValues();
};
