/*
 * Keeps quests in one fixed array that is filled from the front and reused after Reset, so record
 * pointers stay valid for the life of the list.
 */
#include "Game/data/records/GPQuestList.h"

GPQuestList::GPQuestList() : m_quests(new GPQuest[kCapacity]) {
    Reset();
}

void GPQuestList::Reset() {
    m_listFlag = 0;
    m_questCount = 0;
    m_spare = 0;
    m_listValue = 0;
    for (int i = 0; i < kCapacity; ++i) {
        m_quests[i].Reset();
    }
}

int GPQuestList::AddQuest(int16_t type, int16_t id, uint32_t state, uint32_t value, uint32_t progress,
                          uint8_t newFlag) {
    if (m_questCount >= kCapacity) {
        return 0;
    }
    GPQuest& quest = m_quests[m_questCount];
    quest.SetQuestType(type);
    quest.SetQuestID(id);
    quest.SetState(state);
    quest.SetQuestValue(value);
    quest.SetProgress(progress);
    quest.SetNewFlag(newFlag);
    ++m_questCount;
    return 1;
}

GPQuest* GPQuestList::GetQuest(int index) {
    return index >= 0 && index < m_questCount ? &m_quests[index] : nullptr;
}

const GPQuest* GPQuestList::GetQuest(int index) const {
    return index >= 0 && index < m_questCount ? &m_quests[index] : nullptr;
}

// The cast keeps the low 16 bits, so 65541 looks for type 5. Records past the count take part too:
// they are reset and have type 0, so a search for 0 can return a record that holds no quest.
GPQuest* GPQuestList::FindQuestByType(int type) {
    const int16_t wanted = static_cast<int16_t>(type);
    for (int i = 0; i < kCapacity; ++i) {
        if (m_quests[i].GetQuestType() == wanted) {
            return &m_quests[i];
        }
    }
    return nullptr;
}
