#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPPacketRest.h"

// Item upgrade answer: gold and the item entries (entry 1 is the new item).
class GPPacket2171 : public GPFriendsPacket<2171> {
public:
    uint64_t GetItemUID() const { return ReadU64("ItemUID"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    uint32_t GetItemEntryCount() const { return ReadU32("ItemEntryCount"); }
    // The bytes from here to the end of the packet.
    std::span<const uint8_t> GetRecords() const { return GPRestOf(*this, BytesField("Records").offset); }

    static constexpr size_t kItemEntrySize = 32;

    // Item entries of 32 bytes (an item entry and its u32 kind) in the rest: the count bounded by the length.
    int GetItemCount() const { return GPRestEntryCount(GetRecords(), kItemEntrySize, GetItemEntryCount()); }
    const GPPacketDataItem* GetItem(int i) const {
        return GPRestEntry<GPPacketDataItem>(GetRecords(), kItemEntrySize, GetItemEntryCount(), i);
    }
    uint32_t GetItemKind(int i) const {
        const GPPacketDataItem* item = GetItem(i);
        return item ? GPWire::LoadU32(item->GetBytes() + GPPacketDataItem::kSize) : 0;
    }
};
