/*
 * Reads the answer to a received mail by field name. The Gained getters report what this mail
 * added, while getters such as GetRuby and GetGold report amounts after it. The item and the hero
 * each have a flag that the caller must test, because the record getters do not consult it.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPPacketDataReward.h"

// Mail received: the rewards gained and the amounts after, an item, a hero and a reward record.
class GPPacket2511 : public GPFriendsPacket<2511> {
public:
    uint64_t GetMailID() const { return ReadU64("MailID"); }
    uint32_t GetRubyGained() const { return ReadU32("RubyGained"); }
    // The gain has 32 bits but the resulting gold has 64, so do any sum in 64 bits.
    uint32_t GetGoldGained() const { return ReadU32("GoldGained"); }
    // Signed, as are the other 16-bit amounts here: 0xFFFF reads as -1.
    int32_t GetStaminaGained() const { return ReadI16("StaminaGained"); }
    int32_t GetFameGained() const { return ReadI16("FameGained"); }
    uint32_t GetCurrencyKind() const { return ReadU32("CurrencyKind"); }
    uint32_t GetCurrencyGained() const { return ReadU32("CurrencyGained"); }
    uint32_t GetKind10Gained() const { return ReadU32("Kind10Gained"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    int32_t GetUnusedValue() const { return ReadI16("UnusedValue"); }
    int32_t GetFame() const { return ReadI16("Fame"); }
    int32_t GetUserValue3() const { return ReadI16("UserValue3"); }
    // Value i of 5; 0 outside.
    uint32_t GetCurrency(int i) const { return ReadValue<GPFieldType::U32>("Currencies", i); }
    uint32_t GetKind10Amount() const { return ReadU32("Kind10Amount"); }
    // Test this before using GetItem; the hero has a flag of its own, so one may be set without
    // the other.
    uint32_t GetHasItem() const { return ReadU8("HasItem"); }
    const GPPacketDataItem* GetItem() const { return RecordOf<GPPacketDataItem>("Item"); }
    uint32_t GetItemKind() const { return ReadU32("ItemKind"); }
    uint32_t GetHasHero() const { return ReadU8("HasHero"); }
    const GPPacketDataHero* GetHero() const { return RecordOf<GPPacketDataHero>("Hero"); }
    const GPPacketDataReward* GetReward() const { return RecordOf<GPPacketDataReward>("Reward"); }
};
