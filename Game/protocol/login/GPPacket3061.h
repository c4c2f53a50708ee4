#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"
#include "Game/protocol/core/GPUserName.h"

// Rename answer: the new name record and the ruby amount.
class GPPacket3061 : public GPSiegePacket<3061> {
public:
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
    uint32_t GetValue2() const { return ReadU8("Value2"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
};
