/*
 * Carries the type and UID of an object and a one-byte flag. Set writes the three together, and
 * the getter returns the flag's full byte value, not a bool.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Hit finished (local battle).
class GPPacket490 : public GPBattlePacket<490> {
public:
    void Set(uint32_t objectType, uint64_t objectUID, uint8_t flag) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU8("Flag", flag);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetFlag() const { return ReadU8("Flag"); }
};
