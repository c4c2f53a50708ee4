#pragma once

#include <cstdint>
#include <memory>

#include "Game/data/records/GCGame.h"

class GCLocalUser;

// The client's state hub so far: it owns the local user and the play state, keeps the clocks the network
// tick sets (the frame clock and the game clock in ms, the frame clock in seconds), the one request that
// awaits its answer, both connections' send modes, the chat room kind, the app-version gates, the
// duplicate-login block and the network switch.
class GCClientManager {
public:
    // Chat room kinds.
    static constexpr uint32_t kChannelChat = 3;
    static constexpr uint32_t kGuildChat = 4;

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
    // The local user's id (its user index); 0 without a user.
    uint32_t GetUserId() const;

    // The frame clock: the received time of new heroes and items; pending requests and regeneration.
    uint32_t GetTimeMs() const { return m_timeMs; }
    void SetTimeMs(uint32_t ms) { m_timeMs = ms; }
    // The game clock: launch times of projectiles and skill ready times.
    uint32_t GetGameTimeMs() const { return m_gameTimeMs; }
    void SetGameTimeMs(uint32_t ms) { m_gameTimeMs = ms; }
    // The frame clock in whole seconds.
    uint32_t GetTimeSec() const { return m_timeSec; }
    void SetTimeSec(uint32_t seconds) { m_timeSec = seconds; }

    // Recharges stamina (+1 every 600000 ms below 7), tower and arena stamina (+1 every 1800000 ms below
    // 5) on the frame clock, at most one point each per call, once the user's data has arrived. The open
    // views refresh when any changed; answers whether any did.
    bool UpdateRegeneration();

    // The per-mode battle sync and its pause flag. The three steps and the driver run every frame while
    // the sync is active and not paused; the battle modes fill them in.
    bool IsBattleSyncActive() const { return m_battleSyncActive; }
    void StartBattleSync() { m_battleSyncActive = true; }
    void StopBattleSync() { m_battleSyncActive = false; }
    bool IsBattleSyncPaused() const { return m_battleSyncPaused; }
    void SetBattleSyncPaused(bool paused) { m_battleSyncPaused = paused; }
    void UpdateBattleSyncUnits(uint32_t gameMs);
    void UpdateBattleSyncPhase(uint32_t gameMs);
    void UpdateBattleSyncResult(uint32_t gameMs);
    void UpdateBattleSync(uint32_t gameMs);

    // Set while the skill being shown asks for a plain presentation (no layer, zoom or camera moves).
    bool GetAnimationEventFlag() const { return m_animationEventFlag; }
    void SetAnimationEventFlag(bool on) { m_animationEventFlag = on; }

    // The request that awaits its answer: flag and packet id are written together; the time it was sent
    // is on the frame clock.
    bool IsRequestPending() const { return m_requestPending; }
    uint32_t GetPendingRequestId() const { return m_pendingRequestId; }
    void SetPendingRequest(bool pending, uint32_t packetId) {
        m_requestPending = pending;
        m_pendingRequestId = packetId;
    }
    uint32_t GetPendingSinceMs() const { return m_pendingSinceMs; }
    void SetPendingSinceMs(uint32_t ms) { m_pendingSinceMs = ms; }

    // The app version (the bundle version without dots): the shell's answer, cached once known.
    uint32_t GetAppVersion();
    void SetAppVersion(uint32_t version) { m_appVersion = version; }
    // The two limits the server sends; 0 (none) makes the gates false.
    void SetUpdateRecommendedVersion(uint32_t version) { m_updateRecommendedVersion = version; }
    void SetUpdateEssentialVersion(uint32_t version) { m_updateEssentialVersion = version; }
    // Version gates: the app version below the essential limit (an update is required) or below the
    // recommended one.
    bool IsBelowRequiredVersion();
    bool IsBelowRecommendedVersion();

    // The account fields the chat enter requests carry.
    uint64_t GetAccountSerial() const { return m_accountSerial; }
    void SetAccountSerial(uint64_t serial) { m_accountSerial = serial; }
    const char* GetAccountId() const { return m_accountId; }
    // The text cut to 63 bytes and zero-padded to 64; false for null.
    bool SetAccountId(const char* id);

    // 3 channel chat, 4 guild chat.
    uint32_t GetChatRoomKind() const { return m_chatRoomKind; }
    void SetChatRoomKind(uint32_t kind) { m_chatRoomKind = kind; }
    // Set by the chat box views while they are shown.
    bool IsChatViewOpen() const { return m_chatViewOpen; }
    void SetChatViewOpen(bool open) { m_chatViewOpen = open; }

    // Send modes of the game and the chat connection (0 after a reset: packets in clear).
    uint32_t GetGameSendMode() const { return m_gameSendMode; }
    void SetGameSendMode(uint32_t mode) { m_gameSendMode = mode; }
    uint32_t GetChatSendMode() const { return m_chatSendMode; }
    void SetChatSendMode(uint32_t mode) { m_chatSendMode = mode; }
    // After a duplicate login the client stops talking to the game server.
    bool IsDuplicateLoginBlocked() const { return m_duplicateLoginBlocked; }
    void SetDuplicateLoginBlocked(bool blocked) { m_duplicateLoginBlocked = blocked; }
    // The switch every send through a kit client requires.
    bool IsNetworkEnabled() const { return m_networkEnabled; }
    void SetNetworkEnabled(bool enabled) { m_networkEnabled = enabled; }

    // Clears the manager's own state and resets the local user (when there is one) and the play state.
    // The pending request is cleared only when asked; its send time stays.
    void Reset(bool clearPending = false);

private:
    static constexpr int kAccountIdSize = 64;

    std::unique_ptr<GCLocalUser> m_user;
    GCGame m_stageState;
    uint32_t m_timeMs = 0;
    uint32_t m_gameTimeMs = 0;
    uint32_t m_timeSec = 0;
    bool m_battleSyncActive = false;
    bool m_battleSyncPaused = false;
    bool m_requestPending = false;
    uint32_t m_pendingRequestId = 0;
    uint32_t m_pendingSinceMs = 0;
    uint32_t m_appVersion = 0;
    uint32_t m_updateRecommendedVersion = 0;
    uint32_t m_updateEssentialVersion = 0;
    uint64_t m_accountSerial = 0;
    char m_accountId[kAccountIdSize] = {};
    uint32_t m_chatRoomKind = kChannelChat;
    bool m_chatViewOpen = false;
    uint32_t m_gameSendMode = 0;
    uint32_t m_chatSendMode = 0;
    bool m_duplicateLoginBlocked = false;
    bool m_networkEnabled = false;
    bool m_animationEventFlag = false;
};
