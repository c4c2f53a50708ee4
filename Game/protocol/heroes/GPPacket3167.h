/*
 * Gives read access to three 32-bit numbers and two byte areas.
 */
#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPSiegePacket.h"

// Combine retry answer: the combine result shown.
class GPPacket3167 : public GPSiegePacket<3167> {
public:
    uint32_t GetTemplateID() const { return ReadU32("TemplateID"); }
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    // Returned as raw bytes, so the caller decodes them and must stay within the span's size.
    std::span<const uint8_t> GetHeroes() const { return AreaOf("Heroes"); }
    std::span<const uint8_t> GetReward() const { return AreaOf("Reward"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
};
