#pragma once

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/battle/GPTowerWaveData.h"

// Limitless-tower battle accepted: waves of 344 bytes, tower stamina, the battle value and the tower floor.
class GPPacket311 : public GPBattlePacket<311> {
public:
    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetWaveCount() const { return ReadU32("WaveCount"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    int32_t GetTowerStamina() const { return ReadI16("TowerStamina"); }
    int32_t GetTowerStaminaChargeSeconds() const { return ReadI16("TowerStaminaChargeSeconds"); }
    // Wave records that can be read: the wave count bounded by the three records and the length.
    int GetWaveRecordCount() const { return EntryCountOf<GPTowerWaveData>("Waves"); }
    const GPTowerWaveData* GetWave(int i) const { return EntryOf<GPTowerWaveData>("Waves", i); }
    uint64_t GetBattleValue() const { return ReadU64("BattleValue"); }
    uint32_t GetTowerFloor() const { return ReadU32("TowerFloor"); }
};
