#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Hero combine request (retained for a resend).
class GPPacket2110 : public GPFriendsPacket<2110> {
public:
    int Set(uint64_t heroUID1, uint64_t heroUID2) {
        WriteU64("HeroUID1", heroUID1);
        WriteU64("HeroUID2", heroUID2);
        return 1;
    }
    void SetHeroUID1(uint64_t heroUID1) { WriteU64("HeroUID1", heroUID1); }
    void SetHeroUID2(uint64_t heroUID2) { WriteU64("HeroUID2", heroUID2); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint64_t GetHeroUID1() const { return ReadU64("HeroUID1"); }
    uint64_t GetHeroUID2() const { return ReadU64("HeroUID2"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
