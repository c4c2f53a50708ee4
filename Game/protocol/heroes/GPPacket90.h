#pragma once

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/core/GPPacketDataItem.h"

// Items equipped or received: up to 250 item entries.
class GPPacket90 : public GPLoginPacket<90> {
public:
    // The count as sent.
    uint32_t GetCount() const { return ReadU32("Count"); }
    // The entries that can be read: count bounded by the capacity and the packet's length.
    int GetItemCount() const { return EntryCountOf<GPPacketDataItem>("Items"); }
    const GPPacketDataItem* GetItem(int i) const { return EntryOf<GPPacketDataItem>("Items", i); }
};
