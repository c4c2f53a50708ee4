/*
 * Carries an object's type and UID with a one-byte move flag. Set replaces all three together, so
 * a flag is not left paired with the UID of an earlier object.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Move flag of a hero (local battle).
class GPPacket510 : public GPBattlePacket<510> {
public:
    void Set(uint32_t objectType, uint64_t objectUID, uint8_t moveFlag) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU8("MoveFlag", moveFlag);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetMoveFlag() const { return ReadU8("MoveFlag"); }
};
