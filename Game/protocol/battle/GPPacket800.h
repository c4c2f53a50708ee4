#pragma once

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/battle/GPPacketDataObjectHP.h"

// HP list: the HP of each listed object, 10-byte entries after the count.
class GPPacket800 : public GPBattlePacket<800> {
public:
    uint32_t GetCount() const { return ReadU32("Count"); }
    int GetEntryCount() const { return EntryCountOf<GPPacketDataObjectHP>("Entries"); }
    const GPPacketDataObjectHP* GetEntry(int i) const { return EntryOf<GPPacketDataObjectHP>("Entries", i); }
};
