#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <vector>

// The platform SDK's push bridge over the platform's push service.
class ZKApnsInterface {
public:
    // Starts push registration: the platform is asked for the device token, which it hands to the
    // application's own token handler.
    static void ZKRegisterAPNSPushNotification(const nlohmann::json& launchOptions);
    // Keeps the token for the push service.
    static void ZKSuccessedRegisterdAPNSWithToken(const std::vector<uint8_t>& token);
    static void ZKReceivedMSGFromAPNSWithDict(const nlohmann::json& payload);
    static void ZKCleanBadgeNumber();

    // What the bridge was given last (for the SDK's own push module).
    static const std::vector<uint8_t>& GetRegisteredToken();
    static int GetReceivedMessageCount();
    // Tests only.
    static void ResetInstance();
};
