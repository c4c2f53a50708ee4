#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPSiegePacket.h"

// Game-server re-login, laid out as 3500.
class GPPacket3503 : public GPSiegePacket<3503> {
public:
    // Texts are copied by their length and cut to their field; the 64- and 16-byte buffers whole.
    // Returns 0 and writes nothing when a pointer is null.
    int Set(uint32_t value, uint32_t value2, const char* userID, const char* paymentText1,
            const char* paymentText2, const char* paymentText3, const char* paymentText4,
            const char* paymentText5) {
        if (userID == nullptr || paymentText1 == nullptr || paymentText2 == nullptr ||
            paymentText3 == nullptr || paymentText4 == nullptr || paymentText5 == nullptr) {
            return 0;
        }
        WriteU32("Value", value);
        WriteU32("Value2", value2);
        WriteFixed("UserID", userID);
        WriteText("PaymentText1", paymentText1);
        WriteText("PaymentText2", paymentText2);
        WriteText("PaymentText3", paymentText3);
        WriteText("PaymentText4", paymentText4);
        WriteFixed("PaymentText5", paymentText5);
        return 1;
    }
    void SetValue(uint32_t value) { WriteU32("Value", value); }
    void SetValue2(uint32_t value2) { WriteU32("Value2", value2); }

    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    std::string_view GetUserID() const { return ReadText("UserID"); }
    std::string_view GetPaymentText1() const { return ReadText("PaymentText1"); }
    std::string_view GetPaymentText2() const { return ReadText("PaymentText2"); }
    std::string_view GetPaymentText3() const { return ReadText("PaymentText3"); }
    std::string_view GetPaymentText4() const { return ReadText("PaymentText4"); }
    std::string_view GetPaymentText5() const { return ReadText("PaymentText5"); }
};
