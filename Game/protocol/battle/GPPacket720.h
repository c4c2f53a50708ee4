/*
 * Carries an object's type and UID, a damage amount and a one-byte flag. Set writes all four; the
 * damage is only carried here, and applying it is left to the reader.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Deck change during battle (local battle): damage and the may-fall flag.
class GPPacket720 : public GPBattlePacket<720> {
public:
    void Set(uint32_t objectType, uint64_t objectUID, uint32_t damage, uint8_t mayFall) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU32("Damage", damage);
        WriteU8("MayFall", mayFall);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetDamage() const { return ReadU32("Damage"); }
    uint32_t GetMayFall() const { return ReadU8("MayFall"); }
};
