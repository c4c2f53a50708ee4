#pragma once

#include "Game/data/rules/GPFormationPositionList.h"

// The formation slot positions on the battle field, one list per kind 1..3, filled from the master data.
class GPFormationPositionTable {
public:
    static constexpr int kKindCount = 4;

    static GPFormationPositionTable& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // Appends to the kind's list (1..3); false for another kind or a full list.
    bool AddPosition(int kind, const GPFormationPosition::Values& values);
    // Formation number 1..count of the kind, else null.
    const GPFormationPosition* GetPosition(int kind, int formation) const;
    int GetCount(int kind) const;
    // Empties every list, so that a master-data reload starts from nothing.
    void Clear();

private:
    GPFormationPositionList m_lists[kKindCount];
};
