#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Topaz retry of the combine (retained for a resend).
class GPPacket3166 : public GPSiegePacket<3166> {
public:
    int Set(uint64_t ticketValue, uint64_t combineValue) {
        WriteU64("TicketValue", ticketValue);
        WriteU64("CombineValue", combineValue);
        return 1;
    }
    void SetTicketValue(uint64_t ticketValue) { WriteU64("TicketValue", ticketValue); }
    void SetCombineValue(uint64_t combineValue) { WriteU64("CombineValue", combineValue); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint64_t GetTicketValue() const { return ReadU64("TicketValue"); }
    uint64_t GetCombineValue() const { return ReadU64("CombineValue"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
