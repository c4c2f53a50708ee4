#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"
#include "Game/protocol/core/GPWeekDungeonWaveData.h"

// Raid battle accepted: stage, stamina, the raid's wave records, ruby and the battle value.
class GPPacket3407 : public GPSiegePacket<3407> {
public:
    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    int32_t GetStamina() const { return ReadI16("Stamina"); }
    int32_t GetStaminaChargeSeconds() const { return ReadI16("StaminaChargeSeconds"); }
    // Entries that can be read: the capacity bounded by the length.
    int GetWaveRecordCount() const { return EntryCountOf<GPWeekDungeonWaveData>("Waves"); }
    const GPWeekDungeonWaveData* GetWave(int i) const { return EntryOf<GPWeekDungeonWaveData>("Waves", i); }
    uint32_t GetUnusedValue() const { return ReadU32("UnusedValue"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint32_t GetRaidValue() const { return ReadU32("RaidValue"); }
    uint64_t GetBattleValue() const { return ReadU64("BattleValue"); }
};
