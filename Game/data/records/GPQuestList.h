#pragma once

#include <cstdint>
#include <memory>

#include "Game/data/records/GPQuest.h"

// The local user's quests: up to 100 records filled from the quest answers, with a flag and a value
// those answers set for the quest views.
class GPQuestList {
public:
    static constexpr int kCapacity = 100;

    GPQuestList();
    ~GPQuestList() = default;
    GPQuestList(const GPQuestList&) = delete;
    GPQuestList& operator=(const GPQuestList&) = delete;

    // Flag, count and value 0; every record reset.
    void Reset();

    // Fills the next record: 1, or 0 when 100 quests are held.
    int AddQuest(int16_t type, int16_t id, uint32_t state, uint32_t value, uint32_t progress,
                 uint8_t newFlag);
    int GetQuestCount() const { return m_questCount; }
    // Quest 0 .. count - 1, else null.
    GPQuest* GetQuest(int index);
    const GPQuest* GetQuest(int index) const;
    // The first of all 100 records, held or not, whose type equals the low 16 bits of the argument.
    GPQuest* FindQuestByType(int type);

    uint8_t GetListFlag() const { return m_listFlag; }
    void SetListFlag(uint8_t flag) { m_listFlag = flag; }
    uint32_t GetListValue() const { return m_listValue; }
    void SetListValue(uint32_t value) { m_listValue = value; }

private:
    uint8_t m_listFlag = 0;
    int32_t m_questCount = 0;
    uint32_t m_spare = 0;
    std::unique_ptr<GPQuest[]> m_quests;
    uint32_t m_listValue = 0;
};
