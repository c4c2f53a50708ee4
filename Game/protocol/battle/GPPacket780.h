/*
 * Gives read access to one 32-bit result; the class defines no setter.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Battle result answer.
class GPPacket780 : public GPBattlePacket<780> {
public:
    uint32_t GetResult() const { return ReadU32("Result"); }
};
