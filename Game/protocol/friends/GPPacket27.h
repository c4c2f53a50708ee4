/*
 * Reads a messenger friend answer: the key text and kind of the friend, then four unsigned 32-bit
 * values.
 */
#pragma once

#include <string_view>

#include "Game/protocol/core/GPLoginPacket.h"

// Messenger friend answer.
class GPPacket27 : public GPLoginPacket<27> {
public:
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    // Signed byte: 0xFF on the wire reads as -1, not 255.
    int32_t GetFriendKind() const { return ReadI8("FriendKind"); }
    uint32_t GetAnswerKind() const { return ReadU32("AnswerKind"); }
    uint32_t GetFriendValue() const { return ReadU32("FriendValue"); }
    uint32_t GetInviteCount() const { return ReadU32("InviteCount"); }
    uint32_t GetFame() const { return ReadU32("Fame"); }
};
