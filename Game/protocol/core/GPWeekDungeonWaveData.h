#pragma once

#include "Game/protocol/core/GPWaveRecord.h"

// The wave record of the siege, week dungeon and raid answers (324 bytes): the spawn count, then five
// 64-byte spawn entries.
class GPWeekDungeonWaveData : public GPWaveRecord<324, 0, 4, 64> {
public:
    static constexpr const char* kRecordName = "GPWeekDungeonWaveData";
};
