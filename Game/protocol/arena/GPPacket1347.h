/*
 * Fills and reads back the arena battle report. Set writes the whole body except the resend flag,
 * which has its own setter, so a retained packet can be marked for a resend without its report
 * being written again.
 */
#pragma once

#include "Game/protocol/core/GPBattleReport.h"
#include "Game/protocol/core/GPGuildPacket.h"

// Arena battle report (retained for a resend): the report record and the battle value.
class GPPacket1347 : public GPGuildPacket<1347> {
public:
    // Returns 0 and writes nothing without a report.
    int Set(uint8_t resultFlag, uint8_t flag, uint32_t playValue, uint8_t deckIndex,
            const GPBattleReport* report, uint64_t battleValue) {
        // Tested before the first write, so a refused call leaves earlier contents intact; the
        // report is dereferenced further down.
        if (report == nullptr) {
            return 0;
        }
        WriteU8("ResultFlag", resultFlag);
        WriteU8("Flag", flag);
        WriteU32("PlayValue", playValue);
        WriteU8("DeckIndex", deckIndex);
        WriteRecord<GPBattleReport>("Report", *report);
        WriteU64("BattleValue", battleValue);
        return 1;
    }
    uint32_t GetResultFlag() const { return ReadU8("ResultFlag"); }
    uint32_t GetFlag() const { return ReadU8("Flag"); }
    uint32_t GetPlayValue() const { return ReadU32("PlayValue"); }
    // Set does not touch this field, so a reused packet keeps its old flag until this is called.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    const GPBattleReport* GetReport() const { return RecordOf<GPBattleReport>("Report"); }
    uint64_t GetBattleValue() const { return ReadU64("BattleValue"); }
};
