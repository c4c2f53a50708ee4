/*
 * Reads the refusal code of answer 225 by field name.
 */
#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// Chat join refused.
class GPPacket225 : public GPLoginPacket<225> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
