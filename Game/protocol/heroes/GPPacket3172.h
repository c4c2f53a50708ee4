#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Topaz retry of the item upgrade (retained for a resend).
class GPPacket3172 : public GPSiegePacket<3172> {
public:
    // The upgrade value is a 32-bit value sent sign-extended to 64 bits.
    void Set(uint64_t ticketValue, int32_t upgradeValue) {
        WriteU64("TicketValue", ticketValue);
        WriteU64("UpgradeValue", static_cast<uint64_t>(static_cast<int64_t>(upgradeValue)));
    }

    void SetTicketValue(uint64_t ticketValue) { WriteU64("TicketValue", ticketValue); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint64_t GetTicketValue() const { return ReadU64("TicketValue"); }
    uint64_t GetUpgradeValue() const { return ReadU64("UpgradeValue"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
