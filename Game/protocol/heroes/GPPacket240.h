#pragma once

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/core/GPPacketDataItem.h"

// Items changed: gold and ruby when flagged, then 32-byte item entries (an item entry and a u32 kind).
class GPPacket240 : public GPLoginPacket<240> {
public:
    uint32_t GetHasGold() const { return ReadU8("HasGold"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    uint32_t GetHasRuby() const { return ReadU8("HasRuby"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint32_t GetCount() const { return ReadU32("Count"); }
    int GetItemCount() const { return EntryCountOf<GPPacketDataItem>("Items"); }
    const GPPacketDataItem* GetItem(int i) const { return EntryOf<GPPacketDataItem>("Items", i); }
    // The u32 after the 28 item bytes of entry i; 0 for an entry that cannot be read.
    uint32_t GetItemKind(int i) const {
        const GPPacketDataItem* item = GetItem(i);
        return item ? GPWire::LoadU32(item->GetBytes() + GPPacketDataItem::kSize) : 0;
    }
};
