/*
 * Carries one 32-bit value; Set and SetValue write the same field, and Set also returns 1.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Second event reward request.
class GPPacket3303 : public GPSiegePacket<3303> {
public:
    int Set(uint32_t value) {
        WriteU32("Value", value);
        return 1;
    }
    void SetValue(uint32_t value) { WriteU32("Value", value); }

    uint32_t GetValue() const { return ReadU32("Value"); }
};
