/*
 * Carries two object references, caster and target, and a one-byte placement mode. Set writes the
 * five fields together; the getters return them as stored and leave the meaning of the mode to the
 * reader.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Skill effect event (local battle): caster, target and the placement mode.
class GPPacket620 : public GPBattlePacket<620> {
public:
    void Set(uint32_t objectType, uint64_t objectUID, uint32_t targetType, uint64_t targetUID,
             uint8_t placementMode) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU32("TargetType", targetType);
        WriteU64("TargetUID", targetUID);
        // Stored without a range check, so a reader can meet any value from 0 to 255.
        WriteU8("PlacementMode", placementMode);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetTargetType() const { return ReadU32("TargetType"); }
    uint64_t GetTargetUID() const { return ReadU64("TargetUID"); }
    uint32_t GetPlacementMode() const { return ReadU8("PlacementMode"); }
};
