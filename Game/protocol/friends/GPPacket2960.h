#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend gift request.
class GPPacket2960 : public GPFriendsPacket<2960> {
public:
    // The 64-byte buffer is copied whole.
    // Returns 0 and writes nothing when a pointer is null.
    int Set(uint8_t kind, const char* friendKey, uint8_t friendKind) {
        if (friendKey == nullptr) {
            return 0;
        }
        WriteU8("Kind", kind);
        WriteFixed("FriendKey", friendKey);
        WriteU8("FriendKind", friendKind);
        return 1;
    }
    void SetKind(uint8_t kind) { WriteU8("Kind", kind); }
    void SetFriendKind(uint8_t friendKind) { WriteU8("FriendKind", friendKind); }

    uint32_t GetKind() const { return ReadU8("Kind"); }
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    uint32_t GetFriendKind() const { return ReadU8("FriendKind"); }
};
