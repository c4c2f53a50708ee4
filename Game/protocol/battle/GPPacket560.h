#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Action end of the second kind (local battle).
class GPPacket560 : public GPBattlePacket<560> {
public:
    void Set(uint32_t objectType, uint64_t objectUID) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
};
