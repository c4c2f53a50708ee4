/*
 * Reads an event notice whose kind and event value are signed 16-bit and whose value is unsigned
 * 32-bit.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Event notice: kind and values.
class GPPacket3433 : public GPSiegePacket<3433> {
public:
    int32_t GetKind() const { return ReadI16("Kind"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    int32_t GetEventValue() const { return ReadI16("EventValue"); }
};
