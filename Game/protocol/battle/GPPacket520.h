/*
 * Carries the start of a critical attack as attacker and target references, four sync values,
 * further plain values and two state flags. Set writes all fifteen fields in one call, and each
 * getter reads one of them by the same name. The values pass through without any check.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Critical attack begins (local battle): attacker, target and the attack's sync values.
class GPPacket520 : public GPBattlePacket<520> {
public:
    // The argument order is close to that of GPPacket500 but not the same: the fifth and sixth are
    // syncValue2 and syncValue3, and syncValue5 follows syncValue4 directly. A call copied from
    // one to the other needs its arguments matched again.
    void Set(uint32_t objectType, uint64_t objectUID, uint32_t targetType, uint64_t targetUID,
             uint32_t syncValue2, uint32_t syncValue3, uint8_t byte38, uint8_t byte39, uint8_t byte40,
             uint32_t value41, uint32_t syncValue4, uint32_t syncValue5, uint8_t byte53, uint8_t stateFlag1,
             uint8_t stateFlag2) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU32("TargetType", targetType);
        WriteU64("TargetUID", targetUID);
        // The sync values are full 32-bit fields, so they come back bit for bit.
        WriteU32("SyncValue2", syncValue2);
        WriteU32("SyncValue3", syncValue3);
        WriteU8("Byte38", byte38);
        WriteU8("Byte39", byte39);
        WriteU8("Byte40", byte40);
        WriteU32("Value41", value41);
        WriteU32("SyncValue4", syncValue4);
        WriteU32("SyncValue5", syncValue5);
        WriteU8("Byte53", byte53);
        // The two state flags are stored in separate bytes, not as bits of one field, so each can
        // be read without masking.
        WriteU8("StateFlag1", stateFlag1);
        WriteU8("StateFlag2", stateFlag2);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetTargetType() const { return ReadU32("TargetType"); }
    uint64_t GetTargetUID() const { return ReadU64("TargetUID"); }
    uint32_t GetSyncValue2() const { return ReadU32("SyncValue2"); }
    uint32_t GetSyncValue3() const { return ReadU32("SyncValue3"); }
    uint32_t GetByte38() const { return ReadU8("Byte38"); }
    uint32_t GetByte39() const { return ReadU8("Byte39"); }
    uint32_t GetByte40() const { return ReadU8("Byte40"); }
    uint32_t GetValue41() const { return ReadU32("Value41"); }
    uint32_t GetSyncValue4() const { return ReadU32("SyncValue4"); }
    uint32_t GetSyncValue5() const { return ReadU32("SyncValue5"); }
    uint32_t GetByte53() const { return ReadU8("Byte53"); }
    uint32_t GetStateFlag1() const { return ReadU8("StateFlag1"); }
    uint32_t GetStateFlag2() const { return ReadU8("StateFlag2"); }
};
