#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPPacketDataReward.h"

// Shop purchase answer: the bought item, heroes or costume, currencies, free gacha timers and the purchase
// serial.
class GPPacket2201 : public GPFriendsPacket<2201> {
public:
    uint32_t GetCashItemID() const { return ReadU32("CashItemID"); }
    uint32_t GetHasItem() const { return ReadU8("HasItem"); }
    const GPPacketDataItem* GetItem() const { return RecordOf<GPPacketDataItem>("Item"); }
    uint32_t GetItemKind() const { return ReadU32("ItemKind"); }
    uint32_t GetHasHeroes() const { return ReadU8("HasHeroes"); }
    // Entries that can be read: the count bounded by the capacity and the length.
    int GetHeroCount() const { return EntryCountOf<GPPacketDataHero>("Heroes"); }
    const GPPacketDataHero* GetHero(int i) const { return EntryOf<GPPacketDataHero>("Heroes", i); }
    int32_t GetHeroEntryCount() const { return ReadI8("HeroEntryCount"); }
    uint32_t GetCostumeID() const { return ReadU32("CostumeID"); }
    uint32_t GetUnusedValue1() const { return ReadU32("UnusedValue1"); }
    uint32_t GetUnusedValue2() const { return ReadU32("UnusedValue2"); }
    int32_t GetStaminaToAdd() const { return ReadI16("StaminaToAdd"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    int32_t GetUnusedValue3() const { return ReadI16("UnusedValue3"); }
    int32_t GetFame() const { return ReadI16("Fame"); }
    const GPPacketDataReward* GetReward() const { return RecordOf<GPPacketDataReward>("Reward"); }
    uint32_t GetResultValue() const { return ReadU8("ResultValue"); }
    uint32_t GetTimerSeconds1() const { return ReadU32("TimerSeconds1"); }
    uint32_t GetTimerSeconds2() const { return ReadU32("TimerSeconds2"); }
    uint32_t GetCurrencyAmount3() const { return ReadU32("CurrencyAmount3"); }
    uint64_t GetPurchaseSerial() const { return ReadU64("PurchaseSerial"); }
    uint32_t GetSiegePoints() const { return ReadU32("SiegePoints"); }
    std::span<const uint8_t> GetShopBytes() const { return AreaOf("ShopBytes"); }
};
