#pragma once

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/core/GPBattleReport.h"

// Limitless-tower battle report (retained for a resend): stage and settings, the battle report record and the
// battle value of the last battle-accepted answer.
class GPPacket340 : public GPBattlePacket<340> {
public:
    // Fills the body around the resend flag, the constant 1 at 17 and the battle value; returns 0 and writes
    // nothing without a report.
    int Set(uint32_t stageID, uint8_t deckIndex, uint8_t autoBattle, uint8_t battleSpeed,
            uint32_t senderValue, uint32_t upkeepValue, uint32_t callerValue, const GPBattleReport* report,
            uint64_t battleValue) {
        if (report == nullptr) {
            return 0;
        }
        WriteU32("StageID", stageID);
        WriteU8("DeckIndex", deckIndex);
        WriteU8("AutoBattle", autoBattle);
        WriteU8("BattleSpeed", battleSpeed);
        WriteU32("SenderValue", senderValue);
        WriteU8("One", 1);
        WriteU32("UpkeepValue", upkeepValue);
        WriteU32("CallerValue", callerValue);
        WriteRecord<GPBattleReport>("Report", *report);
        WriteU64("BattleValue", battleValue);
        return 1;
    }
    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetAutoBattle() const { return ReadU8("AutoBattle"); }
    uint32_t GetBattleSpeed() const { return ReadU8("BattleSpeed"); }
    uint32_t GetSenderValue() const { return ReadU32("SenderValue"); }
    uint32_t GetOne() const { return ReadU8("One"); }
    uint32_t GetUpkeepValue() const { return ReadU32("UpkeepValue"); }
    uint32_t GetCallerValue() const { return ReadU32("CallerValue"); }
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
    const GPBattleReport* GetReport() const { return RecordOf<GPBattleReport>("Report"); }
    uint64_t GetBattleValue() const { return ReadU64("BattleValue"); }
};
