#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Sort settings (local): hero sort order flag and mode, and the item sort order.
class GPPacket861 : public GPBattlePacket<861> {
public:
    void Set(uint8_t heroSortOrder, uint32_t heroSortMode, uint8_t itemSortOrder) {
        WriteU8("HeroSortOrder", heroSortOrder);
        WriteU32("HeroSortMode", heroSortMode);
        WriteU8("ItemSortOrder", itemSortOrder);
    }
    uint32_t GetHeroSortOrder() const { return ReadU8("HeroSortOrder"); }
    uint32_t GetHeroSortMode() const { return ReadU32("HeroSortMode"); }
    uint32_t GetItemSortOrder() const { return ReadU8("ItemSortOrder"); }
};
