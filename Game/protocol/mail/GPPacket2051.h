#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/mail/GPPacketDataQuest.h"

// Quest list: up to 100 quest entries.
class GPPacket2051 : public GPFriendsPacket<2051> {
public:
    uint32_t GetCount() const { return ReadU32("Count"); }
    // Entries that can be read: the count bounded by the capacity and the length.
    int GetQuestCount() const { return EntryCountOf<GPPacketDataQuest>("Quests"); }
    const GPPacketDataQuest* GetQuest(int i) const { return EntryOf<GPPacketDataQuest>("Quests", i); }
};
