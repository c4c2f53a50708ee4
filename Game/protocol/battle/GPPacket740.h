#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Hero replaced in the deck during battle (local battle).
class GPPacket740 : public GPBattlePacket<740> {
public:
    void Set(uint32_t objectType, uint64_t objectUID) {
        WriteU32("ObjectType", objectType);
        WriteU64("ObjectUID", objectUID);
    }
    uint32_t GetObjectType() const { return ReadU32("ObjectType"); }
    uint64_t GetObjectUID() const { return ReadU64("ObjectUID"); }
};
