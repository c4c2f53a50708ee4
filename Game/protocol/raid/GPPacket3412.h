#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid battle result, logged with the raid play-result log.
class GPPacket3412 : public GPSiegePacket<3412> {
public:
    uint32_t GetRaidUniqueID() const { return ReadU32("RaidUniqueID"); }
    uint32_t GetScore() const { return ReadU32("Score"); }
    uint32_t GetMyScore() const { return ReadU32("MyScore"); }
    uint32_t GetResultCode() const { return ReadU32("ResultCode"); }
    uint32_t GetStageID() const { return ReadU32("StageID"); }
};
