#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid item making cancelled: currencies refunded.
class GPPacket3430 : public GPSiegePacket<3430> {
public:
    uint32_t GetCurrencyKind1() const { return ReadU32("CurrencyKind1"); }
    uint32_t GetCurrencyAmount1() const { return ReadU32("CurrencyAmount1"); }
    uint32_t GetCurrencyKind2() const { return ReadU32("CurrencyKind2"); }
    uint32_t GetCurrencyAmount2() const { return ReadU32("CurrencyAmount2"); }
    uint32_t GetRecipeID() const { return ReadU32("RecipeID"); }
};
