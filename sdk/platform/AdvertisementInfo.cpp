/*
 * Converts an advertisement between JSON and a value object and connects it with its picture file.
 * getInfoByDict reads the keys that toDict writes, so server entries and stored rows take the same
 * path. The picture manager is shared state: getInfoByDict registers the picture's address there,
 * and getPicLocalPath later asks it for the file of that address.
 */
#include "sdk/platform/AdvertisementInfo.h"

#include "sdk/platform/AdvertisementDBHelper.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/ZELKITImgManger.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace {

// A missing id reads as this text, as the platform writes a missing value.
constexpr const char* kAdMissingId = "(null)";

// Numbers and texts end up in the same form, so 12 and "12" both give "12" and name the same row.
// Booleans, arrays and objects count as a missing id.
std::string AdIdText(const nlohmann::json& dict, const char* key) {
    if (!dict.is_object() || !dict.contains(key) || dict[key].is_null()) {
        return kAdMissingId;
    }
    const nlohmann::json& value = dict[key];
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return value.dump(); // every digit, also of one past the signed 64-bit range
    }
    if (value.is_number()) {
        return KFExtension::stringValueForKey(dict, key, kAdMissingId, KFExtension::kStringAsStored);
    }
    return kAdMissingId;
}

std::optional<std::string> AdStringOnly(const nlohmann::json& dict, const char* key) {
    return KFExtension::stringForKey(dict, key);
}

} // namespace

AdvertisementInfo AdvertisementInfo::getInfoByDict(const nlohmann::json& dict) {
    AdvertisementInfo info;
    info.adID = AdIdText(dict, "adid");
    info.timestamp = KFExtension::doubleValueForKey(dict, "timestamp", 0);
    info.beginTime = KFExtension::doubleValueForKey(dict, "beginTime", 0);
    info.endTime = KFExtension::doubleValueForKey(dict, "endTime", 0);
    // The three texts stay unset when absent, unlike the id. The difference is lost on saving,
    // since toDict writes an unset text as "".
    info.adJumpUrl = AdStringOnly(dict, "jumpUrl");
    info.adPicHashVal = AdStringOnly(dict, "hashValue");
    info.adPicUrl = AdStringOnly(dict, "picUrl");
    if (info.adPicUrl && !info.adPicUrl->empty()) {
        nlohmann::json picture = {{"picUrl", *info.adPicUrl}};
        if (info.adPicHashVal) {
            picture["hashValue"] = *info.adPicHashVal;
        }
        // The list is named after the ad, so id 12 gives "ad_12". This is why adID has to be
        // filled in before this step.
        ZELKITImgManger::sharedImgManger().addList(nlohmann::json::array({picture}), "ad_" + info.adID);
    }
    return info;
}

nlohmann::json AdvertisementInfo::toDict() const {
    return {{"adid", adID},
            {"jumpUrl", adJumpUrl.value_or("")},
            {"hashValue", adPicHashVal.value_or("")},
            {"picUrl", adPicUrl.value_or("")},
            {"timestamp", timestamp},
            {"beginTime", beginTime},
            {"endTime", endTime}};
}

std::optional<std::string> AdvertisementInfo::getPicLocalPath() const {
    if (!adPicUrl || adPicUrl->empty()) {
        return std::nullopt;
    }
    // A path only once the file is there: a registered picture may still be downloading.
    std::optional<std::string> path = ZELKITImgManger::sharedImgManger().getPathForUrl(*adPicUrl);
    struct stat info;
    // The path is tested before it is used, and a directory of that name does not count as the
    // picture.
    if (!path || stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return path;
}

void AdvertisementInfo::saveToDB() const {
    AdvertisementDBHelper::shareInstance()->saveAdInfo(toDict());
}
