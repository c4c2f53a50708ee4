/*
 * Packs the account value, name, login values, device texts and payment texts into packet 50, and
 * reads them back under the same field names. Set either refuses before its first write or fills
 * each field and returns 1. Strings go in by two routes, by length or as a whole buffer, and the
 * caller must know which one a text takes.
 */
#pragma once

#include <string_view>

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Enter game server. The five payment texts are secrets.
class GPPacket50 : public GPLoginPacket<50> {
public:
    // Texts are copied by their length and cut to their field, the fifth payment text (a 16-byte buffer)
    // whole. Returns 0 and writes nothing when any pointer is null.
    int Set(uint64_t accountValue, const GPUserName* name, uint8_t relogin, uint32_t value2,
            const char* deviceText1, const char* deviceText2, const char* deviceText3, uint32_t channelID,
            const char* paymentText1, const char* paymentText2, const char* paymentText3,
            const char* paymentText4, const char* paymentText5) {
        // All nine pointers are tested up front, so a refused call cannot leave a half-filled
        // packet. An empty string is not null and passes.
        if (name == nullptr || deviceText1 == nullptr || deviceText2 == nullptr || deviceText3 == nullptr ||
            paymentText1 == nullptr || paymentText2 == nullptr || paymentText3 == nullptr ||
            paymentText4 == nullptr || paymentText5 == nullptr) {
            return 0;
        }
        WriteU64("AccountValue", accountValue);
        WriteRecord<GPUserName>("Name", *name);
        WriteU8("Relogin", relogin);
        WriteU32("Value2", value2);
        // The length is taken from the string itself, so it must be zero-terminated; a text longer
        // than its field loses its tail.
        WriteText("DeviceText1", deviceText1);
        WriteText("DeviceText2", deviceText2);
        WriteText("DeviceText3", deviceText3);
        WriteU32("ChannelID", channelID);
        WriteText("PaymentText1", paymentText1);
        WriteText("PaymentText2", paymentText2);
        WriteText("PaymentText3", paymentText3);
        WriteText("PaymentText4", paymentText4);
        // No terminator ends this copy, so the caller must provide all 16 bytes, even when the
        // text in them is shorter.
        WriteFixed("PaymentText5", paymentText5);
        return 1;
    }

    uint64_t GetAccountValue() const { return ReadU64("AccountValue"); }
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
    uint32_t GetRelogin() const { return ReadU8("Relogin"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    // A string_view owns no characters: copy the text if it must outlive the storage behind it.
    std::string_view GetDeviceText1() const { return ReadText("DeviceText1"); }
    std::string_view GetDeviceText2() const { return ReadText("DeviceText2"); }
    std::string_view GetDeviceText3() const { return ReadText("DeviceText3"); }
    uint32_t GetChannelID() const { return ReadU32("ChannelID"); }
    std::string_view GetPaymentText1() const { return ReadText("PaymentText1"); }
    std::string_view GetPaymentText2() const { return ReadText("PaymentText2"); }
    std::string_view GetPaymentText3() const { return ReadText("PaymentText3"); }
    std::string_view GetPaymentText4() const { return ReadText("PaymentText4"); }
    std::string_view GetPaymentText5() const { return ReadText("PaymentText5"); }
};
