#pragma once

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/login/GPPacketDataRestriction.h"

// Restriction list: as many 17-byte entries as the count says and the length holds.
class GPPacket130 : public GPLoginPacket<130> {
public:
    uint32_t GetCount() const { return ReadU32("Count"); }
    int GetRestrictionCount() const { return EntryCountOf<GPPacketDataRestriction>("Restrictions"); }
    const GPPacketDataRestriction* GetRestriction(int i) const {
        return EntryOf<GPPacketDataRestriction>("Restrictions", i);
    }
};
