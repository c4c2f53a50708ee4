#pragma once

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/login/GPPacketDataWave.h"

// Stage battle accepted: stage, waves, deck, battle start values, stamina and the battle value.
class GPPacket261 : public GPLoginPacket<261> {
public:
    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetWaveCount() const { return ReadU32("WaveCount"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetStartValue1() const { return ReadU32("StartValue1"); }
    uint32_t GetStartValue2() const { return ReadU32("StartValue2"); }
    uint32_t GetStartValue3() const { return ReadU8("StartValue3"); }
    int32_t GetStamina() const { return ReadI16("Stamina"); }
    int32_t GetStaminaChargeSeconds() const { return ReadI16("StaminaChargeSeconds"); }
    // Wave records that can be read: the wave count bounded by the three records.
    int GetWaveRecordCount() const { return EntryCountOf<GPPacketDataWave>("Waves"); }
    const GPPacketDataWave* GetWave(int i) const { return EntryOf<GPPacketDataWave>("Waves", i); }
    uint64_t GetBattleValue() const { return ReadU64("BattleValue"); }
};
