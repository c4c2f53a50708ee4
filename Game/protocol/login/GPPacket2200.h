#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/login/GPPacket2204.h"

// Shop purchase, built from the purchase ticket 2204 (retained for a resend).
class GPPacket2200 : public GPFriendsPacket<2200> {
public:
    // The purchase request that answers a purchase ticket: the ticket's values as received, then the
    // selection value. Returns 0 and writes nothing for a null ticket.
    int SetFromTicket(const GPPacket2204* ticket, uint32_t selectionValue) {
        if (ticket == nullptr) {
            return 0;
        }
        return Set(ticket->GetValue1(), ticket->GetValue2(), static_cast<uint8_t>(ticket->GetByte1()),
                   static_cast<uint8_t>(ticket->GetByte2()), ticket->GetSerial(), selectionValue);
    }

    int Set(uint32_t value1, uint32_t value2, uint8_t byte1, uint8_t byte2, uint64_t serial,
            uint32_t selectionValue) {
        WriteU32("Value1", value1);
        WriteU32("Value2", value2);
        WriteU8("Byte1", byte1);
        WriteU8("Byte2", byte2);
        WriteU64("Serial", serial);
        WriteU32("SelectionValue", selectionValue);
        return 1;
    }
    void SetValue1(uint32_t value1) { WriteU32("Value1", value1); }
    void SetValue2(uint32_t value2) { WriteU32("Value2", value2); }
    void SetByte1(uint8_t byte1) { WriteU8("Byte1", byte1); }
    void SetByte2(uint8_t byte2) { WriteU8("Byte2", byte2); }
    void SetSerial(uint64_t serial) { WriteU64("Serial", serial); }
    void SetSelectionValue(uint32_t selectionValue) { WriteU32("SelectionValue", selectionValue); }
    // Set to 1 in the retained copy before it goes out again.
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }

    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    uint32_t GetByte1() const { return ReadU8("Byte1"); }
    uint32_t GetByte2() const { return ReadU8("Byte2"); }
    uint64_t GetSerial() const { return ReadU64("Serial"); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
    uint32_t GetSelectionValue() const { return ReadU32("SelectionValue"); }
};
