#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Item evolution request (retained for a resend).
class GPPacket2180 : public GPFriendsPacket<2180> {
public:
    int Set(uint64_t itemUID) {
        WriteU64("ItemUID", itemUID);
        return 1;
    }
    void SetItemUID(uint64_t itemUID) { WriteU64("ItemUID", itemUID); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint64_t GetItemUID() const { return ReadU64("ItemUID"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
