#include "sdk/platform/ZKCommonMethods.h"

#include "platform/foundation/AppInfo.h"
#include "sdk/platform/ZKPlatform.h"

#include <nlohmann/json.hpp>

nlohmann::json ZKCommonMethods::getKeyValueDictinonaryFromUrlString(const std::string& url) {
    if (url.empty()) {
        return nullptr;
    }
    nlohmann::json dict = nlohmann::json::object();
    const std::size_t question = url.find('?');
    if (question == std::string::npos) {
        return dict;
    }
    const std::string query = url.substr(question + 1);
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string item = query.substr(start, end - start);
        const std::size_t equals = item.find('=');
        if (equals != std::string::npos && equals > 0 && equals + 1 < item.size()) {
            dict[item.substr(0, equals)] = item.substr(equals + 1);
        }
        start = end + 1;
    }
    return dict;
}

std::vector<KVPair> ZKCommonMethods::getVectorFromDict(const nlohmann::json& dict) {
    std::vector<KVPair> pairs;
    if (!dict.is_object()) {
        return pairs;
    }
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        pairs.push_back(
            {it.key(), it.value().is_string() ? it.value().get<std::string>() : it.value().dump()});
    }
    return pairs;
}

nlohmann::json ZKCommonMethods::getDictFromWakeUpRet(const WakeupRet* wakeup) {
    if (wakeup == nullptr) {
        return nullptr;
    }
    nlohmann::json dict = {{"flag", wakeup->flag},
                           {"platform", wakeup->platform},
                           {"media_tag_name", wakeup->media_tag_name},
                           {"open_id", wakeup->open_id},
                           {"desc", wakeup->desc},
                           {"lang", wakeup->lang},
                           {"country", wakeup->country},
                           {"messageExt", wakeup->messageExt},
                           {"vector_num", wakeup->extInfo.size()}};
    for (std::size_t i = 0; i < wakeup->extInfo.size(); ++i) {
        dict["vec" + std::to_string(i)] = {{"key", wakeup->extInfo[i].key},
                                           {"value", wakeup->extInfo[i].value}};
    }
    return dict;
}

WakeupRet ZKCommonMethods::getWakeUpRetFromDict(const nlohmann::json& dict) {
    WakeupRet wakeup;
    if (!dict.is_object()) {
        return wakeup;
    }
    auto text = [&](const char* key) {
        const auto found = dict.find(key);
        return found != dict.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    auto number = [&](const char* key) {
        const auto found = dict.find(key);
        return found != dict.end() && found->is_number() ? found->get<int64_t>() : int64_t{0};
    };
    wakeup.flag = static_cast<int32_t>(number("flag"));
    wakeup.platform = static_cast<int32_t>(number("platform"));
    wakeup.media_tag_name = text("media_tag_name");
    wakeup.open_id = text("open_id");
    wakeup.desc = text("desc");
    wakeup.lang = text("lang");
    wakeup.country = text("country");
    wakeup.messageExt = text("messageExt");
    const int64_t count = number("vector_num");
    for (int64_t i = 0; i < count && i < 4096; ++i) {
        const auto found = dict.find("vec" + std::to_string(i));
        if (found == dict.end() || !found->is_object()) {
            continue;
        }
        wakeup.extInfo.push_back({found->value("key", ""), found->value("value", "")});
    }
    return wakeup;
}

std::string ZKCommonMethods::getPushReqAppID(const std::string& openId) {
    auto& info = Platform::AppInfo::GetInstance();
    const std::string a = info.GetValue("PeltaAppID");
    const std::string b = info.GetValue("MWAppID");
    if (!openId.empty()) {
        const int32_t platform = ZKPlatform::GetInstance()->GetCurrentPlatform();
        return platform == ePlatform_Pelta ? a : platform == ePlatform_MW ? b : (a.empty() ? b : a);
    }
    if (a.empty()) {
        return b;
    }
    return b.empty() ? a : a + "|" + b;
}

std::string ZKCommonMethods::getTypeStringWith(int type) {
    switch (type) {
    case 1:
        return "text";
    case 2:
        return "image";
    case 3:
        return "video";
    case 4:
        return "link";
    default:
        return "";
    }
}
