#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPPacketRest.h"

// Item enchant answer: the item's level and enchant points, gold and the consumed material's entry.
class GPPacket2161 : public GPFriendsPacket<2161> {
public:
    uint64_t GetItemUID() const { return ReadU64("ItemUID"); }
    uint32_t GetLevel() const { return ReadU8("Level"); }
    int32_t GetEnchantPoint() const { return ReadI16("EnchantPoint"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    // The bytes from here to the end of the packet.
    std::span<const uint8_t> GetRecords() const { return GPRestOf(*this, BytesField("Records").offset); }

    static constexpr size_t kItemEntrySize = 32;

    // The 32-byte item entry that follows the fixed fields (an item entry and its u32 kind); null when the
    // packet ends before a whole entry.
    const GPPacketDataItem* GetItem() const {
        return GPRestEntry<GPPacketDataItem>(GetRecords(), kItemEntrySize, 1, 0);
    }
    uint32_t GetItemKind() const {
        const GPPacketDataItem* item = GetItem();
        return item ? GPWire::LoadU32(item->GetBytes() + GPPacketDataItem::kSize) : 0;
    }
};
