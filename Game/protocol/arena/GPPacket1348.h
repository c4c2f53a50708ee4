/*
 * Carries an arena result from the code that fills it to the code that shows it: Set writes ten
 * fields, and each getter reads one of them back under the same name and width.
 */
#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Arena result (local): fame and the result values shown by the arena screen.
class GPPacket1348 : public GPGuildPacket<1348> {
public:
    // Neighbouring integer parameters convert to each other silently, so swapped arguments still
    // compile; keep to this order.
    void Set(uint8_t outcome, uint32_t rank, int16_t value1, int16_t value2, int16_t arenaValue,
             uint16_t value3, int16_t fame, int8_t resultValue, int16_t resultValue2, uint64_t value64) {
        WriteU8("Outcome", outcome);
        WriteU32("Rank", rank);
        WriteI16("Value1", value1);
        WriteI16("Value2", value2);
        WriteI16("ArenaValue", arenaValue);
        // Unlike Value1 and Value2 this one is unsigned: 40000 reads back as 40000, where a signed
        // 16-bit read would give -25536.
        WriteU16("Value3", value3);
        WriteI16("Fame", fame);
        WriteI8("ResultValue", resultValue);
        WriteI16("ResultValue2", resultValue2);
        WriteU64("Value64", value64);
    }
    uint32_t GetOutcome() const { return ReadU8("Outcome"); }
    uint32_t GetRank() const { return ReadU32("Rank"); }
    int32_t GetValue1() const { return ReadI16("Value1"); }
    int32_t GetValue2() const { return ReadI16("Value2"); }
    int32_t GetArenaValue() const { return ReadI16("ArenaValue"); }
    uint32_t GetValue3() const { return ReadU16("Value3"); }
    int32_t GetFame() const { return ReadI16("Fame"); }
    int32_t GetResultValue() const { return ReadI8("ResultValue"); }
    int32_t GetResultValue2() const { return ReadI16("ResultValue2"); }
    uint64_t GetValue64() const { return ReadU64("Value64"); }
};
