#pragma once

#include <nlohmann/json_fwd.hpp>

#include <mutex>
#include <string>

struct LoginRet;

// The platform SDK's one logger. Each line goes into an envelope
// "LogReportStart#<time>#1#<version>#<app id>#<open id>#NULL#<message>#LogReportEnd" and is handed to
// analytics SDK A's log upload (the file "zelkit.log" in Caches); the console sees it only while the
// "zelkitLogDisenabled" switch is on. Thread-safe: lines never interleave.
class ZELKITLogger {
public:
    static constexpr const char* kFileName = "zelkit.log";

    static ZELKITLogger& sharedInstance();

    // printf-style; a null format writes nothing. Callers begin with "%s***" and their signature, which
    // arrive as two "#"-separated fields.
    void zelkitLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same unless another thread (or a crash inside a log call) holds the logger: then nothing, at once.
    bool zelkitLogIfFree(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The whole envelope of one message, at the current wall time.
    static std::string BuildLine(const std::string& message);
    // Where the lines are appended.
    static std::string GetLogPath();

    // Dictionaries, rows and records as they may appear in a line: every value under a key that names a
    // secret (tokens, keys, codes, request and guest ids) shows only its length.
    static std::string Describe(const nlohmann::json& value);
    static std::string Describe(const LoginRet& record);
    // Only the length of the value's text: for what is logged whole nowhere, such as push payloads and
    // reports (which carry the device token under a bare number) and the share answers.
    static std::string DescribeLength(const nlohmann::json& value);
    static bool IsSecretKey(const std::string& key);
    // A URL as it may appear in a line: the query values under secret names show only their length.
    static std::string DescribeUrl(const std::string& url);

private:
    ZELKITLogger() = default;
    void WriteLocked(const std::string& message);

    std::mutex m_mutex;
};

// Writes "<signature>***<format>" through the shared logger.
#define ZKLOG(format, ...)                                                                                   \
    ZELKITLogger::sharedInstance().zelkitLog("%s***" format, __PRETTY_FUNCTION__, ##__VA_ARGS__)
