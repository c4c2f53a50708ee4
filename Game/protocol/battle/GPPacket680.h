/*
 * Carries an object's type and UID with two further values of different width. Value1 has 32 bits
 * and Value2 has 64, so a 64-bit number fits only in the second.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Skill effect applied, fifth kind (local battle).
class GPPacket680 : public GPBattlePacket<680> {
public:
    void Set(uint32_t objectType, uint64_t objectUID, uint32_t value1, uint64_t value2) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
        WriteU32("Value1", value1);
        WriteU64("Value2", value2);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint64_t GetValue2() const { return ReadU64("Value2"); }
};
