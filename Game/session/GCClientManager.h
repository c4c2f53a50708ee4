#pragma once

#include <cstdint>
#include <memory>

#include "Game/data/records/GCGame.h"

class GCLocalUser;

// The client manager's part the client records rely on: it owns the local user and the play state and
// keeps the two clocks the frame loop sets (the frame clock and the game clock, in ms).
class GCClientManager {
public:
    static GCClientManager& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GCClientManager();
    ~GCClientManager();
    GCClientManager(const GCClientManager&) = delete;
    GCClientManager& operator=(const GCClientManager&) = delete;

    // Creates the local user when none exists; answers whether it created one.
    bool CreateUser();
    // Null before CreateUser.
    GCLocalUser* GetUser() { return m_user.get(); }
    GCGame* GetStageState() { return &m_stageState; }

    // The frame clock: the received time of new heroes and items.
    uint32_t GetTimeMs() const { return m_timeMs; }
    void SetTimeMs(uint32_t ms) { m_timeMs = ms; }
    // The game clock: launch times of projectiles and skill ready times.
    uint32_t GetGameTimeMs() const { return m_gameTimeMs; }
    void SetGameTimeMs(uint32_t ms) { m_gameTimeMs = ms; }

    // Version gates: the app version against the two limits the server sent (required, recommended).
    bool IsBelowRequiredVersion() const { return m_belowRequiredVersion; }
    bool IsBelowRecommendedVersion() const { return m_belowRecommendedVersion; }
    // The per-mode battle sync and its pause flag.
    bool IsBattleSyncActive() const { return m_battleSyncActive; }
    bool IsBattleSyncPaused() const { return m_battleSyncPaused; }

    // Clears the manager's own state and resets the local user (when there is one) and the play state.
    void Reset();

private:
    std::unique_ptr<GCLocalUser> m_user;
    GCGame m_stageState;
    uint32_t m_timeMs = 0;
    uint32_t m_gameTimeMs = 0;
    bool m_belowRequiredVersion = false;
    bool m_belowRecommendedVersion = false;
    bool m_battleSyncActive = false;
    bool m_battleSyncPaused = false;
};
