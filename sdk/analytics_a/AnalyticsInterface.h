#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Analytics SDK A, as far as the platform SDK drives it. It sends nothing: it keeps what it was given (the
// tests read it) and appends log lines to their file.
class AnalyticsInterface {
public:
    using Params = std::map<std::string, std::string>;
    struct UserAction {
        std::string name;
        bool succeeded = false;
        int64_t elapse = 0;
        int64_t size = 0;
        Params params;
        bool direct = false;
    };

    static void setAppKey(const std::string& key);
    static bool enableAnalytics(const std::string& userId, const std::string& gatewayIP);
    static void setUserId(const std::string& userId);
    static bool onUserAction(const std::string& name, bool isSucceed, int64_t elapse, int64_t size,
                             const Params& params);
    static bool onDirectUserAction(const std::string& name, bool isSucceed, int64_t elapse, int64_t size,
                                   const Params& params);
    static bool onLogin(bool isSucceed, int64_t elapse, int64_t size, const Params& params);
    static std::string getSDKVersion();
    // The log file stays below this size: when a line would pass it, the file is renamed with the suffix
    // (replacing the earlier one) and a new file begins, so at most twice this is kept.
    static constexpr std::size_t kMaxLogFileBytes = 1u << 20;
    static constexpr const char* kEarlierLogSuffix = ".1";
    // Appends the line and a line end to the file at `savePath`; false when it cannot be written.
    static bool onAppLogUploadAction(const std::string& line, bool isRealTime, const std::string& savePath);
    static void doUploadAppLogRecords();

    // What it was given.
    static const std::string& GetAppKey();
    static const std::string& GetUserId();
    static bool IsEnabled();
    static const std::vector<UserAction>& GetUserActions();
    static void ResetInstance();
};
