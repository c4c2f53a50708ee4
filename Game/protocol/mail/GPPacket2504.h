#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// New mail for the account value it carries.
class GPPacket2504 : public GPFriendsPacket<2504> {
public:
    uint64_t GetAccountValue() const { return ReadU64("AccountValue"); }
};
