/*
 * Packs four unsigned values of 32, 32, 16 and 8 bits into named fields. Set fills all four in one
 * call, while each single setter replaces its own field and leaves the other three as they were.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Player skill tree request.
class GPPacket3100 : public GPSiegePacket<3100> {
public:
    int Set(uint32_t value1, uint32_t value2, uint16_t value3, uint8_t value4) {
        WriteU32("Value1", value1);
        WriteU32("Value2", value2);
        WriteU16("Value3", value3);
        WriteU8("Value4", value4);
        return 1;
    }
    void SetValue1(uint32_t value1) { WriteU32("Value1", value1); }
    void SetValue2(uint32_t value2) { WriteU32("Value2", value2); }
    void SetValue3(uint16_t value3) { WriteU16("Value3", value3); }
    void SetValue4(uint8_t value4) { WriteU8("Value4", value4); }

    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    // Widened from 16 bits without a sign, so 65535 stays 65535.
    uint32_t GetValue3() const { return ReadU16("Value3"); }
    uint32_t GetValue4() const { return ReadU8("Value4"); }
};
