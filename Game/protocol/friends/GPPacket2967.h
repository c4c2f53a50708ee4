/*
 * Reads the reward flag as a signed 16-bit value widened to int32_t.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Invite reward answer.
class GPPacket2967 : public GPFriendsPacket<2967> {
public:
    int32_t GetInviteRewardFlag() const { return ReadI16("InviteRewardFlag"); }
};
