#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Player skill tree answer: the 14 skill ids of a preset, user value 1 and the ruby amount.
class GPPacket3101 : public GPSiegePacket<3101> {
public:
    // Value i of 14; 0 outside.
    uint32_t GetPlayerSkill(int i) const { return ReadValue<GPFieldType::U32>("PlayerSkills", i); }
    uint32_t GetUserValue1() const { return ReadU32("UserValue1"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetPresetIndex() const { return ReadU8("PresetIndex"); }
};
