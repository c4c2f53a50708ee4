/*
 * Carries the affected object's type and UID, the periodic damage and a reason code. Set writes
 * the four fields together, and the getters return them as stored.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Abnormal effect applied (local battle): the periodic damage and the reason.
class GPPacket570 : public GPBattlePacket<570> {
public:
    void Set(uint32_t objectType, uint64_t objectUID, uint32_t periodicDamage, uint32_t reason) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        // The damage is unsigned, so a negative number passed in would be read back as a very
        // large one.
        WriteU32("PeriodicDamage", periodicDamage);
        WriteU32("Reason", reason);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetPeriodicDamage() const { return ReadU32("PeriodicDamage"); }
    uint32_t GetReason() const { return ReadU32("Reason"); }
};
