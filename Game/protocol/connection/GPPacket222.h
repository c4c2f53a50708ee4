/*
 * Reads the refusal code of answer 222 by field name.
 */
#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// Chat join refused.
class GPPacket222 : public GPLoginPacket<222> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
