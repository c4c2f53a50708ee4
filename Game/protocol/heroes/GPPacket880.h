#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Equip or unequip request: two uids, the slot and a value.
class GPPacket880 : public GPBattlePacket<880> {
public:
    // The constant 1 at 27 is written here.
    void Set(uint64_t firstUID, uint64_t secondUID, uint8_t slot, uint32_t value) {
        WriteU64("FirstUID", firstUID);
        WriteU64("SecondUID", secondUID);
        WriteU8("Slot", slot);
        WriteU32("Value", value);
        WriteU8("One", 1);
    }
    uint64_t GetFirstUID() const { return ReadU64("FirstUID"); }
    uint64_t GetSecondUID() const { return ReadU64("SecondUID"); }
    uint32_t GetSlot() const { return ReadU8("Slot"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetOne() const { return ReadU8("One"); }
};
