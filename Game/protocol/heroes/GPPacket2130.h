#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Hero evolution request (retained for a resend).
class GPPacket2130 : public GPFriendsPacket<2130> {
public:
    int Set(uint64_t heroUID, uint64_t materialUID) {
        WriteU64("HeroUID", heroUID);
        WriteU64("MaterialUID", materialUID);
        return 1;
    }
    void SetHeroUID(uint64_t heroUID) { WriteU64("HeroUID", heroUID); }
    void SetMaterialUID(uint64_t materialUID) { WriteU64("MaterialUID", materialUID); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    uint64_t GetMaterialUID() const { return ReadU64("MaterialUID"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
