#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/arena/GPPacketDataFriendRank.h"

// Arena friend ranking answer: up to 100 friend ranking entries.
class GPPacket1342 : public GPGuildPacket<1342> {
public:
    uint32_t GetCount() const { return ReadU32("Count"); }
    int GetRankCount() const { return EntryCountOf<GPPacketDataFriendRank>("Ranks"); }
    const GPPacketDataFriendRank* GetRank(int i) const { return EntryOf<GPPacketDataFriendRank>("Ranks", i); }
};
