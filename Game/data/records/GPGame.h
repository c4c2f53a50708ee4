#pragma once

#include <cstdint>
#include <deque>
#include <string>

// One reserved skill use: the unit and its skill slot.
struct stDataReserveSkill {
    uint64_t uid = 0;
    int32_t slot = 0;
};

// The common state of the play in progress: the stage, the wave counter and the x offset of the wave, the
// kind of play, the queue of reserved skills, the wild card chosen for the battle and the flags that the
// battle-start and battle-result answers exchange.
class GPGame {
public:
    GPGame() { Reset(); }

    // Every field 0, the name empty, the queue emptied.
    void Reset();

    uint32_t GetStageID() const { return m_stageID; }
    void SetStageID(uint32_t id) { m_stageID = id; }
    uint32_t GetPlayValue() const { return m_playValue; }
    void SetPlayValue(uint32_t value) { m_playValue = value; }
    uint32_t GetWaveIndex() const { return m_waveIndex; }
    void IncWaveIndex() { ++m_waveIndex; }
    // Offset x + 10, wave index + 1.
    void AdvanceWave();
    // Offset x + 34 when leaving wave index 1, + 30 otherwise; wave index + 1.
    void AdvanceWaveLong();
    uint32_t GetWaveCount() const { return m_waveCount; }
    void SetWaveCount(uint32_t count) { m_waveCount = count; }
    uint32_t GetGameType() const { return m_gameType; }
    void SetGameType(uint32_t type) { m_gameType = type; }
    float GetWaveOffsetX() const { return m_waveOffsetX; }
    void SetWaveOffsetX(float x) { m_waveOffsetX = x; }

    uint8_t GetWildCardRequest() const { return m_wildCardRequest; }
    void SetWildCardRequest(uint8_t request) { m_wildCardRequest = request; }
    uint8_t GetWildCardState() const { return m_wildCardState; }
    void SetWildCardState(uint8_t state) { m_wildCardState = state; }
    // A null name is stored as empty.
    void SetSelectedWildCard(uint32_t templateID, int16_t level, uint8_t enchant, const char* name,
                             uint8_t flag);
    uint32_t GetSelectedWildCardTemplateID() const { return m_wildCardTemplateID; }
    int16_t GetSelectedWildCardLevel() const { return m_wildCardLevel; }
    uint8_t GetSelectedWildCardEnchant() const { return m_wildCardEnchant; }
    // The friend's name; the flag byte goes to the out value when one is given.
    const char* GetSelectedWildCardName(uint8_t* flag) const;
    uint8_t GetBattleFlag() const { return m_battleFlag; }
    void SetBattleFlag(uint8_t flag) { m_battleFlag = flag; }
    uint8_t GetHeroRemoved() const { return m_heroRemoved; }
    void SetHeroRemoved(uint8_t removed) { m_heroRemoved = removed; }

    void SetBattleStartValues(uint32_t value1, uint32_t value2, uint8_t flag) {
        m_battleStartValue1 = value1;
        m_battleStartValue2 = value2;
        m_battleStartFlag = flag;
    }
    uint32_t GetBattleStartValue1() const { return m_battleStartValue1; }
    uint32_t GetBattleStartValue2() const { return m_battleStartValue2; }
    uint8_t GetBattleStartFlag() const { return m_battleStartFlag; }
    uint8_t GetUseTodayHero() const { return m_useTodayHero; }
    void SetUseTodayHero(uint8_t use) { m_useTodayHero = use; }
    uint8_t GetResultFlag() const { return m_resultFlag; }
    void SetResultFlag(uint8_t flag) { m_resultFlag = flag; }
    uint8_t GetSyncFlag() const { return m_syncFlag; }
    void SetSyncFlag(uint8_t flag) { m_syncFlag = flag; }

    // Reserved skills, oldest first. ReserveSkill drops the equal entries, then the oldest when the queue
    // holds the limit or more (a limit below 1 counts as 1), then appends; uid 0 is ignored.
    void ReserveSkill(uint64_t uid, int32_t slot, int32_t limit);
    bool RemoveReservedSkill(uint64_t uid, int32_t slot);
    bool RemoveReservedSkillsOf(uint64_t uid);
    // Removes the oldest entry: 1, or 0 when the queue is empty.
    int PopReservedSkill();
    uint64_t GetFirstReservedSkillUID() const { return m_reserved.empty() ? 0 : m_reserved.front().uid; }
    int32_t GetFirstReservedSkillSlot() const { return m_reserved.empty() ? 0 : m_reserved.front().slot; }
    // 1-based position of the first equal entry from the oldest, 0 when absent.
    int GetReservedSkillOrder(uint64_t uid, int32_t slot) const;
    bool IsSkillReserved(uint64_t uid, int32_t slot) const { return GetReservedSkillOrder(uid, slot) != 0; }
    void ClearReservedSkills() { m_reserved.clear(); }
    int GetReservedSkillCount() const { return static_cast<int>(m_reserved.size()); }
    const std::deque<stDataReserveSkill>& GetReservedSkills() const { return m_reserved; }

private:
    uint32_t m_stageID;
    uint32_t m_playValue;
    uint32_t m_waveIndex;
    uint32_t m_waveCount;
    uint32_t m_gameType;
    float m_waveOffsetX;
    uint8_t m_wildCardRequest;
    uint8_t m_wildCardState;
    uint32_t m_wildCardTemplateID;
    int16_t m_wildCardLevel;
    uint8_t m_wildCardEnchant;
    uint8_t m_battleFlag;
    uint8_t m_heroRemoved;
    std::deque<stDataReserveSkill> m_reserved;
    uint32_t m_battleStartValue1;
    uint32_t m_battleStartValue2;
    uint8_t m_battleStartFlag;
    uint64_t m_spare;
    std::string m_wildCardName;
    uint8_t m_wildCardFlag;
    uint8_t m_useTodayHero;
    uint8_t m_resultFlag;
    uint8_t m_syncFlag;
};
