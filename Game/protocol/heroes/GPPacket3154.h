#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Costume change: the costume, the hero that puts it on and the hero that takes it off.
class GPPacket3154 : public GPSiegePacket<3154> {
public:
    uint32_t GetCostumeID() const { return ReadU32("CostumeID"); }
    uint64_t GetPutOnHeroUID() const { return ReadU64("PutOnHeroUID"); }
    uint64_t GetTakeOffHeroUID() const { return ReadU64("TakeOffHeroUID"); }
};
