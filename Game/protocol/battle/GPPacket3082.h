/*
 * Pairs the failure code with a second unsigned 32-bit value, both read by name.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Failure answer to 3080.
class GPPacket3082 : public GPSiegePacket<3082> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
};
