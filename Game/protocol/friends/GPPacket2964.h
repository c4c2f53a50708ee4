/*
 * Reads two signed 16-bit values, so 0xFFFF in either field comes back as -1.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend fame answer.
class GPPacket2964 : public GPFriendsPacket<2964> {
public:
    int32_t GetFame() const { return ReadI16("Fame"); }
    int32_t GetUserValue3() const { return ReadI16("UserValue3"); }
};
