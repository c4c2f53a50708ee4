#pragma once

#include <cstdint>

#include "Game/protocol/heroes/GPPacketDataCostumeEntry.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Costume list: 12-byte costume entries.
class GPPacket3151 : public GPSiegePacket<3151> {
public:
    int32_t GetCount() const { return ReadI8("Count"); }
    // Entries that can be read: the count bounded by the length.
    int GetCostumeCount() const { return EntryCountOf<GPPacketDataCostumeEntry>("Costumes"); }
    const GPPacketDataCostumeEntry* GetCostume(int i) const {
        return EntryOf<GPPacketDataCostumeEntry>("Costumes", i);
    }
};
