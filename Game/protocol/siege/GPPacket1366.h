#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Siege request: a value and two bytes from the action command.
class GPPacket1366 : public GPGuildPacket<1366> {
public:
    void Set(uint32_t value, uint8_t byte1, uint8_t byte2) {
        WriteU32("Value", value);
        WriteU8("Byte1", byte1);
        WriteU8("Byte2", byte2);
    }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetByte1() const { return ReadU8("Byte1"); }
    uint32_t GetByte2() const { return ReadU8("Byte2"); }
};
