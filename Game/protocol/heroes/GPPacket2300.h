/*
 * Holds one 64-bit hero uid as its named field; Set makes the same write as SetHeroUID, then
 * returns 1.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Paid hero level-up request.
class GPPacket2300 : public GPFriendsPacket<2300> {
public:
    int Set(uint64_t heroUID) {
        WriteU64("HeroUID", heroUID);
        return 1;
    }
    void SetHeroUID(uint64_t heroUID) { WriteU64("HeroUID", heroUID); }

    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
};
