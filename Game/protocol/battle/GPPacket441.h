/*
 * Carries an object's type, UID and action state together with three floats, each stored under a
 * field name. Set fills all six fields in one call, and the getters read them back at the same
 * width.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Move command (local battle): an object's action state and position or destination.
class GPPacket441 : public GPBattlePacket<441> {
public:
    void Set(uint32_t objectType, uint64_t objectUID, uint32_t actionState, float x, float y, float z) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU32("ActionState", actionState);
        // No separate field tells whether X, Y and Z are a position or a destination.
        WriteF32("X", x);
        WriteF32("Y", y);
        WriteF32("Z", z);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetActionState() const { return ReadU32("ActionState"); }
    float GetX() const { return ReadF32("X"); }
    float GetY() const { return ReadF32("Y"); }
    float GetZ() const { return ReadF32("Z"); }
};
