#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Item upgrade request (retained for a resend).
class GPPacket2170 : public GPFriendsPacket<2170> {
public:
    int Set(uint64_t itemUID, uint64_t materialUID, uint8_t kind) {
        WriteU64("ItemUID", itemUID);
        WriteU64("MaterialUID", materialUID);
        WriteU8("Kind", kind);
        return 1;
    }
    void SetItemUID(uint64_t itemUID) { WriteU64("ItemUID", itemUID); }
    void SetMaterialUID(uint64_t materialUID) { WriteU64("MaterialUID", materialUID); }
    void SetKind(uint8_t kind) { WriteU8("Kind", kind); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint64_t GetItemUID() const { return ReadU64("ItemUID"); }
    uint64_t GetMaterialUID() const { return ReadU64("MaterialUID"); }
    uint32_t GetKind() const { return ReadU8("Kind"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
