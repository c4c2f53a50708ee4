#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

// The picture manager of notices and ads: each picture is downloaded once into the disk cache, recorded in
// PICINFO, checked against its hash a second later, found again by URL, retried when it failed and deleted
// once no stored notice needs it. A registry maps each picture URL to its file name. Main thread only.
class ZELKITImgManger {
public:
    static constexpr double kCheckDelaySeconds = 1.0;

    static ZELKITImgManger& sharedImgManger();
    // Tests only: the next use reads the table again.
    static void ResetInstance();

    void addList(const nlohmann::json& pictures, const std::string& msgId);
    void cleanPicInfo(const nlohmann::json& dict);
    void reLoadFailedPic();
    std::optional<std::string> getPicName(const std::string& url) const;
    std::optional<std::string> getPathForKey(const nlohmann::json& record) const;
    std::optional<std::string> getPathForUrl(const std::string& url) const;
    static int getPicType(const std::string& text);
    static std::optional<std::string> getPicSuffixName(const std::string& url);
    // The file name of a picture: its hash and the URL's suffix when both are plain (32 hex digits; "." and
    // 1 to 8 letters or digits), else the MD5 of the URL, so no name leaves the cache folder and hashless
    // pictures never share a file.
    static std::string PictureName(const std::string& url, const std::string& hash);
    void readInfoFromPicDB();
    void getValueFromDict(const nlohmann::json& record);
    void removeValueFromDict(const nlohmann::json& record);
    void downLoadPic(const nlohmann::json& rows);
    bool cachePicInfo(const nlohmann::json& record);
    void checkMd5Value(const nlohmann::json& record);
    void cleanCacheAndRegisterInfo(const nlohmann::json& record, bool cache);

    int GetReloadCount() const { return m_reloads; }
    const nlohmann::json& GetFailedRows() const { return m_picFailArray; }
    // The local file of a picture name in the disk cache.
    static std::string PicturePath(const std::string& picName);

private:
    ZELKITImgManger() = default;
    static ZELKITImgManger& Object();
    void EnsureLoaded();

    std::map<std::string, std::string> m_registerDict;
    nlohmann::json m_picFailArray = nlohmann::json::array();
    bool m_loaded = false;
    int m_reloads = 0;
};
