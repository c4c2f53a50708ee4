#pragma once

#include <cstdint>

#include "Game/protocol/core/GPBattleReport.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Week dungeon battle report (retained for a resend); its body is the battle report record.
class GPPacket3090 : public GPSiegePacket<3090> {
public:
    // Returns 0 and writes nothing when a pointer is null.
    int Set(uint32_t stageID, uint8_t deckIndex, uint8_t autoBattle, uint8_t battleSpeed, uint32_t value,
            const GPBattleReport* report) {
        if (report == nullptr) {
            return 0;
        }
        WriteU32("StageID", stageID);
        WriteU8("DeckIndex", deckIndex);
        WriteU8("AutoBattle", autoBattle);
        WriteU8("BattleSpeed", battleSpeed);
        WriteU32("Value", value);
        WriteRecord<GPBattleReport>("Report", *report);
        return 1;
    }
    void SetStageID(uint32_t stageID) { WriteU32("StageID", stageID); }
    void SetDeckIndex(uint8_t deckIndex) { WriteU8("DeckIndex", deckIndex); }
    void SetAutoBattle(uint8_t autoBattle) { WriteU8("AutoBattle", autoBattle); }
    void SetBattleSpeed(uint8_t battleSpeed) { WriteU8("BattleSpeed", battleSpeed); }
    void SetValue(uint32_t value) { WriteU32("Value", value); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetAutoBattle() const { return ReadU8("AutoBattle"); }
    uint32_t GetBattleSpeed() const { return ReadU8("BattleSpeed"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
    const GPBattleReport* GetReport() const { return RecordOf<GPBattleReport>("Report"); }
};
