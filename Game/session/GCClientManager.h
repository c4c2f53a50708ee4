#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Game/data/records/GCGame.h"

class GCLocalUser;
class GPDeck;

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

    // The per-mode battle sync and its pause flag. The three motion steps and the driver run every frame
    // while the sync is active and not paused (declared with the battle sync below).
    bool IsBattleSyncActive() const { return m_battleSyncActive; }
    // Also marks the play state as a battle play.
    void StartBattleSync();
    void StopBattleSync() { m_battleSyncActive = false; }
    bool IsBattleSyncPaused() const { return m_battleSyncPaused; }
    void SetBattleSyncPaused(bool paused) { m_battleSyncPaused = paused; }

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
    // The channel the chat connection has entered (0 for the guild chat).
    int GetChatChannel() const { return m_chatChannel; }
    void SetChatChannel(int channel) { m_chatChannel = channel; }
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
    // The pending request is cleared only when asked; its send time stays. The 303 record stays.
    void Reset(bool clearPending = false);

    // Serials of the objects battle answers make: 1 .. 134217726, then 1 again.
    static constexpr uint32_t kLastObjectSerial = 134217726;
    uint32_t NextObjectSerial();
    uint64_t NextObjectSerial64();

    // Battle deadlines (game clock, the defeat one on the frame clock).
    void SetActionDeadline(uint32_t ms) { m_actionDeadlineMs = ms; }
    uint32_t GetActionDeadline() const { return m_actionDeadlineMs; }
    void SetPhaseDeadline(uint32_t ms) { m_phaseDeadlineMs = ms; }
    uint32_t GetPhaseDeadline() const { return m_phaseDeadlineMs; }
    void SetResultDeadline(uint32_t ms) { m_resultDeadlineMs = ms; }
    uint32_t GetResultDeadline() const { return m_resultDeadlineMs; }
    void SetDefeatDeadline(uint32_t ms) { m_defeatDeadlineMs = ms; }
    uint32_t GetDefeatDeadline() const { return m_defeatDeadlineMs; }

    // The 120-byte record answers fill for the UI's content update.
    static constexpr int kUiRecordSize = 120;
    uint8_t* GetUiRecord() { return m_uiRecord; }
    uint32_t GetStageId() const { return m_stageState.GetStageID(); }
    void SetStageId(uint32_t id) { m_stageState.SetStageID(id); }
    // The stage state's play value.
    uint32_t GetStageValue2() const { return m_stageState.GetPlayValue(); }
    void SetStageValue2(uint32_t value) { m_stageState.SetPlayValue(value); }

    // Targets of the final march (x 4, 2, 0, -2, -4; z -0.9) and the unit placement by row (row 1 set).
    static constexpr int kPlacementRows = 4;
    const float* GetFormationLineX() const { return m_formationLineX; }
    const float* GetFormationLineZ() const { return m_formationLineZ; }
    // Five values of the row; null outside 0..3.
    const float* GetPlacementX(int row) const;
    const float* GetPlacementZ(int row) const;

    // The deck's heroes as they entered the battle (A) and after it (B): uid, level, experience.
    struct TeamSnapshot {
        uint64_t uid = 0;
        int16_t level = 0;
        uint32_t exp = 0;
    };
    static constexpr int kSnapshotSlots = 5;
    void SaveTeamSnapshot(int slot, uint64_t uid, int16_t level, uint32_t exp);
    // Heroes of the current deck matching snapshot A: B takes their state, they take A's level and
    // experience. RestoreTeamSnapshotB gives matching heroes B's back.
    void RestoreTeamSnapshotA();
    void RestoreTeamSnapshotB();

    // The last battle's result values.
    struct Result300 {
        uint32_t values[5] = {};
        float rate = 0;
    };
    struct Result341 {
        uint32_t first[2] = {};
        int16_t small = 0;
        uint32_t rest[3] = {};
    };
    struct Result3091 {
        uint32_t values[3] = {};
    };
    struct Result303 {
        uint32_t value = 0;
        float rate = 0;
        uint32_t listA[10] = {};
        uint32_t listB[10] = {};
    };
    void SetResult300(const Result300& r) { m_result300 = r; }
    void SetResult341(const Result341& r) { m_result341 = r; }
    void SetResult3091(const Result3091& r) { m_result3091 = r; }
    void SetResult303(const Result303& r) { m_result303 = r; }
    const Result300& GetResult300() const { return m_result300; }
    const Result341& GetResult341() const { return m_result341; }
    const Result3091& GetResult3091() const { return m_result3091; }
    const Result303& GetResult303() const { return m_result303; }
    void ClearBattleResults();
    void ClearResult341() { m_result341 = {}; }
    void ClearResult3091() { m_result3091 = {}; }
    void ClearResult303() { m_result303 = {}; }

    bool GetSecondBattleFlag() const { return m_secondBattleFlag; }
    // A true refresh refreshes the open views.
    void SetSecondBattleFlag(bool flag, bool refresh);

    // Quest ids whose clear popup is still to come: at most 199.
    static constexpr int kPendingQuestClearCapacity = 199;
    bool AddPendingQuestClear(uint32_t id);
    int GetPendingQuestClearCount() const { return m_pendingQuestClearCount; }
    // 0 outside the list.
    uint32_t GetPendingQuestClear(int index) const;
    void ClearPendingQuestClears() { m_pendingQuestClearCount = 0; }

    // Ten one-byte flags of the answers 81 and 2808; false outside 0..9.
    bool GetEventFlag(int index) const;
    void SetEventFlags(const uint8_t* flags);
    // The event value the popups read: the cash package value of answer 2810, under its other name.
    uint32_t GetEventValue() const;
    void SetEventValue(uint32_t value);
    void SetEnterOptionFlag(bool flag) { m_enterOptionFlag = flag; }
    bool GetEnterOptionFlag() const { return m_enterOptionFlag; }
    // Set by the local skill result of a skill with a kill or special mark; while set the characters'
    // animation events reduce their presentation. The skill-action end (690) clears it as the manual-skill
    // flag.
    bool GetAnimationEventFlag() const { return m_animationEventFlag; }
    void SetAnimationEventFlag(bool flag) { m_animationEventFlag = flag; }

    // After a battle: heroes of other players leave the hero pool, the user and unit pools are emptied,
    // the result flags and the first two result records are cleared.
    void CleanupAfterBattle();
    // After a battle result (answer 391): units whose substitution or transformation still runs are
    // restored, the helper hero leaves the deck and the hero pool and the hero it replaced takes its slot
    // back, the stage state is reset and the battle records are cleaned up.
    void ApplyBattleResultToDeck();
    // Entering the village (loading task, play 1): the battle sync stops; a saved-options bit 16 goes out
    // as 2990 and opens UI 337; otherwise, once per run, the platform notices, the tutorial step, the
    // pending popups and the attendance view.
    void OnVillageEntered();
    // Battle turn answers: an account level-up (set by the stage results 300 and 303) waiting for the return
    // to the village (391), and the manual skill (the animation event flag, cleared when the skill's action
    // ends). The result popup flag is the same level-up flag: 391 clears it once it has shown the notice or
    // popup.
    bool IsLevelUpPending() const { return m_levelUpPending; }
    void SetLevelUpFlag(uint8_t flag) { m_levelUpPending = flag != 0; }
    bool GetResultPopupFlag() const;
    void SetResultPopupFlag(bool flag) { m_levelUpPending = flag; }
    bool IsManualSkillActive() const { return m_animationEventFlag; }
    void SetManualSkillActive(bool active) { m_animationEventFlag = active; }
    // Tutorial: a byte of the battle state the tutorial steps set; while it is set the battle view hides its
    // pause button.

    // --- Battle sync: mode selection, unit motion and the per-mode phase machines ---
    // The machine a frame runs, derived anew every frame from the stage id and the user's play mode.
    enum BattleSyncMode : uint32_t {
        kSyncNone = 0,
        kSyncStage = 2,
        kSyncTower = 3,
        kSyncSiege = 4,
        kSyncSkillPreview = 5,
        kSyncArena = 6,
        kSyncWeekDungeon = 7,
        kSyncRaid = 9,
    };
    // First match: play mode 5, the arena ids, stage ids below 10000 or above 100000, the tower floors up to
    // towerTop, the secret floors 19001..secretTop, siege, week dungeon, raid; else none.
    static BattleSyncMode SelectBattleSyncMode(uint32_t stageId, uint32_t playMode, int towerTop,
                                               int secretTop);
    // Stars of a stage result: time and survivor points for thousands digits 1..3 (else 0), never below the
    // stars already recorded.
    static uint32_t ComputeStageStars(uint32_t stageId, uint32_t playSeconds, int fallen, int recorded);
    // The tutorial step a stage result reports when no tutorial step runs: the first row of the stage whose
    // tutorial flag is still 0, -1 without one. The tutorial battle knows one more row (1103).
    static int32_t ComputeTutorialStepId(uint32_t stageId, const uint8_t* tutorialFlags, int flagCount,
                                         bool tutorialBattle);
    // The frame driver's steps, each with the game clock; every answer is fixed (1 for the driver, 0 for the
    // others).
    uint32_t UpdateBattleSync(uint32_t gameMs);
    uint32_t UpdateAllyMovement(uint32_t gameMs);
    uint32_t UpdateUnitMovement(uint32_t gameMs);
    uint32_t UpdateProjectileFlights(uint32_t gameMs);
    // Starts the current play's wave display once per wave while the party nears its line.
    void TriggerWaveDisplay(float distance, GCGame* stageState);
    uint32_t SyncStageBattle(uint32_t gameMs);
    uint32_t SyncTowerBattle(uint32_t gameMs);
    uint32_t SyncSiegeBattle(uint32_t gameMs);
    uint32_t SyncSkillPreviewBattle(uint32_t gameMs);
    uint32_t SyncArenaBattle(uint32_t gameMs);
    uint32_t SyncWeekDungeonBattle(uint32_t gameMs);
    uint32_t SyncRaidBattle(uint32_t gameMs);
    uint32_t SyncTutorialBattle(uint32_t gameMs);
    // The stage machine; the week dungeon runs it with its own wave notices and result.
    uint32_t RunStageMachine(uint32_t gameMs, bool weekDungeon);
    // The user's battle speed as game speed (2 -> 2.0, 1 -> 1.0, else 4.0).
    void ApplyBattleSpeed();
    uint32_t GetTowerFloorDeadline() const { return m_towerFloorDeadlineMs; }
    uint32_t GetTowerEnemyDeadline() const { return m_towerEnemyDeadlineMs; }
    uint32_t GetRaidSwitchDeadline() const { return m_raidSwitchDeadlineMs; }
    uint32_t GetRaidBossDeadline() const { return m_raidBossDeadlineMs; }
    // Battle start and pay-out answers: the cash package value the server last announced; a reset forgets
    // it with the account.
    uint32_t GetCashPackageValue() const { return m_cashPackageValue; }
    // The same value as the village entry reads it: the cash package event state (11 for an answer of 0).
    uint32_t GetCashPackageEventState() const { return m_cashPackageValue; }
    void SetCashPackageValue(uint32_t value) { m_cashPackageValue = value; }

    // View content: the battle sync has an exchange out and waits for its answer (the pause button
    // hides meanwhile).
    uint8_t IsBattleSyncPending() const { return m_battleSyncPending; }
    void SetBattleSyncPending(bool pending) { m_battleSyncPending = pending ? 1 : 0; }
    // The battle sync's result requests: one that went out starts an exchange; the packet that answers
    // it ends the exchange.
    void NoteBattleSyncRequest(bool sent);
    void OnBattleSyncAnswer(uint16_t packetId);

    // The game server's name (UTF-8), empty until the client session sets one.
    const char* GetServerName() const;
    void SetServerName(const std::string& name);
    std::string serverName;

    // The result screens' once-per-result acquisition notice: set once announced, cleared with the results.
    bool IsAcquisitionNoticeSent() const;
    void SetAcquisitionNoticeSent(bool sent);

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
    int m_chatChannel = 0;
    bool m_chatViewOpen = false;
    uint32_t m_gameSendMode = 0;
    uint32_t m_chatSendMode = 0;
    bool m_duplicateLoginBlocked = false;
    bool m_networkEnabled = false;
    uint32_t m_actionDeadlineMs = 0;
    uint32_t m_phaseDeadlineMs = 0;
    uint32_t m_resultDeadlineMs = 0;
    uint32_t m_defeatDeadlineMs = 0;
    uint32_t m_reservedWord = 0;
    uint32_t m_towerFloorDeadlineMs = 0;
    uint32_t m_towerEnemyDeadlineMs = 0;
    uint8_t m_uiRecord[kUiRecordSize] = {};
    float m_formationLineX[5] = {};
    float m_formationLineZ[5] = {};
    float m_placementX[kPlacementRows][5] = {};
    float m_placementZ[kPlacementRows][5] = {};
    TeamSnapshot m_snapshotA[kSnapshotSlots];
    TeamSnapshot m_snapshotB[kSnapshotSlots];
    Result300 m_result300;
    Result341 m_result341;
    Result3091 m_result3091;
    Result303 m_result303;
    bool m_secondBattleFlag = false;
    int m_pendingQuestClearCount = 0;
    uint32_t m_pendingQuestClears[kPendingQuestClearCapacity] = {};
    uint32_t m_objectSerial = 0;
    uint64_t m_objectSerial64 = 0;
    uint8_t m_eventFlags[10] = {};
    bool m_enterOptionFlag = false;
    bool m_animationEventFlag = false;
    bool m_battleResultReserved = false;
    float m_reservedFactor = 2.0f;

    // --- Battle sync: mode selection, unit motion and the per-mode phase machines ---
    uint32_t m_raidSwitchDeadlineMs = 0;
    uint32_t m_raidBossDeadlineMs = 0;
    // The arena's battle-start set-up ran for this battle (phase 10 may wait for the arena play).
    bool m_arenaSetupDone = false;
    // Battle turn answers
    bool m_levelUpPending = false;
    // Tutorial
    // Battle start and pay-out answers.
    uint32_t m_cashPackageValue = 0;
    // View content.
    uint8_t m_battleSyncPending = 0;
};
