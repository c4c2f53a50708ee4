#include "sdk/platform/ZELKITImgManger.h"

#include "platform/foundation/MainQueue.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/MD5Check.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/PicDBHelper.h"
#include "sdk/platform/RPImageLoader.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKDataCache.h"

#include <cctype>
#include <mutex>

namespace {

std::string g_picText(const nlohmann::json& record, const char* key, const std::string& fallback = "") {
    return KFExtension::stringValueForKey(record, key, fallback, 2);
}

bool g_picHas(const nlohmann::json& record, const char* key) {
    if (!record.is_object() || !record.contains(key)) {
        return false;
    }
    const nlohmann::json& value = record[key];
    return value.is_string() || value.is_number();
}

bool g_picPlainHash(const std::string& hash) {
    if (hash.size() != 32) {
        return false;
    }
    for (char c : hash) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

bool g_picPlainSuffix(const std::string& suffix) {
    if (suffix.size() < 2 || suffix.size() > 9 || suffix[0] != '.') {
        return false;
    }
    for (std::size_t i = 1; i < suffix.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(suffix[i]))) {
            return false;
        }
    }
    return true;
}

std::mutex& g_picManagerLock() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

ZELKITImgManger& ZELKITImgManger::Object() {
    static ZELKITImgManger* manager = [] {
        std::lock_guard<std::mutex> lock(g_picManagerLock());
        return new ZELKITImgManger();
    }();
    return *manager;
}

ZELKITImgManger& ZELKITImgManger::sharedImgManger() {
    ZELKITImgManger& manager = Object();
    manager.EnsureLoaded();
    return manager;
}

void ZELKITImgManger::EnsureLoaded() {
    if (!m_loaded) {
        m_loaded = true;
        readInfoFromPicDB();
    }
}

void ZELKITImgManger::ResetInstance() {
    ZELKITImgManger& manager = Object();
    manager.m_registerDict.clear();
    manager.m_picFailArray = nlohmann::json::array();
    manager.m_loaded = false;
    manager.m_reloads = 0;
}

std::string ZELKITImgManger::PicturePath(const std::string& picName) {
    return ZKDataCache::GetInstance().GetFolder() + "/" + picName;
}

std::string ZELKITImgManger::PictureName(const std::string& url, const std::string& hash) {
    const std::string suffix = getPicSuffixName(url).value_or("");
    if (g_picPlainHash(hash) && g_picPlainSuffix(suffix)) {
        return hash + suffix;
    }
    return OpenApiCommon::md5HexDigest(url);
}

void ZELKITImgManger::readInfoFromPicDB() {
    m_picFailArray = nlohmann::json::array();
    const nlohmann::json rows = PicDBHelper::shareInstance()->query("", nullptr, nullptr);
    if (!rows.is_array()) {
        return;
    }
    for (const auto& row : rows) {
        if (g_picText(row, "picStatus") == "success") {
            getValueFromDict(row);
        } else {
            m_picFailArray.push_back(row);
        }
    }
}

void ZELKITImgManger::getValueFromDict(const nlohmann::json& record) {
    if (g_picHas(record, "picUrl") && g_picHas(record, "picName")) {
        m_registerDict[g_picText(record, "picUrl")] = g_picText(record, "picName");
    }
}

void ZELKITImgManger::removeValueFromDict(const nlohmann::json& record) {
    if (g_picHas(record, "picUrl")) {
        m_registerDict.erase(g_picText(record, "picUrl"));
    }
}

