#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Request failure notice; code 7 pauses the game and shows the restriction message.
class GPPacket301 : public GPBattlePacket<301> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
