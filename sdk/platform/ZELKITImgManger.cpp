#include "sdk/platform/ZELKITImgManger.h"

#include "platform/foundation/AppFolders.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/PicDBHelper.h"
#include "sdk/platform/ZELKITLogger.h"

#include <cstdio>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

ZELKITImgManger& ZELKITImgManger::sharedImgManger() {
    static ZELKITImgManger manager;
    return manager;
}

void ZELKITImgManger::ResetInstance() {
    sharedImgManger().m_reloads = 0;
}

std::string ZELKITImgManger::PicturePath(const std::string& picName) {
    return Platform::AppFolders::GetInstance().GetCachesFolder() + "/ZKPictures/" + picName;
}

void ZELKITImgManger::addList(const nlohmann::json& pictures, const std::string& msgId) {
    if (!pictures.is_array() || pictures.empty() || msgId.empty()) {
        ZKLOG(" picList or msgId is null");
        return;
    }
    for (const auto& picture : pictures) {
        if (!picture.is_object()) {
            continue;
        }
        nlohmann::json row = picture;
        if (picture.contains("picUrl")) {
            const std::string url = KFExtension::stringValueForKey(picture, "picUrl", "", 2);
            const std::string last =
                url.substr(url.find_last_of('/') == std::string::npos ? 0 : url.find_last_of('/') + 1);
            const size_t dot = last.find_last_of('.');
            const std::string suffix = dot == std::string::npos ? "" : last.substr(dot);
            row["picName"] = KFExtension::stringValueForKey(picture, "hashValue", "", 2) + suffix;
        }
        row["messageId"] = msgId;
        PicDBHelper::shareInstance()->insert(row);
    }
}

void ZELKITImgManger::cleanPicInfo(const nlohmann::json& dict) {
    if (!dict.is_object() || dict.empty()) {
        ZKLOG(" cleanPicInfo dict is null");
        return;
    }
    std::string msgId = KFExtension::stringValueForKey(dict, "invalidMsgid", "", 2);
    if (msgId.empty()) {
        msgId = KFExtension::stringValueForKey(dict, "messageId", "", 2);
    }
    if (msgId.empty()) {
        return;
    }
    PicDBHelper* pics = PicDBHelper::shareInstance();
    const nlohmann::json rows = pics->query("", {{"messageId", msgId}}, nullptr);
    if (rows.empty()) {
        return;
    }
    if (!pics->deleteWith({{"messageId", msgId}})) {
        ZKLOG(" %s picInfo delete error", msgId.c_str());
        return;
    }
    for (const auto& row : rows) {
        const std::string hash = KFExtension::stringValueForKey(row, "hashValue", "", 2);
        if (pics->query("", {{"hashValue", hash}}, nullptr).empty()) {
            std::remove(PicturePath(KFExtension::stringValueForKey(row, "picName", "", 2)).c_str());
        }
    }
}

void ZELKITImgManger::reLoadFailedPic() {
    ++m_reloads;
}

std::optional<std::string> ZELKITImgManger::getPathForUrl(const std::string& url) {
    if (url.empty()) {
        return std::nullopt;
    }
    const nlohmann::json rows = PicDBHelper::shareInstance()->query("", {{"picUrl", url}}, nullptr);
    for (const auto& row : rows) {
        const std::string name = KFExtension::stringValueForKey(row, "picName", "", 2);
        if (name.empty()) {
            continue;
        }
        const std::string path = PicturePath(name);
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            return path;
        }
    }
    return std::nullopt;
}
