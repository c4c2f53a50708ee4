/*
 * Pairs a 32-bit kind with a 64-bit hero uid. Set writes both, and the single setters replace one
 * without touching the other.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Costume request: kind and hero uid.
class GPPacket3153 : public GPSiegePacket<3153> {
public:
    int Set(uint32_t kind, uint64_t heroUID) {
        WriteU32("Kind", kind);
        WriteU64("HeroUID", heroUID);
        return 1;
    }
    void SetKind(uint32_t kind) { WriteU32("Kind", kind); }
    void SetHeroUID(uint64_t heroUID) { WriteU64("HeroUID", heroUID); }

    uint32_t GetKind() const { return ReadU32("Kind"); }
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
};
