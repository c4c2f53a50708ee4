/*
 * Appends formations to a fixed array and returns pointers into it. Clearing only zeroes the
 * count, so old entries stay until overwritten but can't be reached.
 */
#include "Game/data/rules/GPFormationPositionList.h"

bool GPFormationPositionList::AddPosition(uint32_t kind, const GPFormationPosition::Values& values) {
    if (m_count >= kCapacity) {
        return false;
    }
    m_positions[m_count].Set(kind, values);
    ++m_count;
    return true;
}

const GPFormationPosition* GPFormationPositionList::GetPosition(int index) const {
    if (index < 0 || index >= m_count) {
        return nullptr;
    }
    return &m_positions[index];
}
