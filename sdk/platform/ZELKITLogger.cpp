#include "sdk/platform/ZELKITLogger.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/WallClock.h"
#include "platform/log/Log.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/platform/ZKRecords.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr const char* kZelkitLogVersion = "2.3.4i";

std::string FormatZelkitMessage(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char small[512];
    const int needed = std::vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (needed < 0) {
        return "";
    }
    if (static_cast<std::size_t>(needed) < sizeof(small)) {
        return std::string(small, static_cast<std::size_t>(needed));
    }
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(needed));
    return text;
}

void ReplaceAllZelkit(std::string& text, const std::string& from, const std::string& to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

nlohmann::json RedactZelkitValue(const nlohmann::json& value) {
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (ZELKITLogger::IsSecretKey(it.key()) && !it.value().is_object() && !it.value().is_array()) {
                const std::string text =
                    it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
                out[it.key()] = "<" + std::to_string(text.size()) + " chars>";
            } else {
                out[it.key()] = RedactZelkitValue(it.value());
            }
        }
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& element : value) {
            out.push_back(RedactZelkitValue(element));
        }
        return out;
    }
    return value;
}

} // namespace

ZELKITLogger& ZELKITLogger::sharedInstance() {
    static ZELKITLogger logger;
    return logger;
}

std::string ZELKITLogger::GetLogPath() {
    return Platform::AppFolders::GetInstance().GetCachesFolder() + "/" + kFileName;
}

std::string ZELKITLogger::BuildLine(const std::string& message) {
    const std::time_t now = static_cast<std::time_t>(Platform::WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &local);

    auto& info = Platform::AppInfo::GetInstance();
    std::string appId = info.HasValue("PeltaAppID") ? info.GetValue("PeltaAppID") : "NULL";
    std::string openId = ZKUserDefaults::GetText("current_openid").value_or("NULL");
    std::string text = message;
    ReplaceAllZelkit(appId, "#", "*SHARP*");
    ReplaceAllZelkit(openId, "#", "*SHARP*");
    ReplaceAllZelkit(text, "#", "*SHARP*");
    ReplaceAllZelkit(text, "***", "#");

    std::string line;
    line.reserve(64 + appId.size() + openId.size() + text.size());
    line.append("LogReportStart#").append(stamp).append("#1#").append(kZelkitLogVersion).append("#");
    line.append(appId).append("#").append(openId).append("#NULL#").append(text).append("#LogReportEnd");
    return line;
}

void ZELKITLogger::WriteLocked(const std::string& message) {
    const std::string line = BuildLine(message);
    AnalyticsInterface::onAppLogUploadAction(line, ZKUserDefaults::GetBool("ZKLocalLogReport"), GetLogPath());
    if (ZKUserDefaults::GetBool("zelkitLogDisenabled")) {
        Platform::Log(Platform::LogLevel::Info, "ZELKIT", "%s", line.c_str());
    }
}

void ZELKITLogger::zelkitLog(const char* format, ...) {
    if (format == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    const std::string message = FormatZelkitMessage(format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(m_mutex);
    WriteLocked(message);
}

bool ZELKITLogger::zelkitLogIfFree(const char* format, ...) {
    if (format == nullptr) {
        return false;
    }
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        return false;
    }
    va_list args;
    va_start(args, format);
    const std::string message = FormatZelkitMessage(format, args);
    va_end(args);
    WriteLocked(message);
    return true;
}

bool ZELKITLogger::IsSecretKey(const std::string& key) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* const kSecretParts[] = {"token",  "key",      "code", "reqid", "guest",
                                               "secret", "password", "sig",  "svce",  "v_data"};
    for (const char* part : kSecretParts) {
        if (lower.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string ZELKITLogger::Describe(const nlohmann::json& value) {
    return RedactZelkitValue(value).dump();
}

std::string ZELKITLogger::Describe(const LoginRet& record) {
    nlohmann::json tokens = nlohmann::json::array();
    for (const TokenRet& token : record.token) {
        tokens.push_back(
            {{"type", token.type}, {"valueLength", token.value.size()}, {"expiration", token.expiration}});
    }
    nlohmann::json out = {
        {"flag", record.flag},       {"desc", record.desc},    {"platform", record.platform},
        {"open_id", record.open_id}, {"token", tokens},        {"user_id", record.user_id},
        {"pf", record.pf},           {"pf_key", record.pf_key}};
    return RedactZelkitValue(out).dump();
}

std::string ZELKITLogger::DescribeLength(const nlohmann::json& value) {
    return "<" + std::to_string(value.dump().size()) + " chars>";
}

std::string ZELKITLogger::DescribeUrl(const std::string& url) {
    const std::size_t question = url.find('?');
    if (question == std::string::npos) {
        return url;
    }
    std::string out = url.substr(0, question + 1);
    std::size_t start = question + 1;
    while (start <= url.size()) {
        std::size_t end = url.find('&', start);
        if (end == std::string::npos) {
            end = url.size();
        }
        const std::string piece = url.substr(start, end - start);
        const std::size_t equals = piece.find('=');
        if (equals != std::string::npos && IsSecretKey(piece.substr(0, equals))) {
            out += piece.substr(0, equals + 1) + "<" + std::to_string(piece.size() - equals - 1) + " chars>";
        } else {
            out += piece;
        }
        if (end < url.size()) {
            out += '&';
        }
        start = end + 1;
    }
    return out;
}
