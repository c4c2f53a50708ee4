#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1344: the failure code and, for code 800, a second code.
class GPPacket1346 : public GPGuildPacket<1346> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
    uint32_t GetSecondCode() const { return ReadU32("SecondCode"); }
};
