#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid request: raid index and uid.
class GPPacket3416 : public GPSiegePacket<3416> {
public:
    int Set(uint32_t raidIndex, uint64_t raidUID) {
        WriteU32("RaidIndex", raidIndex);
        WriteU64("RaidUID", raidUID);
        return 1;
    }
    void SetRaidIndex(uint32_t raidIndex) { WriteU32("RaidIndex", raidIndex); }
    void SetRaidUID(uint64_t raidUID) { WriteU64("RaidUID", raidUID); }

    uint32_t GetRaidIndex() const { return ReadU32("RaidIndex"); }
    uint64_t GetRaidUID() const { return ReadU64("RaidUID"); }
};
