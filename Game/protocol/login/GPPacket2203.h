#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Shop purchase preparation, answered by the purchase ticket 2204.
class GPPacket2203 : public GPFriendsPacket<2203> {
public:
    int Set(uint32_t value1, uint32_t value2, uint8_t byte1, uint8_t byte2) {
        WriteU32("Value1", value1);
        WriteU32("Value2", value2);
        WriteU8("Byte1", byte1);
        WriteU8("Byte2", byte2);
        return 1;
    }
    void SetValue1(uint32_t value1) { WriteU32("Value1", value1); }
    void SetValue2(uint32_t value2) { WriteU32("Value2", value2); }
    void SetByte1(uint8_t byte1) { WriteU8("Byte1", byte1); }
    void SetByte2(uint8_t byte2) { WriteU8("Byte2", byte2); }

    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    uint32_t GetByte1() const { return ReadU8("Byte1"); }
    uint32_t GetByte2() const { return ReadU8("Byte2"); }
};
