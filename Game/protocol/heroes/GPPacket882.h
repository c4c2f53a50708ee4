#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Failure answer to 880: the equip error code.
class GPPacket882 : public GPBattlePacket<882> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
