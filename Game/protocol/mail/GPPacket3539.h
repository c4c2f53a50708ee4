#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Request with one byte from the action command.
class GPPacket3539 : public GPSiegePacket<3539> {
public:
    int Set(uint8_t value) {
        WriteU8("Value", value);
        return 1;
    }
    void SetValue(uint8_t value) { WriteU8("Value", value); }

    uint32_t GetValue() const { return ReadU8("Value"); }
};
