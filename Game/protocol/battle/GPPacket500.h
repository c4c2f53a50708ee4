/*
 * Carries a cast as two object references, the caster's and the target's, followed by a row of
 * 32-bit and one-byte values. Set writes all fifteen fields in one call and the getters return
 * them unchanged, the bytes widened to 32 bits. Nothing is checked or interpreted on either side.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Skill cast towards a target (local battle).
class GPPacket500 : public GPBattlePacket<500> {
public:
    // Wide and narrow arguments are mixed, and integers convert silently: a 32-bit value passed in
    // the place of byte49 would keep only its low 8 bits, so 300 would become 44.
    void Set(uint32_t objectType, uint64_t objectUID, uint32_t targetType, uint64_t targetUID,
             uint32_t value30, uint32_t value34, uint8_t byte38, uint8_t byte39, uint8_t byte40,
             uint32_t value41, uint32_t syncValue4, uint8_t byte49, uint32_t value50, uint8_t byte54,
             uint8_t byte55) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU32("TargetType", targetType);
        WriteU64("TargetUID", targetUID);
        WriteU32("Value30", value30);
        WriteU32("Value34", value34);
        // The names passed to the writes are the link to the getters: renaming a field here means
        // renaming it in its getter too.
        WriteU8("Byte38", byte38);
        WriteU8("Byte39", byte39);
        WriteU8("Byte40", byte40);
        WriteU32("Value41", value41);
        WriteU32("SyncValue4", syncValue4);
        WriteU8("Byte49", byte49);
        WriteU32("Value50", value50);
        WriteU8("Byte54", byte54);
        WriteU8("Byte55", byte55);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetTargetType() const { return ReadU32("TargetType"); }
    uint64_t GetTargetUID() const { return ReadU64("TargetUID"); }
    uint32_t GetValue30() const { return ReadU32("Value30"); }
    uint32_t GetValue34() const { return ReadU32("Value34"); }
    uint32_t GetByte38() const { return ReadU8("Byte38"); }
    uint32_t GetByte39() const { return ReadU8("Byte39"); }
    uint32_t GetByte40() const { return ReadU8("Byte40"); }
    uint32_t GetValue41() const { return ReadU32("Value41"); }
    uint32_t GetSyncValue4() const { return ReadU32("SyncValue4"); }
    uint32_t GetByte49() const { return ReadU8("Byte49"); }
    uint32_t GetValue50() const { return ReadU32("Value50"); }
    uint32_t GetByte54() const { return ReadU8("Byte54"); }
    uint32_t GetByte55() const { return ReadU8("Byte55"); }
};
