#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// A unit leaves the enemy deck (local).
class GPPacket230 : public GPLoginPacket<230> {
public:
    void Set(uint64_t unitUID) { SetUnitUID(unitUID); }
    uint64_t GetUnitUID() const { return ReadU64("UnitUID"); }
    void SetUnitUID(uint64_t unitUID) { WriteU64("UnitUID", unitUID); }
};
