#pragma once

#include <cstdint>

#include "Game/protocol/raid/GPPacketDataRaidPlayUserClient.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Raid participant list.
class GPPacket3404 : public GPSiegePacket<3404> {
public:
    int32_t GetCount() const { return ReadI16("Count"); }
    // Entries that can be read: the count bounded by the length.
    int GetParticipantCount() const { return EntryCountOf<GPPacketDataRaidPlayUserClient>("Participants"); }
    const GPPacketDataRaidPlayUserClient* GetParticipant(int i) const {
        return EntryOf<GPPacketDataRaidPlayUserClient>("Participants", i);
    }
};
