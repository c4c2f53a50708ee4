#pragma once

#include <cstdint>

#include "Game/protocol/raid/GPPacketDataRaidClient.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Raid list: raid entries.
class GPPacket3401 : public GPSiegePacket<3401> {
public:
    uint32_t GetValue1() const { return ReadU8("Value1"); }
    uint32_t GetValue2() const { return ReadU8("Value2"); }
    int32_t GetCount() const { return ReadI16("Count"); }
    // Entries that can be read: the count bounded by the length.
    int GetRaidCount() const { return EntryCountOf<GPPacketDataRaidClient>("Raids"); }
    const GPPacketDataRaidClient* GetRaid(int i) const { return EntryOf<GPPacketDataRaidClient>("Raids", i); }
};
