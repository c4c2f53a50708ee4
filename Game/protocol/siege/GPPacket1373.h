#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPWeekDungeonWaveData.h"

// Siege battle accepted: stage, deck, daily counter 4, siege points and up to three wave records.
class GPPacket1373 : public GPGuildPacket<1373> {
public:
    int32_t GetSiegeLevel() const { return ReadI8("SiegeLevel"); }
    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetWaveCount() const { return ReadU32("WaveCount"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint32_t GetTimeLimitFlag() const { return ReadU8("TimeLimitFlag"); }
    uint32_t GetDailyCount4() const { return ReadU32("DailyCount4"); }
    uint32_t GetSiegePoints() const { return ReadU32("SiegePoints"); }
    // Wave records that can be read: the wave count bounded by the three records and the length.
    int GetWaveRecordCount() const { return EntryCountOf<GPWeekDungeonWaveData>("Waves"); }
    const GPWeekDungeonWaveData* GetWave(int i) const { return EntryOf<GPWeekDungeonWaveData>("Waves", i); }
};
