#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Failure answer to 830: the deck error code.
class GPPacket832 : public GPBattlePacket<832> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
