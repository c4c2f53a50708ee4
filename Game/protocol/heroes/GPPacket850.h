/*
 * Writes a deck index, three plain values and the fighting power in one Set call, then reads each
 * back by name. With no single setters, a changed value means another full Set.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Deck hero move request, with the deck's fighting power.
class GPPacket850 : public GPBattlePacket<850> {
public:
    void Set(uint8_t deckIndex, uint32_t value, uint64_t firstValue, uint64_t secondValue,
             uint32_t fightingPower) {
        // One byte holds the deck index, so it stays within 0..255, as in 830.
        WriteU8("DeckIndex", deckIndex);
        WriteU32("Value", value);
        WriteU64("FirstValue", firstValue);
        WriteU64("SecondValue", secondValue);
        WriteU32("FightingPower", fightingPower);
    }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint64_t GetFirstValue() const { return ReadU64("FirstValue"); }
    uint64_t GetSecondValue() const { return ReadU64("SecondValue"); }
    uint32_t GetFightingPower() const { return ReadU32("FightingPower"); }
};
