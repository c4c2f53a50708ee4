/*
 * Answers which stages are open, cleared or starred by joining two sources: stage entries
 * registered through AddStage, and two byte arrays owned elsewhere and indexed by sequence number.
 * A query goes from stage id to entry, then from the entry's sequence to an array slot. Both
 * lookup tables point into m_entries, so entries and tables must be filled and cleared together.
 */
#include "Game/data/records/GPStageProgress.h"

#include "engine/core/RebuildInPlace.h"

GPStageProgress& GPStageProgress::GetInstance() {
    static GPStageProgress progress;
    return progress;
}

void GPStageProgress::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

GPStageProgress::~GPStageProgress() {
    Clear();
}

int GPStageProgress::AddStage(uint32_t id, uint32_t nextID, int16_t sequence, int16_t kind) {
    // Ids are keyed as signed 32-bit values; FindStage makes the same cast, so both sides agree on
    // the key. The first registration of an id wins.
    const int32_t key = static_cast<int32_t>(id);
    if (m_byID.Find(key, false) != nullptr) {
        return 0;
    }
    StageEntry* entry =
        &m_entries.emplace_back(StageEntry{id, nextID, sequence, static_cast<uint16_t>(kind)});
    m_byID.Insert(key, entry, false);
    if (sequence >= 1) {
        // A second stage of one sequence stays reachable by id only.
        m_bySequence.Insert(sequence, entry, false);
    }
    return 1;
}

void GPStageProgress::Clear() {
    // The tables go first because they hold pointers to the entries destroyed last.
    m_byID.Clear();
    m_bySequence.Clear();
    m_entries.clear();
}

const GPStageProgress::StageEntry* GPStageProgress::FindStage(uint32_t id) const {
    return m_byID.Find(static_cast<int32_t>(id), false);
}

const GPStageProgress::StageEntry* GPStageProgress::FindStageBySequence(int sequence) const {
    return m_bySequence.Find(sequence, false);
}

const GPStageProgress::StageEntry* GPStageProgress::FindTrackedStage(uint32_t id) const {
    const StageEntry* entry = FindStage(id);
    if (entry == nullptr || entry->sequence < 1 || entry->sequence >= kArraySize) {
        return nullptr;
    }
    return entry;
}

int GPStageProgress::FindHighestClearedSequence() const {
    if (m_clearCounts == nullptr) {
        return -1;
    }
    // Scanning down from 449 means gaps do not matter: with clears at 1, 2 and 5 the answer is 5.
    for (int sequence = kArraySize - 1; sequence >= 0; --sequence) {
        if (m_clearCounts[sequence] != 0) {
            return sequence;
        }
    }
    return -1;
}

int GPStageProgress::IsStageOpen(uint32_t id) const {
    // Tested before any lookup, so the first stage is open even when it is not registered or no
    // arrays are set.
    if (id == kFirstStageID) {
        return 1;
    }
    const StageEntry* entry = FindTrackedStage(id);
    if (entry == nullptr || m_clearCounts == nullptr) {
        return 0;
    }
    // A tracked sequence is at least 1, so the index cannot go below 0. The stage at sequence 8
    // opens once slot 7 is non-zero.
    return m_clearCounts[entry->sequence - 1] != 0 ? 1 : 0;
}

int GPStageProgress::GetStageStars(uint32_t id) const {
    const StageEntry* entry = FindTrackedStage(id);
    if (entry == nullptr || m_stars == nullptr || m_stars[entry->sequence] == 0) {
        return -1;
    }
    return m_stars[entry->sequence];
}

int GPStageProgress::GetClearCount(uint32_t id) const {
    const StageEntry* entry = FindTrackedStage(id);
    if (entry == nullptr || m_clearCounts == nullptr) {
        return 0;
    }
    return m_clearCounts[entry->sequence];
}

int GPStageProgress::AddClearCount(uint32_t id) {
    const StageEntry* entry = FindTrackedStage(id);
    if (entry == nullptr || m_clearCounts == nullptr) {
        return 0;
    }
    uint8_t& count = m_clearCounts[entry->sequence];
    // The sum is computed as int, so it cannot wrap before the limit is applied: 99 becomes 100,
    // and 100 stays 100.
    count = static_cast<uint8_t>(count + 1 < kMaxClearCount ? count + 1 : kMaxClearCount);
    return 1;
}

int GPStageProgress::SetStageStars(uint32_t id, int stars) {
    const StageEntry* entry = FindTrackedStage(id);
    if (entry == nullptr || m_stars == nullptr) {
        return 0;
    }
    const uint8_t value = static_cast<uint8_t>(stars);
    uint8_t& stored = m_stars[entry->sequence];
    // A repeated three-star clear still counts as news for the result screen.
    if (stored == value && value != 3) {
        return 0;
    }
    stored = value;
    return 1;
}

uint32_t GPStageProgress::GetLatestStage() const {
    int sequence = FindHighestClearedSequence();
    if (sequence < 0) {
        sequence = 1;
    }
    const StageEntry* entry = FindStageBySequence(sequence);
    if (entry == nullptr || entry->kind != kLatestStageKind) {
        return 0;
    }
    // nextID only tells whether the chain ends here; the following stage itself is found by
    // sequence. With 12 the highest clear, the answer is the stage at 13, or 0 if none is
    // registered there.
    if (entry->nextID == 0) {
        return entry->id;
    }
    const StageEntry* next = FindStageBySequence(sequence + 1);
    return next != nullptr ? next->id : 0;
}

uint32_t GPStageProgress::GetNextStageID(uint32_t stageID) const {
    int sequence = FindHighestClearedSequence();
    if (sequence < 0) {
        // AddStage puts no stage under sequence 0, so a user without clears gets the first stage
        // below.
        sequence = 0;
    }
    const StageEntry* entry = FindStageBySequence(sequence);
    if (entry == nullptr) {
        return kFirstStageID;
    }
    // Moves on only if the given stage is the highest cleared one; after replaying an earlier
    // stage, that stage's own id comes back.
    if (entry->id == stageID && entry->nextID != 0) {
        return entry->nextID;
    }
    return stageID;
}
