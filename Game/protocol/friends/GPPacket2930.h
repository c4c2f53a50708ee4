#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"

// The player's answer to a friend request, for a key text.
class GPPacket2930 : public GPFriendsPacket<2930> {
public:
    // The 64-byte buffer is copied whole.
    // Returns 0 and writes nothing when a pointer is null.
    int Set(uint8_t answerKind, const char* friendKey, uint8_t kind) {
        if (friendKey == nullptr) {
            return 0;
        }
        WriteU8("AnswerKind", answerKind);
        WriteFixed("FriendKey", friendKey);
        WriteU8("Kind", kind);
        return 1;
    }
    void SetAnswerKind(uint8_t answerKind) { WriteU8("AnswerKind", answerKind); }
    void SetKind(uint8_t kind) { WriteU8("Kind", kind); }

    uint32_t GetAnswerKind() const { return ReadU8("AnswerKind"); }
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    uint32_t GetKind() const { return ReadU8("Kind"); }
};
