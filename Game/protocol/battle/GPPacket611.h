#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Answer with one value that is read and not used.
class GPPacket611 : public GPBattlePacket<611> {
public:
    uint32_t GetValue() const { return ReadU32("Value"); }
};
