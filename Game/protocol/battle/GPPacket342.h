#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Battle report refused; code 5 shows the restriction message.
class GPPacket342 : public GPBattlePacket<342> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
