#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend request by key text.
class GPPacket2920 : public GPFriendsPacket<2920> {
public:
    // The 64-byte buffer is copied whole.
    // Returns 0 and writes nothing when a pointer is null.
    int Set(const char* friendKey, uint8_t kind) {
        if (friendKey == nullptr) {
            return 0;
        }
        WriteFixed("FriendKey", friendKey);
        WriteU8("Kind", kind);
        return 1;
    }
    void SetKind(uint8_t kind) { WriteU8("Kind", kind); }

    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    uint32_t GetKind() const { return ReadU8("Kind"); }
};
