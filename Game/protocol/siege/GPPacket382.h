#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Failure answer to 380; code 5 shows the restriction message.
class GPPacket382 : public GPBattlePacket<382> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
