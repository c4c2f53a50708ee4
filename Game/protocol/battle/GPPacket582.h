#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Reserved skill refused (local battle): the refusal code.
class GPPacket582 : public GPBattlePacket<582> {
public:
    void Set(uint32_t code) { WriteU32("Code", code); }
    uint32_t GetCode() const { return ReadU32("Code"); }
};
