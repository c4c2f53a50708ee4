#pragma once

#include <string_view>

#include "Game/protocol/core/GPLoginPacket.h"

// Messenger friend request: kind, the friend key (a 64-byte buffer) and a value.
class GPPacket26 : public GPLoginPacket<26> {
public:
    // A null key leaves the key field zero; the packet still goes out.
    void Set(uint32_t kind, const char* friendKey, uint8_t value) {
        WriteU32("Kind", kind);
        if (friendKey != nullptr) {
            WriteFixed("FriendKey", friendKey);
        }
        WriteU8("Value", value);
    }
    uint32_t GetKind() const { return ReadU32("Kind"); }
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    uint32_t GetValue() const { return ReadU8("Value"); }
};
