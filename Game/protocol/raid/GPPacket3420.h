#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid ranking answer.
class GPPacket3420 : public GPSiegePacket<3420> {
public:
    uint32_t GetRankingCode() const { return ReadU32("RankingCode"); }
    uint32_t GetRaidUniqueID() const { return ReadU32("RaidUniqueID"); }
};
