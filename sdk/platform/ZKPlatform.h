#pragma once

#include "sdk/platform/ZKRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class ZKPlatformObserver;
class ZKAdObserver;
class MWMessageTypeInfo;
class MWMessageButton;

// The platform SDK's one entry point, created on first use and kept for the life of the process. It
// forwards each operation to the login back-end of the platform, the SDK's server requests, the stored
// login record, the notice, ad and web-view classes and the neighbouring SDKs; results come back through
// the registered observer. Texts cross it as null-terminated UTF-8 (null: no value). Main thread only,
// except ExtCrashMessage.
class ZKPlatform {
public:
    static constexpr uint32_t kAllPermissions = 0xffffff;
    static constexpr int kDefaultPayTokenValidTime = 172800;
    static constexpr const char* kVersion = "2.3.4i";
    // The file in Documents that a logout deletes.
    static constexpr const char* kAuthFileName = "TovrelSDKAuth.dat";

    static ZKPlatform* GetInstance();
    // Tests only: the next GetInstance builds the facade again, as at the first use.
    static void ResetInstance();
    virtual ~ZKPlatform();

    // Life cycle and settings.
    void ZKEnableCrashReport(bool crashReport, bool analyticsBCrash);
    void ZKSetObserver(ZKPlatformObserver* observer);
    // Asks the observer for its crash text and hands it to the crash SDK now, so that a crash only writes
    // prepared bytes; the observer's setting and the crash report's enabling call it.
    void ZKPrepareCrashMessage();
    ZKPlatformObserver* GetObserver() const { return m_observer; }
    void SetAdObserver(ZKAdObserver* observer) { m_adObserver = observer; }
    ZKAdObserver* GetAdObserver() const { return m_adObserver; }
    void ZKSetPermission(uint32_t permission) { m_permission = permission; }
    uint32_t GetPermission() const { return m_permission; }
    void ZKSetLogDisabled(bool disabled);
    std::string ZKGetVersion() const { return kVersion; }
    void ZKLogPlatformSDKVersion();
    int32_t GetCurrentPlatform() const { return m_currentPlatform; }
    // Set by a stored login.
    void SetCurrentPlatform(int32_t platform) { m_currentPlatform = platform; }

    // Login and the stored record.
    void ZKLogin(int32_t platform);
    bool ZKLogout();
    int32_t ZKGetLoginRecord(LoginRet& loginRet);
    void ZKLoginWithLocalInfo();
    bool ZKSwitchUser(bool accept);
    void ZKRefreshMWToken();
    bool ZKIsPlatformInstalled(int32_t platform);
    bool ZKIsPlatformSupportApi(int32_t platform);
    int ZKGetPeltaAppVersion();
    int ZKGetPayTokenValidTime();
    std::string ZKGetGuestId();
    void ZKResetGuestAccount();
    std::string ZKGetPf();
    std::string ZKGetPfKey();
    std::string ZKGetChannelId();
    // The channel the platform server registered at the last login or pf reply; without one, the middle
    // part of a pf of at least three dash-separated parts ("" otherwise).
    std::string ZKGetRegisterChannelId();
    // Kept in memory only, for the process.
    void SetRegisterChannelId(const std::string& channel) { m_registerChannelId = channel; }
    int ZKFeedback(const char* game, const char* text);
    int ZKFeedback(const char* text);

