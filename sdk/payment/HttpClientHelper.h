#pragma once

#include "sdk/payment/RequestInfo.h"

#include <optional>
#include <string>
#include <vector>

// Starts payment-server requests and sends progress reports.
class HttpClientHelper {
public:
    struct Report {
        std::string action;
        std::optional<std::string> source;
        std::optional<std::string> extension;
    };

    // Makes the request and resolver for the record's key and starts it; nothing for an unknown key.
    static bool start(const RequestInfoRef& info);
    // Cancels the running request of that key (the observers hear onPause).
    static void pause(const std::string& requestKey);
    // One progress report, sent with request key "report".
    static void report(const std::string& action, const std::optional<std::string>& source = std::nullopt,
                       const std::optional<std::string>& extension = std::nullopt);
    // The reports made since the last reset, in order.
    static std::vector<Report> GetReports();
    static std::vector<std::string> GetReportActions();
    static void ResetInstance();
};
