/*
 * Writes hero sort order, hero sort mode and item sort order in one Set call and reads them back.
 * Field names, widths and write order match 861, so change both together.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Sort settings request, laid out as 861.
class GPPacket860 : public GPBattlePacket<860> {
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
