/*
 * Carries one object reference, type and UID, written together so that the two always belong to
 * the same call.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Enemy formation set (local battle).
class GPPacket750 : public GPBattlePacket<750> {
public:
    void Set(uint32_t objectType, uint64_t objectUID) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
};
