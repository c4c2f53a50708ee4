#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Answer to 1353: topaz after, the ranking points of the kept record and the arena value.
class GPPacket1354 : public GPGuildPacket<1354> {
public:
    uint32_t GetNotUsed1() const { return ReadU32("NotUsed1"); }
    uint32_t GetTopaz() const { return ReadU32("Topaz"); }
    uint32_t GetRankingPoints() const { return ReadU32("RankingPoints"); }
    int32_t GetNotUsed2() const { return ReadI16("NotUsed2"); }
    int32_t GetNotUsed3() const { return ReadI16("NotUsed3"); }
    int32_t GetArenaValue() const { return ReadI16("ArenaValue"); }
    int32_t GetNotUsed4() const { return ReadI16("NotUsed4"); }
};
