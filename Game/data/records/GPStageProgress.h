#pragma once

#include <cstdint>
#include <deque>

#include "Game/data/containers/GPFlatTable.h"

// The story-stage chain from the master data (each stage with its successor, sequence number and kind),
// joined with the local user's clear counts and stars per sequence number. Until the user's arrays are
// set, reads answer as for a user with no clears and no stars and writes answer 0.
class GPStageProgress {
public:
    static constexpr uint32_t kFirstStageID = 1101;
    static constexpr int kArraySize = 450;
    static constexpr int kMaxClearCount = 100;
    static constexpr uint16_t kLatestStageKind = 2;

    struct StageEntry {
        uint32_t id = 0;
        uint32_t nextID = 0; // 0: none
        int16_t sequence = 0;
        uint16_t kind = 0;
    };

    static GPStageProgress& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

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

    // 1 for the first stage; else 1 when the previous sequence has a clear.
    int IsStageOpen(uint32_t id) const;
    // The stars of the stage's sequence, -1 when none or when the stage is unknown.
    int GetStageStars(uint32_t id) const;
    int GetClearCount(uint32_t id) const;
    // One more clear, stopping at 100: 1, or 0 for an unknown stage.
    int AddClearCount(uint32_t id);
    // 0 for an unknown stage and for an unchanged value other than 3; else stores the value and answers 1.
    int SetStageStars(uint32_t id, int stars);
    // The stage after the highest cleared sequence when that one is of the latest-stage kind, else 0.
    uint32_t GetLatestStage() const;
    // The stage the world map focuses on, given the last stage entered.
    uint32_t GetNextStageID(uint32_t stageID) const;

    const StageEntry* FindStage(uint32_t id) const;
    const StageEntry* FindStageBySequence(int sequence) const;
    int GetStageCount() const { return m_byID.GetCount(); }

private:
    // The stage's entry when it is registered with a sequence the arrays can hold (1..449).
    const StageEntry* FindTrackedStage(uint32_t id) const;
    // The highest sequence with a clear, -1 when none.
    int FindHighestClearedSequence() const;

    // The entries themselves; a deque keeps their addresses while it grows and its pieces are few.
    std::deque<StageEntry> m_entries;
    GPFlatTable<StageEntry> m_byID;
    GPFlatTable<StageEntry> m_bySequence;
    uint8_t* m_clearCounts = nullptr;
    uint8_t* m_stars = nullptr;
};
