/*
 * Carries the caster's type and UID and a 32-bit hit number. Set writes all three, and the number
 * is stored as given, with no counting done here.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Effect launch (local battle): caster and hit number.
class GPPacket635 : public GPBattlePacket<635> {
public:
    void Set(uint32_t objectType, uint64_t objectUID, uint32_t hitNumber) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU32("HitNumber", hitNumber);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetHitNumber() const { return ReadU32("HitNumber"); }
};
