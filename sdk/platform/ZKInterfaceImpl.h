#pragma once

#include "sdk/platform/ZKRecords.h"

#include <cstdint>
#include <string>

// Base of the three login back-ends (messenger B, messenger A, guest): the registry that makes them once
// and hands out the one of a platform, the operations every back-end offers, the wake-up handling of URLs
// a messenger opens the app with, and the report that follows a login. Main thread only.
class ZKInterfaceImpl {
public:
    // The identifiers of the messenger apps, as the app-URL layer names the opener of a URL (settings).
    static constexpr const char* kPeltaAppIdentifierKey = "PeltaAppIdentifier";
    static constexpr const char* kDefaultPeltaAppIdentifier = "com.quenmar.mpelta";
    static constexpr const char* kMWAppIdentifierKey = "MWAppIdentifier";
    static constexpr const char* kDefaultMWAppIdentifier = "com.quenmar.moorlo";

    virtual ~ZKInterfaceImpl();

    // Registry.
    static void createAllInstance();
    // The back-end of 1, 2 or 5 (null for any other platform, which is still remembered as requested).
    static ZKInterfaceImpl* getLoginInstance(int platform);
    // The back-end of the stored record's platform, else of the last requested one.
    static ZKInterfaceImpl* getLoginInstance();
    static int GetRequestedPlatform();
    // The back-end of 1, 2 or 5 (null otherwise), leaving the requested platform as it is.
    static ZKInterfaceImpl* BackEnd(int platform);
    static std::string GetMessengerAppIdentifier(int platform);
    // Tests only: the back-ends go; the next use makes them again.
    static void ResetInstance();

    static bool isRetCorrect(LoginRet* record);
    static void generateLoginInfoByUrl(LoginRet* record, const std::string& url);
    // Reports a login to the analytics and crash SDKs once per open id.
    static void UploadDeviceInfo(const std::string& openId);
    static void doUploadDeviceInfo(const std::string& openId);

    virtual void doAuth(uint32_t permission);
    virtual bool doHandleOpenURL(const std::string& url);
    virtual int parseUrl(const std::string& url);
    virtual LoginRet getLoginInfoByUrl(const std::string& url);
    virtual void updateLogin(LoginRet* stored, LoginRet* fromUrl);
    virtual void saveLoginInfo(LoginRet* record);
    bool isGuest() const;
    // False, with the guest-mode share answer to the observer, while logged in as a guest.
    bool handleShareWhenGuest();

    virtual bool sendAppContent(int scene, const char* title, const char* desc, const char* url,
                                const char* imgData, int imgDataLen);
    virtual bool sendAppContent(int scene, const char* title, const char* desc, const char* url,
                                const char* mediaTagName, const char* imgData, int imgDataLen,
                                const char* messageExt);
    virtual bool sendShareUrlContent(int scene, const char* title, const char* desc, const char* url,
                                     const char* mediaTagName, const char* imgData, int imgDataLen,
                                     const char* messageExt);
    virtual bool sendPhotoContent(int scene, const char* mediaTagName, const char* imgData, int imgDataLen);
    virtual bool sendPhotoContent(int scene, const char* mediaTagName, const char* imgData, int imgDataLen,
                                  const char* messageExt, const char* messageAction);
    virtual bool sendAudioContent(int scene, const char* title, const char* desc, const char* musicUrl,
                                  const char* musicDataUrl, const char* imgUrl);
    virtual bool sendAudioContent(int scene, const char* title, const char* desc, const char* musicUrl,
                                  const char* musicDataUrl, const char* imgData, int imgDataLen);
    virtual bool sendAudioContent(int scene, const char* title, const char* desc, const char* musicUrl,
                                  const char* musicDataUrl, const char* imgData, int imgDataLen,
                                  const char* mediaTagName, const char* messageExt);
    virtual void bindGroup(const std::string& group, const std::string& unionId, const std::string& zoneId,
                           const std::string& appDisplayName);
    virtual void addFriend(const std::string& openId, const std::string& remark,
                           const std::string& description, const std::string& subId);
    virtual bool joinGroup(const std::string& group);
    // 0 when the request was sent, 1 when not.
    virtual int feedBack(const char* game, const char* text);
    void setToken(const char* ignored, int type, const char* value, int expiration);
    void setOpenID(const char* openId);

    const std::string& appID() const { return m_appID; }
    void setAppID(const std::string& appId) { m_appID = appId; }

protected:
    ZKInterfaceImpl() = default;

    std::string m_appID;
};
