#include "sdk/platform/ZKCommonMethods.h"

#include "platform/foundation/ClampedInteger.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/platform/AnaDevicesUtil.h"
#include "sdk/platform/KVClass.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/ResourceUtils.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

namespace {

constexpr const char* kCommonGuidKey = "guidString";
constexpr const char* kCommonBackgroundKey = "backgroundTime";
constexpr int64_t kCommonBackgroundReportAfter = 601;
constexpr int64_t kCommonBackgroundKeepFrom = 600;

int64_t CommonNowSeconds() {
    return static_cast<int64_t>(Platform::WallClock::Now());
}

int CommonHexValue(unsigned char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool CommonIsUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        const uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// The advertisement configuration; nothing when the file is missing or not a dictionary.
std::optional<Platform::PlistValue> CommonAdConfig() {
    auto value = Platform::PropertyList::ReadFile(ResourceUtils::AdvertisementResourcePath() +
                                                  "/AdvertisementConfig.plist");
    if (!value || value->GetType() != Platform::PlistValue::Type::Dictionary) {
        return std::nullopt;
    }
    return value;
}

std::optional<int64_t> CommonInfoInteger(const std::string& key) {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    if (!info.HasValue(key)) {
        return std::nullopt;
    }
    const std::string text = info.GetValue(key);
    try {
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        return used > 0 ? std::optional<int64_t>(value) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

void CommonReport(const std::string& name, const char* idKey, const char* typeKey, const char* id) {
    LoginRet record;
    const int32_t platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    AnalyticsInterface::Params params;
    params[idKey] = id;
    params[typeKey] = std::to_string(platform);
    params["openid"] = record.open_id;
    AnalyticsInterface::onDirectUserAction(name, true, 0, 0, params);
}

} // namespace

std::optional<bool> ZKCommonMethods::InfoBool(const std::string& key) {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    if (!info.HasValue(key)) {
        return std::nullopt;
    }
    std::string text = info.GetValue(key);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "1" || text == "true" || text == "yes";
}

nlohmann::json ZKCommonMethods::getKeyValueDictinonaryFromUrlString(const std::string& url) {
    if (url.empty()) {
        return nullptr;
    }
    nlohmann::json result = nlohmann::json::object();
    const size_t mark = url.find('?');
    if (mark == std::string::npos || mark == 0) {
        return result;
    }
    const std::string query = url.substr(mark + 1);
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string part = query.substr(start, end - start);
        const size_t equals = part.find('=');
        if (!part.empty() && equals != std::string::npos) {
            const std::string key = part.substr(0, equals);
            const std::string value = part.substr(equals + 1);
            if (!key.empty() && !value.empty()) {
                result[key] = value;
            }
        }
        start = end + 1;
    }
    return result;
}

std::string ZKCommonMethods::escapedString(const std::string& text) {
    static const char* kEscaped = "!*'();:@&=+$,/?%#[]";
    std::string out;
    for (unsigned char c : text) {
        const bool legal = c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\' &&
                           c != '^' && c != '`' && c != '{' && c != '|' && c != '}';
        if (legal && std::strchr(kEscaped, c) == nullptr) {
            out += static_cast<char>(c);
        } else {
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

std::optional<std::string> ZKCommonMethods::makeParamtersString(const nlohmann::json& dictionary) {
    if (!dictionary.is_object() || dictionary.empty()) {
        return std::nullopt;
    }
    std::string out;
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        const std::string value = it->is_string() ? it->get<std::string>() : it->dump();
        out += escapedString(it.key()) + "=" + escapedString(value) + "&";
    }
    out.pop_back();
    return out;
}

std::optional<std::string> ZKCommonMethods::replacingCFURLPercentEscapes(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && CommonHexValue(text[i + 1]) >= 0 &&
            CommonHexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(CommonHexValue(text[i + 1]) * 16 + CommonHexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    if (!CommonIsUtf8(out)) {
        return std::nullopt;
    }
    return out;
}

std::string ZKCommonMethods::stringWithUUID() {
    const std::optional<std::string> stored = ZKUserDefaults::GetText(kCommonGuidKey);
    if (stored && !stored->empty()) {
        return *stored;
    }
    std::random_device device;
    uint8_t bytes[16];
    for (auto& b : bytes) {
        b = static_cast<uint8_t>(device());
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    ZKUserDefaults::SetText(kCommonGuidKey, text);
    return text;
}

void ZKCommonMethods::zelkitLogWith(const std::string& first, const std::string& second) {
    if (ZKUserDefaults::GetBool("zelkitLogDisenabled")) {
        ZKLOG(" %s %s", first.c_str(), second.c_str());
    }
}

std::vector<KVPair> ZKCommonMethods::getVectorFromDict(const nlohmann::json& dictionary) {
    std::vector<KVPair> pairs;
    if (!dictionary.is_object()) {
        return pairs;
    }
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        if (!it.key().empty() && it->is_string() && !it->get<std::string>().empty()) {
            pairs.push_back({it.key(), it->get<std::string>()});
        }
    }
    return pairs;
}

nlohmann::json ZKCommonMethods::getDictFromWakeUpRet(const WakeupRet* wakeup) {
    if (wakeup == nullptr) {
        return nullptr;
    }
    nlohmann::json dict = {{"open_id", wakeup->open_id},
                           {"media_tag_name", wakeup->media_tag_name},
                           {"desc", wakeup->desc},
                           {"lang", wakeup->lang},
                           {"country", wakeup->country},
                           {"messageExt", wakeup->messageExt},
                           {"flag", wakeup->flag},
                           {"platform", wakeup->platform},
                           {"vector_num", wakeup->extInfo.size()}};
    for (size_t i = 0; i < wakeup->extInfo.size(); ++i) {
        const KVPair& pair = wakeup->extInfo[i];
        dict["vec" + std::to_string(i)] = KVClass(pair.key.c_str(), pair.value.c_str()).archive();
    }
    return dict;
}

WakeupRet ZKCommonMethods::getWakeUpRetFromDict(const nlohmann::json& dictionary) {
    WakeupRet wakeup;
    if (!dictionary.is_object()) {
        return wakeup;
    }
    auto text = [&](const char* key, std::string& field) {
        auto it = dictionary.find(key);
        if (it != dictionary.end() && it->is_string()) {
            field = it->get<std::string>();
        }
    };
    auto number = [&](const char* key) -> int64_t {
        auto it = dictionary.find(key);
        return it != dictionary.end() && it->is_number() ? Platform::ClampedInteger<int64_t>(*it) : 0;
    };
    text("open_id", wakeup.open_id);
    text("media_tag_name", wakeup.media_tag_name);
    text("desc", wakeup.desc);
    text("lang", wakeup.lang);
    text("country", wakeup.country);
    text("messageExt", wakeup.messageExt);
    wakeup.flag = Platform::ClampedInteger<int32_t>(number("flag"));
    wakeup.platform = Platform::ClampedInteger<int32_t>(number("platform"));
    const int64_t count = number("vector_num");
    for (int64_t i = 0; i < count; ++i) {
        auto it = dictionary.find("vec" + std::to_string(i));
        if (it == dictionary.end() || !it->is_string()) {
            continue;
        }
        const std::optional<KVClass> pair = KVClass::unarchive(it->get<std::string>());
        if (pair) {
            wakeup.extInfo.push_back({pair->key, pair->value});
        }
    }
    return wakeup;
}

bool ZKCommonMethods::getNoticedFromInfo() {
    const std::optional<bool> value = InfoBool("NeedNotice");
    if (!value) {
        ZKLOG(" 公告未配置");
        return false;
    }
    return *value;
}

std::optional<std::string> ZKCommonMethods::getTypeStringWith(int type) {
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
        return std::nullopt;
    }
}

int64_t ZKCommonMethods::getScreenDir() {
    // The supported orientations, as a list of names separated by commas or blanks.
    const std::string text = Platform::AppInfo::GetInstance().GetValue("UISupportedInterfaceOrientations");
    bool landscape = false;
    bool portrait = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(", \t\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string name = text.substr(start, end - start);
        landscape = landscape || name == "UIInterfaceOrientationLandscapeLeft" ||
                    name == "UIInterfaceOrientationLandscapeRight";
        portrait = portrait || name == "UIInterfaceOrientationPortrait" ||
                   name == "UIInterfaceOrientationPortraitUpsideDown";
        start = end + 1;
    }
    if (landscape == portrait) {
        return 0;
    }
    return landscape ? 2 : 1;
}

void ZKCommonMethods::reportNoticeEvent(int kind, const char* msgId) {
    if (msgId == nullptr) {
        ZKLOG(" msgId is nil");
        return;
    }
    CommonReport("ZELKIT_NOTICE_" + std::to_string(kind), "messageId", "accountType", msgId);
}

void ZKCommonMethods::reportAdEvent(int kind, const char* adId) {
    if (adId == nullptr) {
        ZKLOG(" adId is nil");
        return;
    }
    CommonReport("ZELKIT_AD_" + std::to_string(kind), "adid", "adType", adId);
}

int64_t ZKCommonMethods::getNoticeTimeFromInfo() {
    const std::optional<int64_t> value = CommonInfoInteger("NoticeTime");
    if (!value || *value == 0) {
        ZKLOG(" 没有在info里面配置拉取公告时间");
        return 0;
    }
    return *value;
}

std::string ZKCommonMethods::getCurrentDeviceModel() {
    static const struct {
        const char* machine;
        const char* model;
    } kModels[] = {
        {"iPhone6,1", "iPhone5S"},  {"iPhone6,2", "iPhone5S"},  {"iPhone5,3", "iPhone5C"},
        {"iPhone5,4", "iPhone5C"},  {"iPhone5,1", "iPhone5"},   {"iPhone5,2", "iPhone5"},
        {"iPhone4,1", "iPhone4S"},  {"iPhone3,1", "iPhone4"},   {"iPhone3,2", "iPhone4"},
        {"iPhone3,3", "iPhone4"},   {"iPad4,1", "iPad Air"},    {"iPad4,2", "iPad Air"},
        {"iPad4,4", "iPad Mini2"},  {"iPad4,5", "iPad Mini2"},  {"iPad2,5", "iPad Mini"},
        {"iPad2,6", "iPad Mini"},   {"iPad2,7", "iPad Mini"},   {"iPad3,6", "iPad4"},
        {"iPad3,5", "iPad4"},       {"iPad3,4", "iPad4"},       {"iPad3,1", "iPad3"},
        {"iPad3,2", "iPad3"},       {"iPad3,3", "iPad3"},       {"iPad2,1", "iPad2"},
        {"iPad2,2", "iPad2"},       {"iPad2,3", "iPad2"},       {"iPad2,4", "iPad2"},
        {"iPhone2,1", "iPhone3GS"}, {"iPod5,1", "iPod Touch5"}, {"iPod4,1", "iPod Touch4"},
        {"iPod3,1", "iPod Touch3"}, {"iPhone1,1", "iPhone2G"},  {"iPhone1,2", "iPhone3G"},
        {"iPod1,1", "iPod Touch1"}, {"iPod2,1", "iPod Touch2"}, {"iPad1,2", "iPad 3G"},
        {"iPad1,1", "iPad"},        {"i386", "Simulator"},      {"x86_64", "Simulator"},
    };
    const std::string machine = AnaDevicesUtil::model();
    for (const auto& entry : kModels) {
        if (machine == entry.machine) {
            return entry.model;
        }
    }
    return machine;
}

nlohmann::json ZKCommonMethods::getDeviceInfo() {
    nlohmann::json info = nlohmann::json::object();
    info["mid"] = stringWithUUID();
    Platform::AppInfo& app = Platform::AppInfo::GetInstance();
    if (app.HasValue(Platform::AppInfo::kShortVersionKey)) {
        info["appVersion"] = app.GetShortVersion();
    }
    info["osSystem"] = "ios";
    info["osVersion"] = app.GetSystemVersion();
    char host[256] = {};
    info["deviceName"] = gethostname(host, sizeof host - 1) == 0 ? std::string(host) : std::string();
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    char resolution[64];
    std::snprintf(resolution, sizeof resolution, "%0.f*%0.f", screen.GetWidth() * screen.GetScale(),
                  screen.GetHeight() * screen.GetScale());
    info["deviceResolution"] = resolution;
    const std::optional<std::string> apn = replacingCFURLPercentEscapes(AnaDevicesUtil::getAPN());
    if (apn && !apn->empty()) {
        info["deviceApn"] = *apn;
    }
    info["deviceTradeMark"] = getCurrentDeviceModel();
    const int64_t since = ZKUserDefaults::GetInteger(kCommonBackgroundKey, 0);
    const int64_t now = CommonNowSeconds();
    if (since != 0 && now - since >= kCommonBackgroundReportAfter) {
        info["isFromBackground"] = true;
        info["pausedTime"] = now - since;
        info["backgroundTime"] = since;
        info["currentTime"] = now;
    }
    ZKUserDefaults::SetInteger(kCommonBackgroundKey, 0);
    return info;
}

void ZKCommonMethods::registerBackgroundEvent() {
    static const int owner = 0;
    Platform::NotificationCenter& center = Platform::NotificationCenter::GetDefault();
    center.RemoveObserver(&owner);
    center.AddObserver(
        &owner, kDidEnterBackgroundNotification,
        [](const std::string&, const Platform::NotificationCenter::UserInfo&) { saveCurrentTime(); });
    center.AddObserver(&owner, kWillEnterForegroundNotification,
                       [](const std::string&, const Platform::NotificationCenter::UserInfo&) {
                           resetRegisterBackgroundEvent();
                       });
}

void ZKCommonMethods::saveCurrentTime() {
    const int64_t now = CommonNowSeconds();
    ZKLOG(" currentTime = %lld", static_cast<long long>(now));
    ZKUserDefaults::SetInteger(kCommonBackgroundKey, now);
}

void ZKCommonMethods::resetRegisterBackgroundEvent() {
    const int64_t since = ZKUserDefaults::GetInteger(kCommonBackgroundKey, 0);
    if (CommonNowSeconds() - since >= kCommonBackgroundKeepFrom) {
        return; // a long stay waits for the next device report
    }
    ZKUserDefaults::Remove(kCommonBackgroundKey);
}

bool ZKCommonMethods::shouldStartAutoRefreshJob() {
    const std::optional<bool> value = InfoBool("AutoRefreshToken");
    return !value || *value;
}

int64_t ZKCommonMethods::getAdTimeFromInfo() {
    constexpr int64_t kDefault = 900;
    const std::optional<Platform::PlistValue> config = CommonAdConfig();
    const Platform::PlistValue* value = config ? config->Find("AdDataJobInternal") : nullptr;
    const int64_t seconds = value != nullptr && (value->GetType() == Platform::PlistValue::Type::Integer ||
                                                 value->GetType() == Platform::PlistValue::Type::Real)
                                ? (value->GetType() == Platform::PlistValue::Type::Integer
                                       ? value->GetInteger()
                                       : Platform::ClampedInteger<int64_t>(value->GetReal()))
                                : 0;
    if (seconds == 0) {
        ZKLOG(" No AdDataJobInternal in info.plist,default:%lld", static_cast<long long>(kDefault));
        return kDefault;
    }
    return seconds;
}

bool ZKCommonMethods::shouldUpdateAdOrNot() {
    const std::optional<Platform::PlistValue> config = CommonAdConfig();
    const Platform::PlistValue* value = config ? config->Find("NeedUpdateAd") : nullptr;
    if (value == nullptr || value->GetType() != Platform::PlistValue::Type::Boolean) {
        ZKLOG(" 广告 未配置");
        return false;
    }
    return value->GetBoolean();
}

std::string ZKCommonMethods::getPushReqAppID(const std::string& text) {
    if (!text.empty()) {
        LoginRet record;
        const int32_t platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
        return OpenApiCommon::getAppIdByPlatform(platform).value_or("");
    }
    const std::string a = OpenApiCommon::getAppIdByPlatform(ePlatform_Pelta).value_or("");
    const std::string b = OpenApiCommon::getAppIdByPlatform(ePlatform_MW).value_or("");
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    return a + "|" + b;
}
