/*
 * Fills packet 2500 with two 32-bit values, together through Set, which always returns 1, or one
 * by one, and reads them back.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Mail list request.
class GPPacket2500 : public GPFriendsPacket<2500> {
public:
    int Set(uint32_t value1, uint32_t value2) {
        WriteU32("Value1", value1);
        WriteU32("Value2", value2);
        return 1;
    }
    void SetValue1(uint32_t value1) { WriteU32("Value1", value1); }
    void SetValue2(uint32_t value2) { WriteU32("Value2", value2); }

    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
};
