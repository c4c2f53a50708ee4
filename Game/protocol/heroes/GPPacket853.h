#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Deck set request from the action command: a first value, up to five 64-bit values and a last value.
class GPPacket853 : public GPBattlePacket<853> {
public:
    static constexpr int kMaxValues = 5;

    void Set(uint8_t firstValue, uint32_t lastValue) {
        WriteU8("FirstValue", firstValue);
        WriteU32("LastValue", lastValue);
    }
    // Appends a 64-bit value and raises the count; returns 0 and writes nothing when five are held.
    int AddValue(uint64_t value) {
        int count = GetValueCount();
        if (count >= kMaxValues) {
            return 0;
        }
        WriteValue<GPFieldType::U64>("Values", count, value);
        WriteI32("Count", count + 1);
        return 1;
    }
    // The values held: the count bounded by 0..5.
    int GetValueCount() const {
        int32_t count = GetCount();
        return count < 0 ? 0 : (count > kMaxValues ? kMaxValues : count);
    }
    uint32_t GetFirstValue() const { return ReadU8("FirstValue"); }
    int32_t GetCount() const { return ReadI32("Count"); }
    // Value i below the count; 0 otherwise.
    uint64_t GetValue(int i) const {
        return i >= 0 && i < GetValueCount() ? ReadValue<GPFieldType::U64>("Values", i) : 0;
    }
    uint32_t GetLastValue() const { return ReadU32("LastValue"); }
};
