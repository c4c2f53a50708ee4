/*
 * Gives the list kind and the ranking entries by index.
 */
#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/arena/GPPacketDataArenaRankInfo.h"

// Arena list answer: ranking entries of 117 bytes.
class GPPacket1339 : public GPGuildPacket<1339> {
public:
    int32_t GetListKind() const { return ReadI8("ListKind"); }
    // This is the number stored in the packet; GetRankCount derives its own from Ranks and is the
    // bound for GetRank.
    int32_t GetCount() const { return ReadI8("Count"); }
    int GetRankCount() const { return EntryCountOf<GPPacketDataArenaRankInfo>("Ranks"); }
    const GPPacketDataArenaRankInfo* GetRank(int i) const {
        return EntryOf<GPPacketDataArenaRankInfo>("Ranks", i);
    }
};
