#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The push SDK as far as the platform SDK drives it (least form: it sends nothing and keeps what it is
// given; a registration succeeds unless told to fail).
class YQMPush {
public:
    using Callback = std::function<void()>;

    static void startAppForZELKIT(uint32_t appId, const std::string& appKey);
    static void startAppForZELKIT(uint32_t appId, const std::string& appKey, const std::string& domainOrIp);
    // Records the device as unregistered, then runs the callback.
    static void initForReregister(const Callback& callback);
    // The token as lower-case hex (recorded as "registerDevice:<hex>").
    static std::string registerDevice(const std::string& token);
    static void handleLaunching(const nlohmann::json& launchOptions, Callback success, Callback failure);
    static void handleReceiveNotification(const nlohmann::json& payload, Callback success, Callback failure,
                                          Callback completion);
    static void setAccount(const std::string& account);
    // Calls one of the callbacks on a later main-queue turn.
    static void registerDevice(const std::string& token, Callback success, Callback failure);
    static void setTag(const std::string& tag);
    static void delTag(const std::string& tag);

    // What it was given: "account:<a>", "register:<token>", "setTag:<t>", "delTag:<t>", in order.
    static const std::vector<std::string>& GetCalls();
    static void SetRegistrationFails(bool fails);
    static void ResetInstance();
};
