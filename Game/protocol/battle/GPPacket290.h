#pragma once

#include "Game/protocol/core/GPBattleReport.h"
#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/core/GPRecordBytes.h"

// One side slot of the stage report {u64 value, u8 flag} (9 bytes); 3 groups of 5 travel in packet 290.
class GPBattleSideSlot : public GPRecordBytes<9> {
public:
    static constexpr const char* kRecordName = "GPBattleSideSlot";

    uint64_t GetValue() const { return U64(0); }
    uint32_t GetFlag() const { return U8(8); }
    void Set(uint64_t value, uint8_t flag) {
        PutU64(0, value);
        PutU8(8, flag);
    }
};

// Stage battle report (retained for a resend). Its body is the battle report record, followed by the
// battle value of the last battle-accepted answer.
class GPPacket290 : public GPLoginPacket<290> {
public:
    static constexpr int kGroups = 3;
    static constexpr int kSlots = 5;

    // Fills the leading values, the constant 1 at 152, the report and the battle value. The caller's value
    // -1 goes out as 0. Returns 0 and writes nothing for a null report.
    int Set(uint32_t stageID, uint8_t deckIndex, uint8_t autoBattle, uint8_t battleSpeed, int32_t callerValue,
            const GPBattleReport* report, uint64_t battleValue) {
        if (report == nullptr) {
            return 0;
        }
        WriteU32("StageID", stageID);
        WriteU8("DeckIndex", deckIndex);
        WriteU8("AutoBattle", autoBattle);
        WriteU8("BattleSpeed", battleSpeed);
        WriteU32("CallerValue", callerValue == -1 ? 0u : static_cast<uint32_t>(callerValue));
        WriteU8("One", 1);
        WriteRecord<GPBattleReport>("Report", *report);
        WriteU64("BattleValue", battleValue);
        return 1;
    }
    // Side slot (group 0..2, slot 0..4); returns 0 outside.
    int SetSideSlot(int group, int slot, uint64_t value, uint8_t flag) {
        GPBattleSideSlot* entry = group >= 0 && group < kGroups && slot >= 0 && slot < kSlots
                                      ? SlotOf<GPBattleSideSlot>("SideSlots", group * kSlots + slot)
                                      : nullptr;
        if (entry == nullptr) {
            return 0;
        }
        entry->Set(value, flag);
        return 1;
    }
    // The byte at 153 and the value at 154, repeated at 158; written when the play state holds entries.
    void SetEntryValues(uint8_t entryByte, uint32_t entryValue) {
        WriteU8("EntryByte", entryByte);
        WriteU32("EntryValue", entryValue);
        WriteU32("EntryValueCopy", entryValue);
    }
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetAutoBattle() const { return ReadU8("AutoBattle"); }
    uint32_t GetBattleSpeed() const { return ReadU8("BattleSpeed"); }
    const GPBattleSideSlot* GetSideSlot(int group, int slot) const {
        return group >= 0 && group < kGroups && slot >= 0 && slot < kSlots
                   ? EntryOf<GPBattleSideSlot>("SideSlots", group * kSlots + slot)
                   : nullptr;
    }
    uint32_t GetCallerValue() const { return ReadU32("CallerValue"); }
    uint32_t GetOne() const { return ReadU8("One"); }
    uint32_t GetEntryByte() const { return ReadU8("EntryByte"); }
    uint32_t GetEntryValue() const { return ReadU32("EntryValue"); }
    uint32_t GetEntryValueCopy() const { return ReadU32("EntryValueCopy"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
    const GPBattleReport* GetReport() const { return RecordOf<GPBattleReport>("Report"); }
    uint64_t GetBattleValue() const { return ReadU64("BattleValue"); }
};
