#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid item making cancel (retained for a resend).
class GPPacket3429 : public GPSiegePacket<3429> {
public:
    int Set(uint32_t value, uint32_t requestSerial) {
        WriteU32("Value", value);
        WriteU32("RequestSerial", requestSerial);
        return 1;
    }
    void SetValue(uint32_t value) { WriteU32("Value", value); }
    void SetRequestSerial(uint32_t requestSerial) { WriteU32("RequestSerial", requestSerial); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetRequestSerial() const { return ReadU32("RequestSerial"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
};
