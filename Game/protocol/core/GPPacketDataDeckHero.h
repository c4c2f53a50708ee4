/*
 * Reads and writes one 44-byte hero entry by fixed offsets: Set fills the first 14 bytes, while
 * SetValue and SetByte fill the two six-slot lists behind them one slot at a time. Set leaves both
 * lists as they were, so a full entry takes all three setters.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// Hero view of another player's deck (44 bytes): arena opponents and friends' decks, five per deck.
class GPPacketDataDeckHero : public GPRecordBytes<44> {
public:
    static constexpr const char* kRecordName = "GPPacketDataDeckHero";
    static constexpr int kValueCount = 6;

    uint32_t GetTemplateID() const { return U32(0); }
    int32_t GetFirstValue() const { return I16(4); }
    int32_t GetSecondValue() const { return I16(6); }
    int32_t GetEnchant() const { return I8(8); }
    int32_t GetFurtherByte() const { return I8(9); }
    uint32_t GetCostumeID() const { return U32(10); }
    // Values 0..5 (u32 at 14) and bytes 0..5 (i8 at 38); 0 outside.
    uint32_t GetValue(int i) const { return i >= 0 && i < kValueCount ? U32(14 + 4 * i) : 0; }
    // The u32 list ends at 14 + 4 * 6 = 38, where this byte list starts; slot 5 is byte 43, the
    // last of the record.
    int32_t GetByte(int i) const { return i >= 0 && i < kValueCount ? I8(38 + i) : 0; }

    void Set(uint32_t templateID, int16_t firstValue, int16_t secondValue, int8_t enchant, int8_t furtherByte,
             uint32_t costumeID) {
        PutU32(0, templateID);
        PutU16(4, static_cast<uint16_t>(firstValue));
        PutU16(6, static_cast<uint16_t>(secondValue));
        PutU8(8, static_cast<uint8_t>(enchant));
        PutU8(9, static_cast<uint8_t>(furtherByte));
        PutU32(10, costumeID);
    }
    // Answers 1 when the slot was written and 0 for an index outside 0..5, which leaves the record
    // unchanged.
    int SetValue(int i, uint32_t value) {
        if (i < 0 || i >= kValueCount) {
            return 0;
        }
        PutU32(14 + 4 * i, value);
        return 1;
    }
    int SetByte(int i, int8_t value) {
        if (i < 0 || i >= kValueCount) {
            return 0;
        }
        PutU8(38 + i, static_cast<uint8_t>(value));
        return 1;
    }
};
