#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The SDK's usage reports: action codes as fire-and-forget GETs to the report endpoint, and, while the SDK
// configuration allows it, events and the account to analytics SDK B.
class QMDataReport {
public:
    static constexpr const char* kReportPath = "/report/report";
    static constexpr const char* kDefaultVersion = "ios.SDK.1.5";
    static constexpr const char* kChannel = "PeltaConnect";
    static constexpr int kSendPeriodMinutes = 1440;
    static constexpr int kReportStrategy = 5;
    static constexpr const char* kApiEvent = "requireApi";

    // A report's action: a text, or (from a careless caller) no text at all.
    using Action = std::optional<std::string>;

    static bool reportData(std::int32_t skip, const Action& action, const std::optional<std::string>& appid,
                           const std::optional<std::string>& ver);
    static bool reportDataWithTime(std::int32_t skip, const Action& action,
                                   const std::optional<std::string>& appid, double timeInterval,
                                   const std::optional<std::string>& ver);
    static bool reportBonuliData(const Action& action, const std::optional<std::string>& appid,
                                 const std::optional<std::string>& ver);
    static bool reportBonuliDataWithTime(const Action& action, const std::optional<std::string>& appid,
                                         double timeInterval, const std::optional<std::string>& ver);
    static void qdlStart(const std::string& appid);
    static void start4PeltaConnect(const std::string& appid);
    static void qdlSetEnable(bool enable);
    static void qdlReportApi(const std::string& apiName);
    static void qdlSetAccount(const std::string& account);

    // The key of analytics SDK B for the messenger-A connection of `appid`.
    static std::string AnalyticsKeyFor(const std::string& appid);
};

// Delayed calls of the SDK's objects.
struct PerformBlockAfterDelay {
    // Has fireBlockAfterDelay run a copy of the block once, after the delay, on a later turn of the main loop
    // (never inside the call).
    static void performBlock(std::function<void()> block, double delaySeconds);
    static void fireBlockAfterDelay(const std::function<void()>& block);
};
