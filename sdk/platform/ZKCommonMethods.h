#pragma once

#include "sdk/platform/ZKRecords.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// The platform SDK's shared class operations (least form: the operations the login back-ends use).
class ZKCommonMethods {
public:
    // The query after the first "?", split at "&", each item at its first "="; items with an empty key or
    // value dropped; no percent-decoding. Null json for an empty text.
    static nlohmann::json getKeyValueDictinonaryFromUrlString(const std::string& url);
    static std::vector<KVPair> getVectorFromDict(const nlohmann::json& dict);
    // Null json for a null record.
    static nlohmann::json getDictFromWakeUpRet(const WakeupRet* wakeup);
    static WakeupRet getWakeUpRetFromDict(const nlohmann::json& dict);
    // With an open id: the app id of the current platform; without: both messengers' ids joined by "|".
    static std::string getPushReqAppID(const std::string& openId);
    static std::string getTypeStringWith(int type);
};
