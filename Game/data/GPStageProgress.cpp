/*
 * Registers stages under their id and sequence number and finds them by either. Both maps point at
 * the same heap entries, which are freed through the id map.
 */
#include "Game/data/GPStageProgress.h"

GPStageProgress& GPStageProgress::GetInstance() {
    static GPStageProgress progress;
    return progress;
}

GPStageProgress::~GPStageProgress() {
    Clear();
}

int GPStageProgress::AddStage(uint32_t id, uint32_t nextID, int16_t sequence, int16_t kind) {
    const int32_t key = static_cast<int32_t>(id);
    // Tested before the allocation, so a duplicate id leaves nothing to free.
    if (m_byID.Find(key, false) != nullptr) {
        return 0;
    }
    StageEntry* entry = new StageEntry{id, nextID, sequence, static_cast<uint16_t>(kind)};
    m_byID.Insert(key, entry, false);
    if (sequence >= 1) {
        // A second stage of one sequence stays reachable by id only.
        m_bySequence.Insert(sequence, entry, false);
    }
    return 1;
}

void GPStageProgress::Clear() {
    // Walking the id map alone deletes each entry once, since it holds them all; pointers from the
    // Find methods dangle afterwards.
    for (const auto& [id, entry] : m_byID.GetMap()) {
        delete entry;
    }
    m_byID.Clear();
    m_bySequence.Clear();
}

const GPStageProgress::StageEntry* GPStageProgress::FindStage(uint32_t id) const {
    return m_byID.Find(static_cast<int32_t>(id), false);
}

const GPStageProgress::StageEntry* GPStageProgress::FindStageBySequence(int sequence) const {
    return m_bySequence.Find(sequence, false);
}
