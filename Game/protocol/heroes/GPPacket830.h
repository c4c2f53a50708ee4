/*
 * Writes six fields from the five arguments of one Set call and reads each back by name. There are
 * no single setters, so changing one value means calling Set again with all five arguments.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Deck slot change request, with the deck's fighting power.
class GPPacket830 : public GPBattlePacket<830> {
public:
    // The constant 1 at 23 is written here.
    void Set(uint8_t deckIndex, uint32_t value1, uint64_t value64, uint32_t value2, uint32_t fightingPower) {
        WriteU8("DeckIndex", deckIndex);
        WriteU32("Value1", value1);
        WriteU64("Value64", value64);
        WriteU32("Value2", value2);
        // No argument feeds this field, so Set is the one place here that fills it.
        WriteU8("One", 1);
        WriteU32("FightingPower", fightingPower);
    }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint64_t GetValue64() const { return ReadU64("Value64"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    uint32_t GetOne() const { return ReadU8("One"); }
    uint32_t GetFightingPower() const { return ReadU32("FightingPower"); }
};
