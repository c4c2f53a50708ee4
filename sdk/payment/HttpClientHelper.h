#pragma once

#include "sdk/payment/RequestInfo.h"

#include <optional>
#include <string>
#include <vector>

// Starts and pauses payment-server requests and writes the SDK's one-line progress reports.
class HttpClientHelper {
public:
    struct Report {
        std::string action;
        std::optional<std::string> source;
        std::optional<std::string> extension;
    };

    // Makes the request and resolver for the record's key and starts it; false (nothing sent) for an
    // unknown key.
    static bool startRequest(const RequestInfoRef& info);
    // Cancels the running request of the record's key (the observers hear onPause).
    static void pauseRequest(const RequestInfoRef& info);
    // One progress report: the report line (reportLine) sent with request key "report"; nothing waits.
    static void reportOneRequest(const std::string& action,
                                 const std::optional<std::string>& source = std::nullopt,
                                 const std::optional<std::string>& extension = std::nullopt);
    // The report line of an action, advancing the report counter.
    static std::string reportLine(const std::string& action, const std::optional<std::string>& source,
                                  const std::optional<std::string>& extension);

    // The earlier names of the three entries.
    static bool start(const RequestInfoRef& info) { return startRequest(info); }
    static void pause(const std::string& requestKey);
    static void report(const std::string& action, const std::optional<std::string>& source = std::nullopt,
                       const std::optional<std::string>& extension = std::nullopt) {
        reportOneRequest(action, source, extension);
    }

    // The reports made since the last reset, in order, kept only where tests asked (Platform::KeptRecords).
    static std::vector<Report> GetReports();
    static std::vector<std::string> GetReportActions();
    static void ResetInstance();
};
