#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

// The picture manager of notices and ads (least form: the picture rows; no download here).
class ZELKITImgManger {
public:
    static ZELKITImgManger& sharedImgManger();
    // Tests only.
    static void ResetInstance();

    // Stores one PICINFO row per picture dictionary of a notice.
    void addList(const nlohmann::json& pictures, const std::string& msgId);
    // Drops the picture rows of the message named by "invalidMsgid" or "messageId", and their files when
    // no other row shares them.
    void cleanPicInfo(const nlohmann::json& dict);
    void reLoadFailedPic();
    // The local file of a registered picture URL once it is on the device; nothing before.
    std::optional<std::string> getPathForUrl(const std::string& url);
    int GetReloadCount() const { return m_reloads; }
    // The local file of a picture name, under Caches.
    static std::string PicturePath(const std::string& picName);

private:
    ZELKITImgManger() = default;
    int m_reloads = 0;
};
