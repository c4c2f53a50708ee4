#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid participant request.
class GPPacket3403 : public GPSiegePacket<3403> {
public:
    int Set(uint32_t kind, uint64_t raidUID) {
        WriteU32("Kind", kind);
        WriteU64("RaidUID", raidUID);
        return 1;
    }
    void SetKind(uint32_t kind) { WriteU32("Kind", kind); }
    void SetRaidUID(uint64_t raidUID) { WriteU64("RaidUID", raidUID); }

    uint32_t GetKind() const { return ReadU32("Kind"); }
    uint64_t GetRaidUID() const { return ReadU64("RaidUID"); }
};
