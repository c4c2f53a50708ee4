#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Hero enchant request (retained for a resend): the hero and up to five material uids.
class GPPacket2100 : public GPFriendsPacket<2100> {
public:
    static constexpr int kMaxMaterials = 5;

    // Appends a material uid after those already held; 0, and nothing changes, once five are held.
    int AddMaterialUID(uint64_t uid) {
        int32_t count = ReadI32("MaterialCount");
        if (count < 0) {
            count = 0;
        }
        if (count >= kMaxMaterials) {
            return 0;
        }
        WriteValue<GPFieldType::U64>("MaterialUIDs", count, uid);
        WriteI32("MaterialCount", count + 1);
        return 1;
    }

    void SetHeroUID(uint64_t heroUID) { WriteU64("HeroUID", heroUID); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    // Value i of 5; 0 outside.
    uint64_t GetMaterialUID(int i) const { return ReadValue<GPFieldType::U64>("MaterialUIDs", i); }
    int32_t GetMaterialCount() const { return ReadI32("MaterialCount"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }

    // The uids appended so far.
    int GetMaterialUIDCount() const {
        int32_t count = GetMaterialCount();
        return count < 0 ? 0 : (count > kMaxMaterials ? kMaxMaterials : count);
    }
};
