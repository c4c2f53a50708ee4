#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Purchase ticket: the values request 2200 carries back.
class GPPacket2204 : public GPFriendsPacket<2204> {
public:
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    uint32_t GetByte1() const { return ReadU8("Byte1"); }
    uint32_t GetByte2() const { return ReadU8("Byte2"); }
    uint64_t GetSerial() const { return ReadU64("Serial"); }
};
