#pragma once

#include "Game/protocol/raid/GPPacketDataRaidClient.h"
#include "Game/protocol/raid/GPPacketDataRaidPlayUserClient.h"

#include <cstdint>
#include <string_view>
#include <vector>

class GPPacket3401;

namespace Game {

// The raid state the screens share: a plain record embedded in the game manager. It keeps the raids the
// client shows, the participants of the selected raid, the selection and its deadline, the refresh state
// of the raid list screens and the newly found raid, and owns the raid popups and messages.
class RaidModel {
public:
    static constexpr size_t kRaidEntrySize = GPPacketDataRaidClient::kSize;
    static constexpr size_t kParticipantSize = GPPacketDataRaidPlayUserClient::kSize;
    // The hard dragon's stage: the second boss level value, the test appearance layout and its own scene.
    static constexpr uint32_t kHardDragonStage = 50002;
    static constexpr uint32_t kListRequestValue = 100;
    static constexpr uint32_t kListAllRequestValue = 1;

    RaidModel() { Reset(); }
    ~RaidModel();
    RaidModel(const RaidModel&) = delete;
    RaidModel& operator=(const RaidModel&) = delete;

    // Both lists emptied and the flags back to their defaults; the selected raid id, the refresh-in-place
    // flag and the found raid keep their values.
    void Reset();

    // --- Raid list ---
    int GetRaidCount() const { return static_cast<int>(m_raids.size()); }
    const GPPacketDataRaidClient* GetRaidAt(int index) const {
        return index >= 0 && index < GetRaidCount() ? &m_raids[static_cast<size_t>(index)] : nullptr;
    }
    const GPPacketDataRaidClient* FindRaid(uint32_t raidId) const;
    bool HasRaidOfType2() const;
    // Appends a copy unless the raid's finder is a stranger while the accept-all flag is 0.
    void AddRaid(const GPPacketDataRaidClient* raid);
    // The entries of a list answer, type 2 first, each kind in the answer's order; clear empties first.
    void SetRaids(const GPPacket3401* answer, bool clear);
    // The same from `count` entries in a row (what the answer holds; a negative count reads nothing).
    void SetRaids(const GPPacketDataRaidClient* entries, int count, bool clear);
    // Within runs of one type, ascending boss HP; equal HPs keep their order.
    void SortRaids();
    // The screens after a list answer: a refresh, an in-place rebuild or the raid list layout.
    void OnRaidListReceived();
    // 3400 with 100 (strangers' raids dropped, the list opens) and 3400 with 1 (everything, refresh only).
    void RequestRaidList();
    void RequestRaidListAll();
    void SetRefreshInPlace(bool on) { m_refreshInPlace = on ? 1 : 0; }
    bool IsRefreshInPlace() const { return m_refreshInPlace != 0; }
    void SetListRefreshAllowed(bool on) { m_listRefreshAllowed = on ? 1 : 0; }
    bool IsListRefreshAllowed() const { return m_listRefreshAllowed != 0; }
    void SetFriendListRefreshAllowed(bool on) { m_friendListRefreshAllowed = on ? 1 : 0; }
    bool IsFriendListRefreshAllowed() const { return m_friendListRefreshAllowed != 0; }
    // The raid lists' own wait on a closed gate, one frame at play time `time`: the first frame starts the
    // wait in `startMs` (a frame at time 0 starts it again), and the first frame more than `gapMs` later
    // ends it; true then, when the list opens its gate again.
    static bool GateWaitOver(uint32_t& startMs, double time, uint32_t gapMs);
    void SetAcceptAllRaids(bool on) { m_acceptAll = on ? 1 : 0; }
    bool IsAcceptAllRaids() const { return m_acceptAll != 0; }
    void SetReopenSelectedRaid(bool on) { m_reopenSelected = on ? 1 : 0; }
    bool IsReopenSelectedRaid() const { return m_reopenSelected != 0; }
    void SetListTab(int tab) { m_listTab = static_cast<uint32_t>(tab); }
    int GetListTab() const { return static_cast<int>(m_listTab); }
    void SetNewRaidFound(bool on) { m_newRaidFound = on ? 1 : 0; }
    bool IsNewRaidFound() const { return m_newRaidFound != 0; }
    void SetFoundRaid(const GPPacketDataRaidClient& raid) { m_foundRaid = raid; }
    const GPPacketDataRaidClient& GetFoundRaid() const { return m_foundRaid; }
    void ShowRaidAppearPopup();

