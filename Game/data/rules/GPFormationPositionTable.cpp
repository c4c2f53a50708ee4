/*
 * Routes each call to the list of its kind, checking the kind before it is used as an index. Kinds
 * start at 1, so list 0 never receives a formation and its count stays 0.
 */
#include "Game/data/rules/GPFormationPositionTable.h"

#include "engine/core/RebuildInPlace.h"

GPFormationPositionTable& GPFormationPositionTable::GetInstance() {
    static GPFormationPositionTable table;
    return table;
}

void GPFormationPositionTable::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

bool GPFormationPositionTable::AddPosition(int kind, const GPFormationPosition::Values& values) {
    if (kind < 1 || kind >= kKindCount) {
        return false;
    }
    return m_lists[kind].AddPosition(static_cast<uint32_t>(kind), values);
}

const GPFormationPosition* GPFormationPositionTable::GetPosition(int kind, int formation) const {
    if (kind < 1 || kind >= kKindCount) {
        return nullptr;
    }
    // Formation numbers start at 1 and list indexes at 0; formation 0 becomes -1, which the list
    // answers with null.
    return m_lists[kind].GetPosition(formation - 1);
}

int GPFormationPositionTable::GetCount(int kind) const {
    return kind >= 0 && kind < kKindCount ? m_lists[kind].GetCount() : 0;
}

void GPFormationPositionTable::Clear() {
    for (GPFormationPositionList& list : m_lists) {
        list.Clear();
    }
}
