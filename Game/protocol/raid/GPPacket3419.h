#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid request (retained for a resend).
class GPPacket3419 : public GPSiegePacket<3419> {
public:
    int Set(uint32_t raidIndex, uint64_t raidUID) {
        WriteU32("RaidIndex", raidIndex);
        WriteU64("RaidUID", raidUID);
        return 1;
    }
    void SetRaidIndex(uint32_t raidIndex) { WriteU32("RaidIndex", raidIndex); }
    void SetRaidUID(uint64_t raidUID) { WriteU64("RaidUID", raidUID); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint32_t GetRaidIndex() const { return ReadU32("RaidIndex"); }
    uint64_t GetRaidUID() const { return ReadU64("RaidUID"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
