/*
 * Carries a single 32-bit number under the field name Value.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Play start signal with one value (local).
class GPPacket3559 : public GPSiegePacket<3559> {
public:
    // Stores the value just as SetValue does; the result is 1 for every input.
    int Set(uint32_t value) {
        WriteU32("Value", value);
        return 1;
    }
    void SetValue(uint32_t value) { WriteU32("Value", value); }

    uint32_t GetValue() const { return ReadU32("Value"); }
};
