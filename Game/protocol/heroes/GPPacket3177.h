/*
 * Exposes the unequip's failure code, an unsigned 32-bit number, for reading only.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Item unequip failed.
class GPPacket3177 : public GPSiegePacket<3177> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
