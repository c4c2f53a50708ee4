#pragma once

#include <cstdint>

#include "Game/data/GPLockedMap.h"

// The story-stage chain from the master data (each stage with its successor, sequence number and kind),
// joined with the local user's clear counts and stars per sequence number.
class GPStageProgress {
public:
    struct StageEntry {
        uint32_t id = 0;
        uint32_t nextID = 0; // 0: none
        int16_t sequence = 0;
        uint16_t kind = 0;
    };

    static GPStageProgress& GetInstance();

    GPStageProgress() = default;
    ~GPStageProgress();
    GPStageProgress(const GPStageProgress&) = delete;
    GPStageProgress& operator=(const GPStageProgress&) = delete;

    // Registers a stage by id and, for sequence 1 or more, by sequence; 0 when the id is already there.
    int AddStage(uint32_t id, uint32_t nextID, int16_t sequence, int16_t kind);
    // Deletes every stage entry; the progress arrays stay as they are.
    void Clear();

    // The user's clear counts and stars per sequence number (450 each); they belong to the user record.
    void SetProgressArrays(uint8_t* clearCounts, uint8_t* stars) {
        m_clearCounts = clearCounts;
        m_stars = stars;
    }
    const uint8_t* GetClearCounts() const { return m_clearCounts; }
    const uint8_t* GetStars() const { return m_stars; }

    const StageEntry* FindStage(uint32_t id) const;
    const StageEntry* FindStageBySequence(int sequence) const;
    int GetStageCount() const { return static_cast<int>(m_byID.GetMap().size()); }

private:
    GPLockedMap<StageEntry> m_byID;
    GPLockedMap<StageEntry> m_bySequence;
    uint8_t* m_clearCounts = nullptr;
    uint8_t* m_stars = nullptr;
};
