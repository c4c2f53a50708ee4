#pragma once

#include "Game/protocol/core/GPWaveRecord.h"

// A limitless-tower wave (344 bytes): the spawn count, then five 68-byte entries whose first 64 bytes are
// spawn fields. Carried by answer 311.
class GPTowerWaveData : public GPWaveRecord<344, 0, 4, 68> {
public:
    static constexpr const char* kRecordName = "GPTowerWaveData";
};
