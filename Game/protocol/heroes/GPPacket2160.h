#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Item enchant request (retained for a resend): the item and five material uids.
class GPPacket2160 : public GPFriendsPacket<2160> {
public:
    static constexpr int kMaterials = 5;

    void Set(uint64_t itemUID, uint64_t materialUID1, uint64_t materialUID2, uint64_t materialUID3,
             uint64_t materialUID4, uint64_t materialUID5) {
        WriteU64("ItemUID", itemUID);
        const uint64_t uids[kMaterials] = {materialUID1, materialUID2, materialUID3, materialUID4,
                                           materialUID5};
        for (int i = 0; i < kMaterials; ++i) {
            WriteValue<GPFieldType::U64>("MaterialUIDs", i, uids[i]);
        }
    }
    // Material i (0..4); 0, and nothing changes, outside.
    int SetMaterialUID(int i, uint64_t uid) { return WriteValue<GPFieldType::U64>("MaterialUIDs", i, uid); }

    void SetItemUID(uint64_t itemUID) { WriteU64("ItemUID", itemUID); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint64_t GetItemUID() const { return ReadU64("ItemUID"); }
    // Value i of 5; 0 outside.
    uint64_t GetMaterialUID(int i) const { return ReadValue<GPFieldType::U64>("MaterialUIDs", i); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
