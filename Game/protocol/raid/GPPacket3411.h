#pragma once

#include <cstdint>

#include "Game/protocol/core/GPBattleReport.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Raid battle report (retained for a resend).
class GPPacket3411 : public GPSiegePacket<3411> {
public:
    // Returns 0 and writes nothing when a pointer is null.
    int Set(uint32_t raidIndex, uint64_t raidUID, uint64_t battleValue, uint32_t stageID, uint8_t deckIndex,
            uint8_t autoBattle, uint8_t battleSpeed, uint32_t damageTotal, const GPBattleReport* report) {
        if (report == nullptr) {
            return 0;
        }
        WriteU32("RaidIndex", raidIndex);
        WriteU64("RaidUID", raidUID);
        WriteU64("BattleValue", battleValue);
        WriteU32("StageID", stageID);
        WriteU8("DeckIndex", deckIndex);
        WriteU8("AutoBattle", autoBattle);
        WriteU8("BattleSpeed", battleSpeed);
        WriteU32("DamageTotal", damageTotal);
        WriteRecord<GPBattleReport>("Report", *report);
        return 1;
    }
    void SetRaidIndex(uint32_t raidIndex) { WriteU32("RaidIndex", raidIndex); }
    void SetRaidUID(uint64_t raidUID) { WriteU64("RaidUID", raidUID); }
    void SetBattleValue(uint64_t battleValue) { WriteU64("BattleValue", battleValue); }
    void SetStageID(uint32_t stageID) { WriteU32("StageID", stageID); }
    void SetDeckIndex(uint8_t deckIndex) { WriteU8("DeckIndex", deckIndex); }
    void SetAutoBattle(uint8_t autoBattle) { WriteU8("AutoBattle", autoBattle); }
    void SetBattleSpeed(uint8_t battleSpeed) { WriteU8("BattleSpeed", battleSpeed); }
    void SetDamageTotal(uint32_t damageTotal) { WriteU32("DamageTotal", damageTotal); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint32_t GetRaidIndex() const { return ReadU32("RaidIndex"); }
    uint64_t GetRaidUID() const { return ReadU64("RaidUID"); }
    uint64_t GetBattleValue() const { return ReadU64("BattleValue"); }
    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetAutoBattle() const { return ReadU8("AutoBattle"); }
    uint32_t GetBattleSpeed() const { return ReadU8("BattleSpeed"); }
    uint32_t GetDamageTotal() const { return ReadU32("DamageTotal"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
    const GPBattleReport* GetReport() const { return RecordOf<GPBattleReport>("Report"); }
};
