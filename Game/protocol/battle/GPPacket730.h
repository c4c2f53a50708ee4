/*
 * Names the dead object by type and UID and carries a drop value with it. The value is 64 bits
 * wide on both sides, so it is not shortened.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Object dead (local battle).
class GPPacket730 : public GPBattlePacket<730> {
public:
    void Set(uint32_t objectType, uint64_t objectUID, uint64_t dropValue) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU64("DropValue", dropValue);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint64_t GetDropValue() const { return ReadU64("DropValue"); }
};
