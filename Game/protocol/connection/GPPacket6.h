#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// Server settings answer: two values for the client manager, three for the server-settings record.
class GPPacket6 : public GPLoginPacket<6> {
public:
    uint32_t GetClientValue1() const { return ReadU32("ClientValue1"); }
    uint32_t GetClientValue2() const { return ReadU32("ClientValue2"); }
    uint32_t GetSettingValue1() const { return ReadU32("SettingValue1"); }
    uint32_t GetSettingValue2() const { return ReadU32("SettingValue2"); }
    uint32_t GetSettingValue3() const { return ReadU32("SettingValue3"); }
};
