#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPSiegePacket.h"

// The five payment texts, sent on a system message.
class GPPacket3542 : public GPSiegePacket<3542> {
public:
    // Texts are copied by their length and cut to their field; the 16-byte buffers whole.
    // Returns 0 and writes nothing when a pointer is null.
    int Set(const char* paymentText1, const char* paymentText2, const char* paymentText3,
            const char* paymentText4, const char* paymentText5) {
        if (paymentText1 == nullptr || paymentText2 == nullptr || paymentText3 == nullptr ||
            paymentText4 == nullptr || paymentText5 == nullptr) {
            return 0;
        }
        WriteText("PaymentText1", paymentText1);
        WriteText("PaymentText2", paymentText2);
        WriteText("PaymentText3", paymentText3);
        WriteText("PaymentText4", paymentText4);
        WriteFixed("PaymentText5", paymentText5);
        return 1;
    }

    std::string_view GetPaymentText1() const { return ReadText("PaymentText1"); }
    std::string_view GetPaymentText2() const { return ReadText("PaymentText2"); }
    std::string_view GetPaymentText3() const { return ReadText("PaymentText3"); }
    std::string_view GetPaymentText4() const { return ReadText("PaymentText4"); }
    std::string_view GetPaymentText5() const { return ReadText("PaymentText5"); }
};
