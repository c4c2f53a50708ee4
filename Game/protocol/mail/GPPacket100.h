/*
 * Reads a quest list from packet 100. Loop up to GetQuestCount, which is bounded by what can be
 * read, and not GetCount, which is the number as sent.
 */
#pragma once

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/mail/GPPacketDataQuest.h"

// Quest list: up to 100 quest entries.
class GPPacket100 : public GPLoginPacket<100> {
public:
    uint32_t GetCount() const { return ReadU32("Count"); }
    int GetQuestCount() const { return EntryCountOf<GPPacketDataQuest>("Quests"); }
    const GPPacketDataQuest* GetQuest(int i) const { return EntryOf<GPPacketDataQuest>("Quests", i); }
};
