/*
 * Stores one 64-bit hero uid under a field name and reads it back; Set and SetHeroUID make the
 * same write.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Hero sale request.
class GPPacket2140 : public GPFriendsPacket<2140> {
public:
    int Set(uint64_t heroUID) {
        WriteU64("HeroUID", heroUID);
        return 1;
    }
    void SetHeroUID(uint64_t heroUID) { WriteU64("HeroUID", heroUID); }

    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
};
