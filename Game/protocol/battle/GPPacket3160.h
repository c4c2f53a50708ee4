#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Topaz retry of the limitless-tower battle (retained for a resend).
class GPPacket3160 : public GPSiegePacket<3160> {
public:
    int Set(uint64_t ticketValue) {
        WriteU64("TicketValue", ticketValue);
        return 1;
    }
    void SetTicketValue(uint64_t ticketValue) { WriteU64("TicketValue", ticketValue); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint64_t GetTicketValue() const { return ReadU64("TicketValue"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
