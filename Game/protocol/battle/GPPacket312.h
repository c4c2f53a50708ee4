/*
 * Carries an unsigned code and two signed 16-bit values, widened so that negative values stay
 * negative.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Limitless-tower battle refused.
class GPPacket312 : public GPBattlePacket<312> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
    int32_t GetValue1() const { return ReadI16("Value1"); }
    int32_t GetValue2() const { return ReadI16("Value2"); }
};
