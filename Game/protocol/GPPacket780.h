/*
 * Reads one unsigned 32-bit result through the battle field table.
 */
#pragma once

#include "Game/protocol/GPBattlePacket.h"

// Battle result answer.
class GPPacket780 : public GPBattlePacket<780> {
public:
    uint32_t GetResult() const { return ReadU32("Result"); }
};
