/*
 * Carries one 32-bit result, written and read back without being interpreted.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Battle lost (local battle).
class GPPacket781 : public GPBattlePacket<781> {
public:
    void Set(uint32_t result) { WriteU32("Result", result); }
    uint32_t GetResult() const { return ReadU32("Result"); }
};
