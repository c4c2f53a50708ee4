#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Second siege battle report record: built by the siege upkeep but never sent; everything but its resend flag
// stays zero.
class GPPacket380 : public GPBattlePacket<380> {
public:
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
