#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// Stage battle refused; code 5 carries the stamina and its charge time.
class GPPacket262 : public GPLoginPacket<262> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
    int32_t GetStamina() const { return ReadI16("Stamina"); }
    int32_t GetStaminaChargeTime() const { return ReadI16("StaminaChargeTime"); }
};
