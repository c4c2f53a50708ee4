#pragma once

#include <cstdint>

#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Raid item made: currencies, the made item and the reward kind 10 amount.
class GPPacket3423 : public GPSiegePacket<3423> {
public:
    uint32_t GetResultKind() const { return ReadU32("ResultKind"); }
    uint32_t GetCurrencyKind1() const { return ReadU32("CurrencyKind1"); }
    uint32_t GetCurrencyAmount1() const { return ReadU32("CurrencyAmount1"); }
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetCurrencyKind2() const { return ReadU32("CurrencyKind2"); }
    uint32_t GetCurrencyAmount2() const { return ReadU32("CurrencyAmount2"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    uint32_t GetKind10Amount() const { return ReadU32("Kind10Amount"); }
    uint32_t GetKind10Condition() const { return ReadU32("Kind10Condition"); }
    uint32_t GetRecipeID() const { return ReadU32("RecipeID"); }
    const GPPacketDataItem* GetItem() const { return RecordOf<GPPacketDataItem>("Item"); }
    uint32_t GetItemKind() const { return ReadU32("ItemKind"); }
    uint32_t GetKind10Flag() const { return ReadU8("Kind10Flag"); }
};
