#pragma once

#include "Game/protocol/core/GPWaveRecord.h"

// One wave of a stage (332 bytes): two wave values, the spawn count and five 64-byte spawn entries. Carried
// by answer 261 (up to three) and kept by the play state until packet 270 spawns it.
class GPPacketDataWave : public GPWaveRecord<332, 8, 12, 64> {
public:
    static constexpr const char* kRecordName = "GPPacketDataWave";

    uint32_t GetWaveValue() const { return U32(0); }
    void SetWaveValue(uint32_t value) { PutU32(0, value); }
    // The value handed to the play state when the wave is stored.
    uint32_t GetStoredValue() const { return U32(4); }
    void SetStoredValue(uint32_t value) { PutU32(4, value); }
};