    // Shares to the messengers; `scene` is the messenger's own scene number.
    bool ZKSendAppMessageToMW(int& scene, const unsigned char* title, const unsigned char* desc,
                              const unsigned char* url, const unsigned char* mediaTagName,
                              const unsigned char* imgData, const int& imgDataLen,
                              const unsigned char* messageExt);
    bool ZKSendAppMessageToMWFriend(const unsigned char* title, const unsigned char* desc,
                                    const unsigned char* mediaTagName, const unsigned char* imgData,
                                    const int& imgDataLen, const unsigned char* messageExt);
    bool ZKSendPhotoToMW(int& scene, const unsigned char* mediaTagName, const unsigned char* imgData,
                         const int& imgDataLen);
    bool ZKSendPhotoToMWWithExt(int& scene, const unsigned char* mediaTagName, const unsigned char* imgData,
                                const int& imgDataLen, const unsigned char* messageExt,
                                const unsigned char* messageAction);
    bool ZKSendMusicToMW(int& scene, const unsigned char* title, const unsigned char* desc,
                         const unsigned char* musicUrl, const unsigned char* musicDataUrl,
                         const unsigned char* mediaTagName, const unsigned char* imgData,
                         const int& imgDataLen, const unsigned char* messageExt);
    bool ZKSendAppMessageToPelta(int& scene, const unsigned char* title, const unsigned char* desc,
                                 const unsigned char* url, const unsigned char* imgData,
                                 const int& imgDataLen);
    bool ZKSendPhotoToPelta(int& scene, const unsigned char* imgData, const int& imgDataLen);
    bool ZKSendMusicToPelta(int& scene, const unsigned char* title, const unsigned char* desc,
                            const unsigned char* musicUrl, const unsigned char* musicDataUrl,
                            const unsigned char* imgUrl);
    void ZKBindPeltaGroup(const unsigned char* unionId, const unsigned char* appDisplayName,
                          const unsigned char* zoneId, const unsigned char* group);
    void ZKAddPeltaFriend(const unsigned char* openId, const unsigned char* remark,
                          const unsigned char* description);

    // Messages to game friends through the SDK's own server.
    bool ZKSendToPeltaGameFriend(int act, const unsigned char* friendOpenId, const unsigned char* title,
                                 const unsigned char* summary, const unsigned char* targetUrl,
                                 const unsigned char* imageUrl, const unsigned char* previewText,
                                 const unsigned char* gameTag, const unsigned char* extInfo);
    bool ZKSendToPeltaGameFriend(int act, const unsigned char* friendOpenId, const unsigned char* title,
                                 const unsigned char* summary, const unsigned char* targetUrl,
                                 const unsigned char* imageUrl, const unsigned char* previewText,
                                 const unsigned char* gameTag);
    bool ZKSendToMWGameFriend(const unsigned char* friendOpenId, const unsigned char* title,
                              const unsigned char* description, const unsigned char* mediaId,
                              const unsigned char* messageExt, const unsigned char* mediaTagName,
                              const unsigned char* extInfo);
    bool ZKSendToMWGameFriend(const unsigned char* friendOpenId, const unsigned char* title,
                              const unsigned char* description, const unsigned char* mediaId,
                              const unsigned char* messageExt, const unsigned char* mediaTagName);
    bool ZKSendMessageToMoorloGameCenter(const unsigned char* friendOpenId, const unsigned char* title,
                                         const unsigned char* content, MWMessageTypeInfo* typeInfo,
                                         MWMessageButton* button, const unsigned char* extInfo);

    // Profiles, friends and location; answers through the observer.
    bool ZKQueryPeltaMyInfo();
    bool ZKQueryPeltaFriendsInfo();
    bool ZKQueryMWMyInfo();
    bool ZKQueryMWFriendsInfo();
    void ZKGetNearbyPersons();
    bool ZKSetLocation();
    bool ZKClearLocation();

    // Notices, web pages and advertisements.
    void ZKShowNotice(eMSG_NOTICETYPE type, const unsigned char* scene);
    std::vector<NoticeInfo> ZKGetNoticeData(eMSG_NOTICETYPE type, const unsigned char* scene);
    void ZKHideScrollNotice();
    void ZKOpenUrl(const unsigned char* url);
    bool ZKOpenEvcoCenter(const unsigned char* params);
    void ZKShowPauseAd();
    void ZKCloseAd();

    // Events.
    void ZKReportEvent(const char* name, std::vector<KVPair>& params, bool realTime);
    void ZKReportEventBody(const char* name, const char* body, bool realTime);

private:
    ZKPlatform();
    void RunFirstUse();

    uint32_t m_permission = kAllPermissions;
    ZKPlatformObserver* m_observer = nullptr;
    ZKAdObserver* m_adObserver = nullptr;
    int32_t m_currentPlatform = ePlatform_None;
    std::string m_registerChannelId;
};

// The crash-report SDK's extra-text callback, called in the signal handler: the text was prepared before
// (ZKPlatform::ZKPrepareCrashMessage), so it does nothing that is unsafe there. Always 1.
int ExtCrashMessage();
