#pragma once

#include "Game/data/rules/GPFormationPosition.h"

// Up to ten formations of one kind, in the order they were added.
class GPFormationPositionList {
public:
    static constexpr int kCapacity = 10;

    // False when the list is full.
    bool AddPosition(uint32_t kind, const GPFormationPosition::Values& values);
    // Record index for 0 <= index < count, else null.
    const GPFormationPosition* GetPosition(int index) const;
    int GetCount() const { return m_count; }
    void Clear() { m_count = 0; }

private:
    int m_count = 0;
    GPFormationPosition m_positions[kCapacity];
};
