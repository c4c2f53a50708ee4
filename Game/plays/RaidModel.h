#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Game {

// The raid state the screens share: the raid lists and the list flags, the current raid, the participants
// of a raid and the last result shown.
class RaidModel {
public:
    static constexpr size_t kRaidEntrySize = 75;
    static constexpr size_t kParticipantSize = 55;
    using RaidEntry = std::array<uint8_t, kRaidEntrySize>;
    using Participant = std::array<uint8_t, kParticipantSize>;

    RaidModel() { Reset(); }

    // Clears the lists and restores the flag defaults.
    void Reset() {
        raids.clear();
        selectedIndex = -1;
        listFlag1 = 1;
        listFlag2 = 1;
        m_raidList.clear();
        m_participants.clear();
        m_currentRaid.fill(0);
        m_hasCurrentRaid = 0;
        m_listReloaded = 0;
        m_listRefreshCount = 0;
        m_lastMessage.clear();
        m_lastRewardRank = 0;
    }

    // The raid entries of a list answer: the rare raids (type 2) first, then the others, each in the
    // order given; clear drops the entries held before.
    void LoadRaidList(const uint8_t* entries, int count, bool clear) {
        if (clear) {
            m_raidList.clear();
        }
        for (int pass = 0; pass < 2 && entries != nullptr; ++pass) {
            for (int i = 0; i < count; ++i) {
                RaidEntry entry;
                std::memcpy(entry.data(), entries + static_cast<size_t>(i) * kRaidEntrySize, kRaidEntrySize);
                if ((RaidType(entry) == 2) == (pass == 0)) {
                    m_raidList.push_back(entry);
                }
            }
        }
    }
    // Rebuilds the list the views read (the list keeps its loaded order until the list screens land).
    void SortRaidList() { raids.assign(m_raidList.size(), 0); }
    void SetListReloaded(uint8_t reloaded) { m_listReloaded = reloaded; }
    uint8_t IsListReloaded() const { return m_listReloaded; }
    void RefreshRaidList() { ++m_listRefreshCount; }
    int GetListRefreshCount() const { return m_listRefreshCount; }
    int GetRaidCount() const { return static_cast<int>(m_raidList.size()); }
    const RaidEntry* GetRaid(int i) const {
        return i >= 0 && i < GetRaidCount() ? &m_raidList[static_cast<size_t>(i)] : nullptr;
    }
    // The raid of that raid index; null when the list does not hold it.
    const RaidEntry* FindRaid(uint32_t raidID) const {
        for (const RaidEntry& entry : m_raidList) {
            if (Load32(entry, 0) == raidID) {
                return &entry;
            }
        }
        return Load32(m_currentRaid, 0) == raidID && m_hasCurrentRaid != 0 ? &m_currentRaid : nullptr;
    }
    static uint32_t RaidType(const RaidEntry& entry) { return Load32(entry, 62); }
    static uint32_t BossHP(const RaidEntry& entry) { return Load32(entry, 66); }

    void SetHasCurrentRaid(uint8_t has) { m_hasCurrentRaid = has; }
    uint8_t HasCurrentRaid() const { return m_hasCurrentRaid; }
    void SetCurrentRaid(const uint8_t* entry) {
        if (entry != nullptr) {
            std::memcpy(m_currentRaid.data(), entry, kRaidEntrySize);
        }
    }
    const RaidEntry& GetCurrentRaid() const { return m_currentRaid; }

    void ClearParticipants() { m_participants.clear(); }
    void AddParticipant(const uint8_t* entry) {
        Participant p;
        std::memcpy(p.data(), entry, kParticipantSize);
        m_participants.push_back(p);
    }
    // Highest damage first; equal damages keep their order.
    void SortParticipantsByDamage();
    int GetParticipantCount() const { return static_cast<int>(m_participants.size()); }
    static uint32_t ParticipantDamage(const Participant& p) { return Load32(p, 40); }
    const Participant* GetParticipant(int i) const {
        return i >= 0 && i < GetParticipantCount() ? &m_participants[static_cast<size_t>(i)] : nullptr;
    }
    // The participant list layout (UI id 322).
    void OpenParticipantList();

    // The raid hero placement point (settings "raid_hero_point_x" and "raid_hero_point_z").
    int GetHeroPointX() const;
    int GetHeroPointZ() const;

    // Result texts of the raid answers; the last one shown is kept.
    void OnMoveRaidResult(uint32_t code);
    void OnClearRaidResult(uint32_t code);
    void ShowRaidReward(uint32_t rank);
    void OnRewardResult(uint32_t code);
    const std::string& GetLastMessage() const { return m_lastMessage; }
    uint32_t GetLastRewardRank() const { return m_lastRewardRank; }

    std::vector<uint64_t> raids;
    int32_t selectedIndex = -1;
    uint8_t listFlag1 = 1;
    uint8_t listFlag2 = 1;

private:
    template <size_t N> static uint32_t Load32(const std::array<uint8_t, N>& bytes, size_t at) {
        return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
               static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    }
    void ShowResult(const std::string& key);

    std::vector<RaidEntry> m_raidList;
    std::vector<Participant> m_participants;
    RaidEntry m_currentRaid{};
    uint8_t m_hasCurrentRaid = 0;
    uint8_t m_listReloaded = 0;
    int m_listRefreshCount = 0;
    std::string m_lastMessage;
    uint32_t m_lastRewardRank = 0;
};

} // namespace Game
