#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <vector>

// The platform SDK's bridge between the application's push events and its two push paths: its own notice
// push when the permission "ZKPushZELKIT" is granted, the push SDK when it is not. Everything is off unless
// Info.plist's "ZELKIT_PUSH_SWITCH" is exactly "ON". Class operations only; main thread.
class ZKApnsInterface {
public:
    static void ZKRegisterAPNSPushNotification(const nlohmann::json& launchOptions);
    static void ZKSuccessedRegisterdAPNSWithToken(const std::vector<uint8_t>& token);
    static void ZKFailedRegisteredAPNS();
    static void ZKReceivedMSGFromAPNSWithDict(const nlohmann::json& payload);
    static void ZKCleanBadgeNumber();
    static void registerPushForIOS8();
    static void registerPushBeforeIOS8();
    static bool isPushOn();

    // What the bridge was handed last (whatever the switch says), for the shell's checks.
    static const std::vector<uint8_t>& GetRegisteredToken();
    static int GetReceivedMessageCount();
    // Tests only.
    static void ResetInstance();
};