std::optional<std::string> ZELKITImgManger::getPicName(const std::string& url) const {
    auto it = m_registerDict.find(url);
    return it == m_registerDict.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<std::string> ZELKITImgManger::getPathForKey(const nlohmann::json& record) const {
    if (!g_picHas(record, "picUrl")) {
        return std::nullopt;
    }
    return getPathForUrl(g_picText(record, "picUrl"));
}

std::optional<std::string> ZELKITImgManger::getPathForUrl(const std::string& url) const {
    if (url.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> name = getPicName(url);
    return name ? ZKDataCache::GetInstance().FilePathForKey(*name) : std::nullopt;
}

int ZELKITImgManger::getPicType(const std::string& text) {
    auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
    };
    if (endsWith(".png") || endsWith(".PNG")) {
        return 1;
    }
    if (endsWith(".jpg") || endsWith(".JPG") || endsWith(".jpeg") || endsWith(".JPEG")) {
        return 2;
    }
    if (endsWith(".gif") || endsWith(".GIF")) {
        return 3;
    }
    return 0;
}

std::optional<std::string> ZELKITImgManger::getPicSuffixName(const std::string& url) {
    if (url.empty()) {
        ZKLOG(" url is null");
        return std::nullopt;
    }
    const std::size_t dot = url.find_last_of('.');
    const std::string last = dot == std::string::npos ? url : url.substr(dot + 1);
    return last.empty() ? std::string() : "." + last;
}

void ZELKITImgManger::addList(const nlohmann::json& pictures, const std::string& msgId) {
    if (!pictures.is_array() || pictures.empty() || msgId.empty()) {
        ZKLOG(" picList or msgId is null");
        return;
    }
    nlohmann::json written = nlohmann::json::array();
    for (const auto& picture : pictures) {
        if (!picture.is_object()) {
            continue;
        }
        nlohmann::json row = picture;
        if (g_picHas(picture, "picUrl")) {
            row["picName"] = PictureName(g_picText(picture, "picUrl"), g_picText(picture, "hashValue"));
        }
        row["messageId"] = msgId;
        if (PicDBHelper::shareInstance()->insert(row)) {
            written.push_back(row);
        }
    }
    if (!written.empty()) {
        downLoadPic(written);
    }
}

void ZELKITImgManger::downLoadPic(const nlohmann::json& rows) {
    if (!rows.is_array()) {
        return;
    }
    for (const auto& row : rows) {
        getValueFromDict(row);
        if (!g_picHas(row, "picUrl")) {
            continue;
        }
        RPImageLoader::sharedInstance().loadImageForURL(
            g_picText(row, "picUrl"),
            [row](const std::optional<std::string>& data, const std::optional<RPImageLoader::Error>& error) {
                ZELKITImgManger& manager = sharedImgManger();
                nlohmann::json record = row;
                if (error || !data) {
                    ZKLOG(" fail dict%s", ZELKITLogger::Describe(record).c_str());
                    // The error as the platform describes one: domain, code and its text.
                    const std::string described = error ? "Error Domain=" + error->domain +
                                                              " Code=" + std::to_string(error->code) + " \"" +
                                                              error->description + "\""
                                                        : std::string();
                    ZKLOG(" error =%s", described.c_str());
                    manager.cleanCacheAndRegisterInfo(record, false);
                    return;
                }
                record["picStatus"] = "success";
                if (!manager.cachePicInfo(record)) {
                    ZKLOG(" insert picInfo failed dict%s", ZELKITLogger::Describe(record).c_str());
                    manager.cleanCacheAndRegisterInfo(record, true);
                    return;
                }
                if (!g_picHas(record, "localHashValue")) {
                    ZKLOG(" succ download pic%s", ZELKITLogger::Describe(record).c_str());
                    Platform::MainQueue::GetInstance().PostAfter(
                        kCheckDelaySeconds, [record] { sharedImgManger().checkMd5Value(record); });
                }
            });
    }
}

bool ZELKITImgManger::cachePicInfo(const nlohmann::json& record) {
    return PicDBHelper::shareInstance()->insert(record);
}

void ZELKITImgManger::checkMd5Value(const nlohmann::json& original) {
    nlohmann::json record = original;
    const std::optional<std::string> computed = MD5Check::getFileMD5WithPath(getPathForKey(record));
    const std::string expected = g_picText(record, "hashValue");
    record["localHashValue"] = computed.value_or("");
    if (!cachePicInfo(record)) {
        ZKLOG(" md5value = %s", computed.value_or("(null)").c_str());
        ZKLOG(" orighValue = %s", expected.c_str());
    }
    if (!computed || *computed != expected) {
        ZKLOG(" md5 value is different");
        AnalyticsInterface::onDirectUserAction("ZELKIT_BASIC_" + std::to_string(10), true, 0, 0, {});
    }
}

void ZELKITImgManger::reLoadFailedPic() {
    ++m_reloads;
    readInfoFromPicDB();
    if (!m_picFailArray.empty()) {
        const nlohmann::json failed = m_picFailArray;
        downLoadPic(failed);
    }
}

void ZELKITImgManger::cleanCacheAndRegisterInfo(const nlohmann::json& record, bool cache) {
    const std::optional<std::string> name =
        g_picHas(record, "picUrl") ? getPicName(g_picText(record, "picUrl")) : std::nullopt;
    removeValueFromDict(record);
    if (cache && name) {
        ZKDataCache::GetInstance().RemoveKey(*name);
    }
}

void ZELKITImgManger::cleanPicInfo(const nlohmann::json& dict) {
    if (!dict.is_object() || dict.empty()) {
        ZKLOG(" cleanPicInfo dict is null");
        return;
    }
    std::string msgId = g_picText(dict, "invalidMsgid");
    if (msgId.empty()) {
        msgId = g_picText(dict, "messageId");
    }
    if (msgId.empty()) {
        return;
    }
    PicDBHelper* pics = PicDBHelper::shareInstance();
    const nlohmann::json rows = pics->query("", {{"messageId", msgId}}, nullptr);
    if (!rows.is_array() || rows.empty()) {
        return;
    }
    if (!pics->deleteWith({{"messageId", msgId}})) {
        ZKLOG(" %s picInfo delete error", msgId.c_str());
    }
    for (const auto& row : rows) {
        const nlohmann::json others = pics->query("", {{"hashValue", g_picText(row, "hashValue")}}, nullptr);
        if (others.is_array() && !others.empty()) {
            continue;
        }
        cleanCacheAndRegisterInfo(row, true);
    }
}
