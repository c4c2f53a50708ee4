#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid item making started: currencies, the making value and its end time.
class GPPacket3427 : public GPSiegePacket<3427> {
public:
    uint32_t GetCurrencyKind1() const { return ReadU32("CurrencyKind1"); }
    uint32_t GetCurrencyAmount1() const { return ReadU32("CurrencyAmount1"); }
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetCurrencyKind2() const { return ReadU32("CurrencyKind2"); }
    uint32_t GetCurrencyAmount2() const { return ReadU32("CurrencyAmount2"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    uint32_t GetItemMakingValue() const { return ReadU32("ItemMakingValue"); }
    uint32_t GetItemMakingEndTime() const { return ReadU32("ItemMakingEndTime"); }
};
