#pragma once

#include <span>

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataItem.h"

// Stage clear answer: stage, gold, level and experience, the obtained item and hero, clear stars and time.
class GPPacket300 : public GPBattlePacket<300> {
public:
    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    uint32_t GetResultValue() const { return ReadU32("ResultValue"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    uint32_t GetStaminaFlag() const { return ReadU8("StaminaFlag"); }
    int32_t GetLevel() const { return ReadI16("Level"); }
    uint32_t GetExp() const { return ReadU32("Exp"); }
    uint32_t GetNewMail() const { return ReadU8("NewMail"); }
    uint32_t GetHasItem() const { return ReadU8("HasItem"); }
    // The obtained item; null unless its presence byte is set.
    const GPPacketDataItem* GetItem() const {
        return GetHasItem() != 0 ? RecordOf<GPPacketDataItem>("Item") : nullptr;
    }
    // The u32 after the 28 item bytes.
    uint32_t GetItemKind() const { return ReadU32("ItemKind"); }
    uint32_t GetHasHero() const { return ReadU8("HasHero"); }
    // The obtained hero; null unless its presence byte is set.
    const GPPacketDataHero* GetHero() const {
        return GetHasHero() != 0 ? RecordOf<GPPacketDataHero>("Hero") : nullptr;
    }
    std::span<const uint8_t> GetInventoryRecord() const { return AreaOf("InventoryRecord"); }
    uint32_t GetClearStars() const { return ReadU8("ClearStars"); }
    uint32_t GetClearTime() const { return ReadU32("ClearTime"); }
    float GetResultFloat() const { return ReadF32("ResultFloat"); }
};
