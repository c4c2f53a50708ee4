#pragma once

#include "sdk/platform/ZKRecords.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The platform SDK's toolbox of class operations: URL queries, wake-up records as dictionaries, the device
// GUID and information, background bookkeeping, configuration switches and notice and ad reports.
class ZKCommonMethods {
public:
    static constexpr const char* kDidEnterBackgroundNotification =
        "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* kWillEnterForegroundNotification =
        "UIApplicationWillEnterForegroundNotification";

    // The query's key/value texts (nothing decoded); null json for an empty text.
    static nlohmann::json getKeyValueDictinonaryFromUrlString(const std::string& url);
    static std::optional<std::string> makeParamtersString(const nlohmann::json& dictionary);
    static std::string escapedString(const std::string& text);
    // Percent escapes decoded as UTF-8 ("+" stays); nothing for an empty text or escapes that are not UTF-8.
    static std::optional<std::string> replacingCFURLPercentEscapes(const std::string& text);
    static std::string stringWithUUID();
    static void zelkitLogWith(const std::string& first, const std::string& second);
    static std::vector<KVPair> getVectorFromDict(const nlohmann::json& dictionary);
    static nlohmann::json getDictFromWakeUpRet(const WakeupRet* wakeup);
    static WakeupRet getWakeUpRetFromDict(const nlohmann::json& dictionary);
    static bool getNoticedFromInfo();
    static std::optional<std::string> getTypeStringWith(int type);
    static int64_t getScreenDir();
    static void reportNoticeEvent(int kind, const char* msgId);
    static int64_t getNoticeTimeFromInfo();
    static std::string getCurrentDeviceModel();
    static nlohmann::json getDeviceInfo();
    static void registerBackgroundEvent();
    static void resetRegisterBackgroundEvent();
    static void saveCurrentTime();
    static bool shouldStartAutoRefreshJob();
    static void reportAdEvent(int kind, const char* adId);
    static int64_t getAdTimeFromInfo();
    static bool shouldUpdateAdOrNot();
    static std::string getPushReqAppID(const std::string& text);

    // An Info.plist switch as a boolean ("1", "true", "YES" are true); nothing when absent.
    static std::optional<bool> InfoBool(const std::string& key);
};