    // --- Selected raid and participants ---
    void SetSelectedRaidId(uint32_t raidId) { m_selectedRaidId = raidId; }
    uint32_t GetSelectedRaidId() const { return m_selectedRaidId; }
    // Starts the deadline of that raid (now + its seconds left); the selected id is not changed.
    void SelectRaid(uint32_t raidId);
    int GetSelectedRaidRemainSeconds() const;
    uint32_t GetSelectedRaidDeadline() const { return m_selectedDeadline; }
    void ClearParticipants() { m_participants.clear(); }
    void AddParticipant(const GPPacketDataRaidPlayUserClient& participant) {
        m_participants.push_back(participant);
    }
    // Largest damage first; equal damages keep their order.
    void SortParticipants();
    int GetParticipantCount() const { return static_cast<int>(m_participants.size()); }
    const GPPacketDataRaidPlayUserClient* GetParticipantAt(int index) const {
        return index >= 0 && index < GetParticipantCount() ? &m_participants[static_cast<size_t>(index)]
                                                           : nullptr;
    }
    // The first participant of that name (compared within the 36-byte field); the raid is not tested.
    const GPPacketDataRaidPlayUserClient* FindParticipant(std::string_view name) const;
    void SetMyParticipantIndex(int index) { m_myParticipantIndex = index; }
    int GetMyParticipantIndex() const { return m_myParticipantIndex; }
    // My damage in the selected raid: by raid and name, else by the remembered index, else 0.
    uint32_t GetMyDamage();
    // The participants layout (322).
    void OnParticipantsReceived();

    // --- Popups and messages ---
    void ShowRaidReward(int code);
    void ShowMoveError(int code);
    void ShowClearError(int code);
    void ShowRewardError(int code);
    void ShowRaidMail(int count, int kind);
    void ShowItemMadeResult(int kind, uint32_t itemTemplateId);
    // The message keys of the three error families (public for the tables they are).
    static const char* MoveErrorKey(int code);
    static const char* ClearErrorKey(int code);
    static const char* RewardErrorKey(int code);
    // The boss level of the appearance announcement: min(value / 5 + 1, 99).
    static int AppearLevel(uint32_t levelValue);

    // --- Settings, timers and the camera ---
    float GetHeroPointX() const;
    float GetHeroPointZ() const;
    int GetNpcSpawnAnimationTick() const;
    int GetItemMakingRemainSeconds() const;
    void SetItemBeingMade(uint32_t itemId) { m_itemBeingMade = itemId; }
    uint32_t GetItemBeingMade() const { return m_itemBeingMade; }
    void ResetRaidCamera();

    // Set when the user leaves a raid battle from its pause menu; the raid play's Unload reads it.
    void SetPauseExit(bool on) { m_pauseExit = on ? 1 : 0; }
    bool IsPauseExit() const { return m_pauseExit != 0; }

    // The code of the last reward notice, kept for the screens that ask after it.
    int GetLastRewardCode() const { return m_lastRewardCode; }

private:
    std::vector<GPPacketDataRaidClient> m_raids;
    std::vector<GPPacketDataRaidPlayUserClient> m_participants;
    uint32_t m_selectedRaidId = 0;
    uint8_t m_refreshInPlace = 0;
    uint8_t m_listRefreshAllowed = 1;
    uint8_t m_friendListRefreshAllowed = 1;
    uint8_t m_newRaidFound = 0;
    GPPacketDataRaidClient m_foundRaid;
    uint32_t m_selectedDeadline = 0;
    int32_t m_myParticipantIndex = -1;
    uint32_t m_itemBeingMade = 0;
    uint8_t m_acceptAll = 1;
    uint8_t m_reopenSelected = 0;
    uint32_t m_listTab = 0;
    uint8_t m_pauseExit = 0;
    int m_lastRewardCode = 0;
};

} // namespace Game
