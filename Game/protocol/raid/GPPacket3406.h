#pragma once

#include <cstdint>

#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Enter a raid battle: raid index and uid, a value and the client's local date and time.
class GPPacket3406 : public GPSiegePacket<3406> {
public:
    // The date-time from the local clock; 0, and nothing changes, when the clock cannot be read.
    int SetDateTimeNow() {
        GPDateTime now;
        if (!now.SetNow()) {
            return 0;
        }
        WriteRecord<GPDateTime>("DateTime", now);
        return 1;
    }

    // Returns 0 and writes nothing when a pointer is null.
    int Set(uint32_t raidIndex, uint64_t raidUID, uint32_t value, const GPDateTime* dateTime) {
        if (dateTime == nullptr) {
            return 0;
        }
        WriteU32("RaidIndex", raidIndex);
        WriteU64("RaidUID", raidUID);
        WriteU32("Value", value);
        WriteRecord<GPDateTime>("DateTime", *dateTime);
        return 1;
    }
    void SetRaidIndex(uint32_t raidIndex) { WriteU32("RaidIndex", raidIndex); }
    void SetRaidUID(uint64_t raidUID) { WriteU64("RaidUID", raidUID); }
    void SetValue(uint32_t value) { WriteU32("Value", value); }

    uint32_t GetRaidIndex() const { return ReadU32("RaidIndex"); }
    uint64_t GetRaidUID() const { return ReadU64("RaidUID"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    const GPDateTime* GetDateTime() const { return RecordOf<GPDateTime>("DateTime"); }
};
