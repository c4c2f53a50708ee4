/*
 * Describes one hit as a flat set of named fields: who strikes, who is struck, and how the hit is
 * to be handled. Set writes all eighteen fields in one call, so nothing from an earlier use of the
 * same packet object is left in them. The getters read field by field, and each must use the name
 * and width that Set used.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Hit (local battle): attacker, target and the hit data.
class GPPacket470 : public GPBattlePacket<470> {
public:
    // The arguments are positional and many neighbours share a type: effectKind, secondEffectKind,
    // secondValue and effectFlag are four uint32_t in a row, so swapping two of them still
    // compiles.
    void Set(uint32_t objectType, uint64_t objectUID, uint32_t targetType, uint64_t targetUID,
             uint8_t hitKind, uint32_t amount, uint32_t moduleID, uint8_t skipReactions, uint32_t effectKind,
             uint32_t secondEffectKind, uint32_t secondValue, uint32_t effectFlag, uint8_t removeReservations,
             uint8_t drainFlag, uint8_t healCasterFlag, uint32_t projectileSerial, uint8_t effect3616Flag,
             uint8_t effect3626Flag) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU32("TargetType", targetType);
        WriteU64("TargetUID", targetUID);
        // One byte here, so a kind above 255 would be cut down when the argument is converted: 256
        // would arrive as 0.
        WriteU8("HitKind", hitKind);
        WriteU32("Amount", amount);
        WriteU32("ModuleID", moduleID);
        WriteU8("SkipReactions", skipReactions);
        WriteU32("EffectKind", effectKind);
        WriteU32("SecondEffectKind", secondEffectKind);
        WriteU32("SecondValue", secondValue);
        WriteU32("EffectFlag", effectFlag);
        WriteU8("RemoveReservations", removeReservations);
        WriteU8("DrainFlag", drainFlag);
        WriteU8("HealCasterFlag", healCasterFlag);
        WriteU32("ProjectileSerial", projectileSerial);
        WriteU8("Effect3616Flag", effect3616Flag);
        WriteU8("Effect3626Flag", effect3626Flag);
    }
    // Type and UID are kept as a pair for the attacker, and again for the target.
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetTargetType() const { return ReadU32("TargetType"); }
    uint64_t GetTargetUID() const { return ReadU64("TargetUID"); }
    // The byte fields come back as uint32_t, zero-extended, so a stored 255 reads as 255 and not
    // as -1.
    uint32_t GetHitKind() const { return ReadU8("HitKind"); }
    uint32_t GetAmount() const { return ReadU32("Amount"); }
    uint32_t GetModuleID() const { return ReadU32("ModuleID"); }
    uint32_t GetSkipReactions() const { return ReadU8("SkipReactions"); }
    uint32_t GetEffectKind() const { return ReadU32("EffectKind"); }
    uint32_t GetSecondEffectKind() const { return ReadU32("SecondEffectKind"); }
    uint32_t GetSecondValue() const { return ReadU32("SecondValue"); }
    uint32_t GetEffectFlag() const { return ReadU32("EffectFlag"); }
    uint32_t GetRemoveReservations() const { return ReadU8("RemoveReservations"); }
    uint32_t GetDrainFlag() const { return ReadU8("DrainFlag"); }
    uint32_t GetHealCasterFlag() const { return ReadU8("HealCasterFlag"); }
    uint32_t GetProjectileSerial() const { return ReadU32("ProjectileSerial"); }
    uint32_t GetEffect3616Flag() const { return ReadU8("Effect3616Flag"); }
    uint32_t GetEffect3626Flag() const { return ReadU8("Effect3626Flag"); }
};
