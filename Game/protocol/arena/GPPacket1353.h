/*
 * Carries a 64-bit value, two rank values and a resend flag, each written and read back under the
 * same field name.
 */
#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Arena retry paid with topaz (retained for a resend).
class GPPacket1353 : public GPGuildPacket<1353> {
public:
    // Leaves ResendFlag untouched, so the flag has to be set separately.
    void Set(uint64_t value, uint32_t rankValue, uint16_t rankValue2) {
        WriteU64("Value", value);
        WriteU32("RankValue", rankValue);
        WriteU16("RankValue2", rankValue2);
    }
    uint64_t GetValue() const { return ReadU64("Value"); }
    uint32_t GetRankValue() const { return ReadU32("RankValue"); }
    uint32_t GetRankValue2() const { return ReadU16("RankValue2"); }
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
