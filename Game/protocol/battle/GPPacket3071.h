#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"
#include "Game/protocol/core/GPWeekDungeonWaveData.h"

// Week dungeon battle accepted: stage, waves, deck, stamina and values.
class GPPacket3071 : public GPSiegePacket<3071> {
public:
    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetWaveCount() const { return ReadU32("WaveCount"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    int32_t GetStamina() const { return ReadI16("Stamina"); }
    int32_t GetStaminaChargeSeconds() const { return ReadI16("StaminaChargeSeconds"); }
    // Entries that can be read: the count bounded by the capacity and the length.
    int GetWaveRecordCount() const { return EntryCountOf<GPWeekDungeonWaveData>("Waves"); }
    const GPWeekDungeonWaveData* GetWave(int i) const { return EntryOf<GPWeekDungeonWaveData>("Waves", i); }
    uint32_t GetPlayValue() const { return ReadU32("PlayValue"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint32_t GetDailyCount2() const { return ReadU32("DailyCount2"); }
};
