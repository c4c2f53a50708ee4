/*
 * Implements the calls a game makes on the SDK: login, sharing, friend queries, notices, web
 * pages, ads and event reports. GetInstance builds the singleton and runs the start-up steps once
 * per instance, after which most methods load the login record and pass the work to a login
 * back-end, OpenApiHttp or a helper singleton. Results that come later reach the game through the
 * observer, so ZKSetObserver also delivers a wake-up that arrived before it was set. UI work for
 * notices and web pages is posted to the main queue. State lives partly in the instance and partly
 * in ZKUserDefaults, which ZKInterfaceImpl shares.
 */
#include "sdk/platform/ZKPlatform.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/ClampedInteger.h"
#include "platform/foundation/MainQueue.h"
#include "platform/log/Log.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/analytics_b/QDL.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/messenger_a/PeltaApi.h"
#include "sdk/messenger_b/MWApi.h"
#include "sdk/messenger_a/QuenmarOAuth.h"
#include "sdk/platform/AdvertisementAlertView.h"
#include "sdk/platform/AdvertisementDBHelper.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/GuestCredentials.h"
#include "sdk/platform/LocationManager.h"
#include "sdk/platform/MWMessageButton.h"
#include "sdk/platform/MWMessageTypeInfo.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/PushMessageDataModel.h"
#include "sdk/platform/ZELKITJobManger.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/platform/ZKPlatformObserver.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"

#include <nlohmann/json.hpp>

#include <map>
#include <unistd.h>
#include <memory>

namespace {

// Returns the holder by reference so that GetInstance can fill it and ResetInstance can empty it.
std::unique_ptr<ZKPlatform>& ZKPlatformSingleton() {
    static std::unique_ptr<ZKPlatform> instance;
    return instance;
}

// For required text: null becomes an empty string, since constructing std::string from a null
// pointer is undefined.
std::string ZKText(const unsigned char* text) {
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// For optional text: null becomes nullopt while "" stays a present, empty value, so the request
// code can tell the two apart.
std::optional<std::string> ZKOptText(const unsigned char* text) {
    return text == nullptr ? std::nullopt : std::optional<std::string>(reinterpret_cast<const char*>(text));
}

} // namespace

ZKPlatform::ZKPlatform() = default;
ZKPlatform::~ZKPlatform() = default;

ZKPlatform* ZKPlatform::GetInstance() {
    auto& instance = ZKPlatformSingleton();
    if (!instance) {
        ZKPlatform* platform = new ZKPlatform();
        // Runs before the holder is filled, so nothing reached from RunFirstUse may call
        // GetInstance: it would find the holder empty and start building another instance.
        platform->RunFirstUse();
        instance.reset(platform);
        // From here on the holder is set, so these helpers may call GetInstance themselves.
        PushHelper::sharedInstance().sendDeviceAndUserInfo("");
        ZELKITJobManger::sharedInstance().registerJobManger();
        ZKCommonMethods::registerBackgroundEvent();
        ZKLOG(" ZELKIT INSTANCE");
    }
    return instance.get();
}

// Pointers from GetInstance become invalid. The next GetInstance builds a new object and repeats
// the start-up steps.
void ZKPlatform::ResetInstance() {
    ZKPlatformSingleton().reset();
}

void ZKPlatform::RunFirstUse() {
    ZKEnableCrashReport(true, false);
    // Restores the platform of the previous run; ZKLogout resets this setting to 0.
    m_currentPlatform = static_cast<int32_t>(ZKUserDefaults::GetInteger("currentPlatformType", 0));
    // With these overrides gone, ZKGetPf and ZKGetPfKey answer from the stored login record until
    // the settings are written again.
    ZKUserDefaults::Remove("ZK_PF");
    ZKUserDefaults::Remove("ZK_PlatformId");
    ZKUserDefaults::Remove("ZK_PfKey");
    // Forgetting the last reported player makes the first login check of this run report the
    // player again.
    ZKUserDefaults::Remove("currentReportOpenId");
    ZKUserDefaults::SetBool("ZKLocalLogReport", false);
    ZKUserDefaults::SetInteger("backgroundTime", 0);
    PushHelper::sharedInstance().alertMessage();
    MigrateGuestKeychain();
}

// Starts the analytics and crash SDKs with keys derived from the app's settings. First use passes
// true and false, which installs CrashReporter and leaves QDL's own exception catching off.
void ZKPlatform::ZKEnableCrashReport(bool crashReport, bool analyticsBCrash) {
    // The callback runs during a crash and may do almost nothing, so the observer's text is
    // fetched on the next line, ahead of time.
    crashMessageCallback = &ExtCrashMessage;
    ZKPrepareCrashMessage();
    auto& info = Platform::AppInfo::GetInstance();
    const std::string peltaAppId = info.GetValue("PeltaAppID");
    // A Pelta app id of 123 gives the key "i123". Without an id the key stays empty instead of
    // being a bare prefix.
    const std::string key = peltaAppId.empty() ? std::string() : "i" + peltaAppId;
    AnalyticsInterface::setAppKey(key);
    AnalyticsInterface::enableAnalytics(ZKUserDefaults::GetText("current_openid").value_or(""), "");
    if (crashReport) {
        CrashReporter::sharedInstance().setAppKey(key);
        CrashReporter::sharedInstance().install("", true);
    } else {
        CrashReporter::sharedInstance().uninstall();
    }
    const std::string channel = info.GetValue("CHANNEL_VISTRO");
    QDLConfig& config = QDLConfig::getInstance();
    config.setAutoExceptionCaught(analyticsBCrash);
    config.setChannel(channel);
    config.setDebugEnable(true);
    const std::string mwAppId = info.GetValue("MWAppID");
    // The Pelta id is preferred: 123 gives "Iqc123". The MW id with its own prefix is used only
    // when there is no Pelta id.
    const std::string qdlKey = !peltaAppId.empty() ? "Iqc" + peltaAppId : "Imw" + mwAppId;
    QDL::startWithAppkey(qdlKey);
    config.setChannel(channel);
    if (!QDL::startWithAppkey(qdlKey, QDL::kVersion)) {
        ZKLOG(" QDL 注册失败");
    }
}

void ZKPlatform::ZKSetLogDisabled(bool disabled) {
    ZKUserDefaults::SetBool("zelkitLogDisenabled", disabled);
}

void ZKPlatform::ZKLogPlatformSDKVersion() {
    ZKLOG(" MW version =%s", MWApi::getApiVersion().c_str());
    ZKLOG(" QDL version =%s", "1.4.2");
    ZKLOG(" Vistro version = %s", AnalyticsInterface::getSDKVersion().c_str());
    ZKLOG(" pelta sdk version =%s", QuenmarOAuth::sdkVersion().c_str());
    ZKLOG(" pelta sdkSubVersion =%s", QuenmarOAuth::sdkSubVersion().c_str());
    ZKLOG(" pelta version =%d", QuenmarOAuth::iphonePeltaVersion());
    ZKLOG(" ZELKIT version =%s", kVersion);
    Platform::Log(Platform::LogLevel::Info, "ZKPlatform", "platform SDK version %s", kVersion);
}

void ZKPlatform::ZKSetObserver(ZKPlatformObserver* observer) {
    // The observer is kept as a plain pointer and not owned, so the game must keep it alive or
    // pass null before destroying it. It is assigned first because ZKPrepareCrashMessage reads it
    // back through GetObserver.
    m_observer = observer;
    if (observer == nullptr) {
        return;
    }
    ZKPrepareCrashMessage();
    ZKInterfaceImpl::createAllInstance();
    LoginRet record;
    const int platform = ZKAuthRecord::LoadLoginRecord(record);
    // A complete wake-up stored by doHandleOpenURL comes first. It is removed once delivered, so a
    // later observer does not receive it again, and the share codes below are not looked at in
    // that case.
    if (auto stored = ZKUserDefaults::GetDictionary("WakeupShareData")) {
        WakeupRet wakeup = ZKCommonMethods::getWakeUpRetFromDict(*stored);
        observer->OnWakeupNotify(wakeup);
        ZKUserDefaults::Remove("WakeupShareData");
        return;
    }
    // The fallback is a bare open id kept under a key of the logged-in messenger. Guests and
    // logged-out players have no such key.
    const char* key = platform == ePlatform_MW      ? "MWShareCode"
                      : platform == ePlatform_Pelta ? "PeltaShareCode"
                                                    : nullptr;
    if (key != nullptr) {
        const std::string code = ZKUserDefaults::GetText(key).value_or("");
        ZKUserDefaults::Remove(key);
        if (!code.empty()) {
            // Only platform and open id are known here, so the other wake-up fields keep their
            // defaults.
            WakeupRet wakeup;
            wakeup.platform = platform;
            wakeup.open_id = code;
            observer->OnWakeupNotify(wakeup);
        }
    }
}

void ZKPlatform::ZKLogin(int32_t platform) {
    ZKInterfaceImpl::createAllInstance();
    ZKUserDefaults::Remove("ZK_PlatformId");
    // Set before doAuth so that code running during the login, such as isGuest, already sees the
    // new platform. It stays set even if the platform has no back-end and nothing is started.
    m_currentPlatform = platform;
    // Lets UploadDeviceInfo report this login even when the same player logs in again.
    ZKUserDefaults::Remove("currentReportOpenId");
    if (ZKInterfaceImpl* backEnd = ZKInterfaceImpl::getLoginInstance(platform)) {
        backEnd->doAuth(m_permission);
    }
}

bool ZKPlatform::ZKLogout() {
    // Already logged out: succeeds without touching the settings or the record file.
    if (m_currentPlatform == ePlatform_None) {
        return true;
    }
    m_currentPlatform = ePlatform_None;
    ZKUserDefaults::SetInteger("currentPlatformType", 0);
    ZKUserDefaults::Remove("currentReportOpenId");
    // Fetches the instance when the task runs instead of capturing this, because the object could
    // have been replaced by then.
    Platform::MainQueue::GetInstance().Post([] { ZKPlatform::GetInstance()->ZKHideScrollNotice(); });
    // The program's own Documents folder, where the SDK keeps its files; never a folder of the user's.
    const std::string path = Platform::AppFolders::GetInstance().GetDocumentsFolder() + "/" + kAuthFileName;
    ::unlink(path.c_str());
    // The result of unlink is not examined, so logging out with no record file present also
    // returns true.
    return true;
}

// The return value is the platform found by the load. CheckLoginRecord runs afterwards on the same
// record, so callers should read the flag from loginRet and not infer it from the platform.
int32_t ZKPlatform::ZKGetLoginRecord(LoginRet& loginRet) {
    const int32_t platform = ZKAuthRecord::LoadLoginRecord(loginRet);
    ZKAuthRecord::CheckLoginRecord(loginRet);
    return platform;
}

// Resumes a stored login. Depending on the record, the observer is answered at once or the work
// passes to OpenApiHttp, in which case this method itself notifies nobody.
void ZKPlatform::ZKLoginWithLocalInfo() {
    LoginRet record;
    const int platform = ZKAuthRecord::LoadLoginRecord(record);
    ZKAuthRecord::CheckLoginRecord(record);
    // Builds a fresh record for the failure, so no open id or tokens of the stored login reach the
    // observer.
    auto fail = [this](int failedPlatform) {
        LoginRet failed;
        failed.flag = eFlag_LocalAuthFailed;
        failed.desc = "授权失败";
        failed.platform = failedPlatform;
        if (m_observer != nullptr) {
            m_observer->OnLoginNotify(failed);
        }
    };
    if (platform == ePlatform_None) {
        fail(ePlatform_None);
    } else if (platform == ePlatform_Guest) {
        // A guest login needs no token request: the stored record goes straight to the observer.
        if (m_observer != nullptr) {
            m_observer->OnLoginNotify(record);
        }
    } else if (record.flag == eFlag_MW_AccessTokenExpired) {
        // Only the access token has expired, so a new one is requested with the refresh token
        // instead of failing the login.
        OpenApiHttp::sharedInstance().updateMWTokenWithRefresh(6015);
    } else if (record.flag == eFlag_MW_RefreshSucc || record.flag == eFlag_Succ) {
        OpenApiHttp::sharedInstance().checkZELKITToken();
    } else {
        // Every remaining flag means the record cannot be resumed; the observer still learns which
        // platform it belonged to.
        fail(platform);
    }
}

// The player's answer to eFlag_NeedSelectAccount. Declining drops the login that parseUrl put
// aside and keeps the current one; accepting switches to it. False means there was no usable login
// to switch to.
bool ZKPlatform::ZKSwitchUser(bool accept) {
    if (!accept) {
        ZKUserDefaults::Remove("kUrlLoginInfo");
        return true;
    }
    const auto stored = ZKUserDefaults::GetDictionary("kUrlLoginInfo");
    if (!stored) {
        return false;
    }
    LoginRet record;
    ZKAuthRecord::LoginRetFromDict(*stored, record);
    // A record that fails here stays in the settings, since it is removed only on refusal or after
    // a successful switch.
    if (record.platform == ePlatform_None || !ZKInterfaceImpl::isRetCorrect(&record)) {
        return false;
    }
    // Also marks the platform as requested, so getLoginInstance() can fall back to it.
    ZKInterfaceImpl* backEnd = ZKInterfaceImpl::getLoginInstance(record.platform);
    if (backEnd == nullptr) {
        return false;
    }
    // Saving comes before the notification, so the back-end has finished its part when the game
    // hears of the login.
    backEnd->saveLoginInfo(&record);
    ZKUserDefaults::Remove("kUrlLoginInfo");
    if (m_observer != nullptr) {
        m_observer->OnLoginNotify(record);
    }
    return true;
}

void ZKPlatform::ZKRefreshMWToken() {
    // Calls refused by the permission check end here without a log line or an observer notice from
    // this method.
    if (!ZKAuthRecord::CheckPermission("ZKRefreshMWToken")) {
        return;
    }
    LoginRet record;
    ZKAuthRecord::LoadLoginRecord(record);
    ZKAuthRecord::CheckLoginRecord(record);
    // Renewal exists only for MW logins; with any other record the call just logs a hint.
    if (record.platform == ePlatform_MW) {
        OpenApiHttp::sharedInstance().sendQueryMWExpiredLoginInfo();
    } else {
        ZKLOG(" 续票接口只支持默洛登录方式,请检查是否登录");
    }
}

bool ZKPlatform::ZKIsPlatformInstalled(int32_t platform) {
    // Registers the app id on every call, whichever platform is asked about, so the MW query below
    // does not depend on an earlier registration.
    MWApi::registerApp(Platform::AppInfo::GetInstance().GetValue("MWAppID"));
    if (platform == ePlatform_MW) {
        return MWApi::isMWAppInstalled();
    }
    if (platform == ePlatform_Pelta) {
        return PeltaApi::isPeltaInstalled();
    }
    // Guest needs no other app and so counts as installed. Unknown platforms do not.
    return platform == ePlatform_Guest;
}

bool ZKPlatform::ZKIsPlatformSupportApi(int32_t platform) {
    if (platform == ePlatform_MW) {
        return MWApi::isMWAppSupportApi();
    }
    if (platform == ePlatform_Pelta) {
        return PeltaApi::isPeltaSupportApi();
    }
    return platform == ePlatform_Guest;
}

int ZKPlatform::ZKGetPeltaAppVersion() {
    return QuenmarOAuth::iphonePeltaVersion();
}

// A stored 0 is treated like a missing value and gives the default. Other values are 64-bit in the
// settings and go through ClampedInteger to fit the int returned.
int ZKPlatform::ZKGetPayTokenValidTime() {
    const int64_t stored = ZKUserDefaults::GetInteger("paytokenExpiredTime", 0);
    return stored == 0 ? kDefaultPayTokenValidTime : Platform::ClampedInteger<int>(stored);
}

std::string ZKPlatform::ZKGetGuestId() {
    return GetGuestIdFromKeychain();
}

void ZKPlatform::ZKResetGuestAccount() {
    ResetGuestAccount();
}

std::string ZKPlatform::ZKGetPf() {
    // A setting that exists wins even if its text is empty; the record is read only when the
    // setting is absent.
    if (auto pf = ZKUserDefaults::GetText("ZK_PF")) {
        return *pf;
    }
    LoginRet record;
    ZKAuthRecord::LoadLoginRecord(record);
    return record.pf;
}

std::string ZKPlatform::ZKGetPfKey() {
    if (auto pfKey = ZKUserDefaults::GetText("ZK_PfKey")) {
        return *pfKey;
    }
    LoginRet record;
    ZKAuthRecord::LoadLoginRecord(record);
    return record.pf_key;
}

std::string ZKPlatform::ZKGetChannelId() {
    const std::string channel = Platform::AppInfo::GetInstance().GetValue("CHANNEL_VISTRO");
    // An unset channel yields a fixed fallback and a log line, so callers always get non-empty
    // text. ZKEnableCrashReport reads the setting directly and does not use this fallback.
    if (channel.empty()) {
        ZKLOG(" 没有在配置项plist填写 CHANNEL_VISTRO 渠道项");
        return "9528";
    }
    return channel;
}

// A channel already held by the instance wins. Otherwise it is the second dash-separated part of
// ZKGetPf's text, provided there are at least three parts: "a-b-c" gives "b", while "a-b" and
// "a--c" give an empty string.
std::string ZKPlatform::ZKGetRegisterChannelId() {
    if (!m_registerChannelId.empty()) {
        return m_registerChannelId;
    }
    const std::string pf = ZKGetPf();
    if (!pf.empty()) {
        ZKLOG(" pfString = %s", pf.c_str());
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        // The piece after the last dash is added before the loop ends, so a text without dashes
        // makes one part and an empty text makes one empty part.
        const std::size_t dash = pf.find('-', start);
        parts.push_back(pf.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) {
            break;
        }
        start = dash + 1;
    }
    return parts.size() >= 3 && !parts[1].empty() ? parts[1] : std::string();
}

// Returns 0 when sent and 1 when not, including when neither a stored record nor a requested
// platform yields a back-end.
int ZKPlatform::ZKFeedback(const char* game, const char* text) {
    ZKInterfaceImpl* backEnd = ZKInterfaceImpl::getLoginInstance();
    return backEnd != nullptr ? backEnd->feedBack(game, text) : 1;
}

int ZKPlatform::ZKFeedback(const char* text) {
    // The null game name becomes empty text in the base feedBack.
    return ZKFeedback(nullptr, text);
}

namespace {

// Keeps null as null, unlike ZKText, so the back-end can see that an argument was left out.
const char* ZKChars(const unsigned char* text) {
    return reinterpret_cast<const char*>(text);
}

// Used only with the MW and Pelta platforms, whose back-ends are created on demand; the callers
// dereference the result unchecked, so a platform without a back-end must not be passed. It also
// records the platform as the requested one.
ZKInterfaceImpl* ZKBackEnd(int platform) {
    return ZKInterfaceImpl::getLoginInstance(platform);
}

} // namespace

bool ZKPlatform::ZKSendAppMessageToMW(int& scene, const unsigned char* title, const unsigned char* desc,
                                      const unsigned char* url, const unsigned char* mediaTagName,
                                      const unsigned char* imgData, const int& imgDataLen,
                                      const unsigned char* messageExt) {
    if (!ZKAuthRecord::CheckPermission("ZKSendToMoorvin")) {
        return false;
    }
    // scene is a reference in the public signature, but the back-end takes it by value, so the
    // caller's variable is unchanged.
    return ZKBackEnd(ePlatform_MW)
        ->sendAppContent(scene, ZKChars(title), ZKChars(desc), ZKChars(url), ZKChars(mediaTagName),
                         ZKChars(imgData), imgDataLen, ZKChars(messageExt));
}

bool ZKPlatform::ZKSendAppMessageToMWFriend(const unsigned char* title, const unsigned char* desc,
                                            const unsigned char* mediaTagName, const unsigned char* imgData,
                                            const int& imgDataLen, const unsigned char* messageExt) {
    // Same back-end call as ZKSendAppMessageToMW, with scene fixed at 0 and no URL.
    return ZKBackEnd(ePlatform_MW)
        ->sendAppContent(0, ZKChars(title), ZKChars(desc), nullptr, ZKChars(mediaTagName), ZKChars(imgData),
                         imgDataLen, ZKChars(messageExt));
}

bool ZKPlatform::ZKSendPhotoToMW(int& scene, const unsigned char* mediaTagName, const unsigned char* imgData,
                                 const int& imgDataLen) {
    // The two nulls select the six-argument sendPhotoContent, the same overload
    // ZKSendPhotoToMWWithExt uses, so both photo calls take one path in the back-end.
    return ZKBackEnd(ePlatform_MW)
        ->sendPhotoContent(scene, ZKChars(mediaTagName), ZKChars(imgData), imgDataLen, nullptr, nullptr);
}

bool ZKPlatform::ZKSendPhotoToMWWithExt(int& scene, const unsigned char* mediaTagName,
                                        const unsigned char* imgData, const int& imgDataLen,
                                        const unsigned char* messageExt, const unsigned char* messageAction) {
    return ZKBackEnd(ePlatform_MW)
        ->sendPhotoContent(scene, ZKChars(mediaTagName), ZKChars(imgData), imgDataLen, ZKChars(messageExt),
                           ZKChars(messageAction));
}

bool ZKPlatform::ZKSendMusicToMW(int& scene, const unsigned char* title, const unsigned char* desc,
                                 const unsigned char* musicUrl, const unsigned char* musicDataUrl,
                                 const unsigned char* mediaTagName, const unsigned char* imgData,
                                 const int& imgDataLen, const unsigned char* messageExt) {
    // The tag moves behind the image data in the back-end's signature. Both are plain char
    // pointers, so swapping them would still compile.
    return ZKBackEnd(ePlatform_MW)
        ->sendAudioContent(scene, ZKChars(title), ZKChars(desc), ZKChars(musicUrl), ZKChars(musicDataUrl),
                           ZKChars(imgData), imgDataLen, ZKChars(mediaTagName), ZKChars(messageExt));
}

bool ZKPlatform::ZKSendAppMessageToPelta(int& scene, const unsigned char* title, const unsigned char* desc,
                                         const unsigned char* url, const unsigned char* imgData,
                                         const int& imgDataLen) {
    // Without a tag or extra text this resolves to the six-argument sendAppContent, not the
    // overload the MW calls use.
    return ZKBackEnd(ePlatform_Pelta)
        ->sendAppContent(scene, ZKChars(title), ZKChars(desc), ZKChars(url), ZKChars(imgData), imgDataLen);
}

bool ZKPlatform::ZKSendPhotoToPelta(int& scene, const unsigned char* imgData, const int& imgDataLen) {
    // Pelta photos have no media tag, so null fills that position.
    return ZKBackEnd(ePlatform_Pelta)->sendPhotoContent(scene, nullptr, ZKChars(imgData), imgDataLen);
}

bool ZKPlatform::ZKSendMusicToPelta(int& scene, const unsigned char* title, const unsigned char* desc,
                                    const unsigned char* musicUrl, const unsigned char* musicDataUrl,
                                    const unsigned char* imgUrl) {
    // The picture is passed as a URL with no length, which selects the overload that takes no
    // image data.
    return ZKBackEnd(ePlatform_Pelta)
        ->sendAudioContent(scene, ZKChars(title), ZKChars(desc), ZKChars(musicUrl), ZKChars(musicDataUrl),
                           ZKChars(imgUrl));
}

void ZKPlatform::ZKBindPeltaGroup(const unsigned char* unionId, const unsigned char* appDisplayName,
                                  const unsigned char* zoneId, const unsigned char* group) {
    if (!ZKAuthRecord::CheckPermission("ZKSendToPelta")) {
        return;
    }
    // The argument order differs from this method's own: group comes first and the display name
    // last. All four are strings, so the compiler would not notice a mix-up. ZKText turns null
    // into empty text, which the string parameters need.
    ZKBackEnd(ePlatform_Pelta)
        ->bindGroup(ZKText(group), ZKText(unionId), ZKText(zoneId), ZKText(appDisplayName));
}

void ZKPlatform::ZKAddPeltaFriend(const unsigned char* openId, const unsigned char* remark,
                                  const unsigned char* description) {
    if (!ZKAuthRecord::CheckPermission("ZKSendToPelta")) {
        return;
    }
    // The public call has no sub id, so the back-end receives an empty one.
    ZKBackEnd(ePlatform_Pelta)->addFriend(ZKText(openId), ZKText(remark), ZKText(description), "");
}

bool ZKPlatform::ZKSendToPeltaGameFriend(int act, const unsigned char* friendOpenId,
                                         const unsigned char* title, const unsigned char* summary,
                                         const unsigned char* targetUrl, const unsigned char* imageUrl,
                                         const unsigned char* previewText, const unsigned char* gameTag,
                                         const unsigned char* extInfo) {
    // Only null is refused; an empty string in a required field passes. previewText, gameTag and
    // extInfo may be null and are then sent as absent.
    if (!friendOpenId || !title || !summary || !targetUrl || !imageUrl) {
        ZKLOG(" ZKSendToPeltaGameFriend参数不能为空");
        return false;
    }
    // The image URL goes before the target URL here, the reverse of this method's parameters, and
    // the single friend is wrapped in a list.
    return OpenApiHttp::sharedInstance().sendShareToPeltaQuery(
        ZKText(title), ZKText(summary), ZKText(imageUrl), ZKText(targetUrl), {ZKText(friendOpenId)},
        ZKOptText(previewText), ZKOptText(gameTag), static_cast<int64_t>(act), ZKOptText(extInfo));
}

bool ZKPlatform::ZKSendToPeltaGameFriend(int act, const unsigned char* friendOpenId,
                                         const unsigned char* title, const unsigned char* summary,
                                         const unsigned char* targetUrl, const unsigned char* imageUrl,
                                         const unsigned char* previewText, const unsigned char* gameTag) {
    // The shorter form equals the full one with extInfo absent, so the null checks stay in one
    // place.
    return ZKSendToPeltaGameFriend(act, friendOpenId, title, summary, targetUrl, imageUrl, previewText,
                                   gameTag, nullptr);
}

bool ZKPlatform::ZKSendToMWGameFriend(const unsigned char* friendOpenId, const unsigned char* title,
                                      const unsigned char* description, const unsigned char* mediaId,
                                      const unsigned char* messageExt, const unsigned char* mediaTagName,
                                      const unsigned char* extInfo) {
    // mediaId is required here, while the message extension, tag and extInfo may be null.
    if (!friendOpenId || !title || !description || !mediaId) {
        ZKLOG(" ZKSendToMWGameFriend参数不能为空");
        return false;
    }
    return OpenApiHttp::sharedInstance().sendShareToMWQuery(
        ZKText(title), ZKText(description), ZKOptText(mediaTagName), ZKText(friendOpenId), ZKText(mediaId),
        ZKOptText(messageExt), ZKOptText(extInfo));
}

bool ZKPlatform::ZKSendToMWGameFriend(const unsigned char* friendOpenId, const unsigned char* title,
                                      const unsigned char* description, const unsigned char* mediaId,
                                      const unsigned char* messageExt, const unsigned char* mediaTagName) {
    return ZKSendToMWGameFriend(friendOpenId, title, description, mediaId, messageExt, mediaTagName, nullptr);
}

// Sends a game-centre message whose optional typeInfo and button are turned into JSON first. Both
// objects are only used during the call and are not deleted here.
bool ZKPlatform::ZKSendMessageToMoorloGameCenter(const unsigned char* friendOpenId,
                                                 const unsigned char* title, const unsigned char* content,
                                                 MWMessageTypeInfo* typeInfo, MWMessageButton* button,
                                                 const unsigned char* extInfo) {
    if (!friendOpenId || !title || !content) {
        ZKLOG(" ZKSendMessageToMWGameCenter参数不能为空");
        return false;
    }
    // Plain text is the default type. parserToJsonString receives this variable and may change it,
    // so it must run before the type string is looked up below.
    eMWMessageType messageType = eMWMessageType_Text;
    std::optional<std::string> typeJson;
    if (typeInfo != nullptr) {
        std::string json = typeInfo->parserToJsonString(messageType);
        // Empty JSON is treated like a missing object: the field stays absent instead of being
        // sent as empty text.
        if (!json.empty()) {
            typeJson = std::move(json);
        }
    }
    std::optional<std::string> actionJson;
    if (button != nullptr) {
        std::string json = button->parserToJsonString();
        if (!json.empty()) {
            actionJson = std::move(json);
        }
    }
    // A type with no known string is sent as empty text.
    const std::string typeString =
        ZKCommonMethods::getTypeStringWith(static_cast<int>(messageType)).value_or("");
    return OpenApiHttp::sharedInstance().SendMessageToMWGameCenter(ZKText(friendOpenId), ZKText(title),
                                                                   ZKText(content), typeString, typeJson,
                                                                   actionJson, ZKOptText(extInfo));
}

bool ZKPlatform::ZKQueryPeltaMyInfo() {
    return OpenApiHttp::sharedInstance().sendRelationPeltaProfileQuery();
}

bool ZKPlatform::ZKQueryPeltaFriendsInfo() {
    return OpenApiHttp::sharedInstance().sendRelationPeltaFriendsQuery();
}

bool ZKPlatform::ZKQueryMWMyInfo() {
    return OpenApiHttp::sharedInstance().sendRelationMWProfileQuery();
}

bool ZKPlatform::ZKQueryMWFriendsInfo() {
    return OpenApiHttp::sharedInstance().sendRelationMWFriendsQuery();
}

void ZKPlatform::ZKGetNearbyPersons() {
    LocationManager::sharedInstance().getNearbyPersons();
}

bool ZKPlatform::ZKSetLocation() {
    LocationManager::sharedInstance().setLocation();
    // Returned once the request has been handed to LocationManager; it does not tell whether a
    // location was obtained.
    return true;
}

bool ZKPlatform::ZKClearLocation() {
    return OpenApiHttp::sharedInstance().clearLocationInfo();
}

namespace {

// The stored valid notices of the current player for a type and scene; empty while notices are off.
std::vector<PushMessageDataModel> ZKCurrentNotices(eMSG_NOTICETYPE type, const unsigned char* scene) {
    if (!ZKCommonMethods::getNoticedFromInfo()) {
        return {};
    }
    LoginRet record;
    ZKAuthRecord::LoadLoginRecord(record);
    ZKAuthRecord::CheckLoginRecord(record);
    ZKLOG(" openidString == %s", record.open_id.c_str());
    // A null scene stays absent, which the notice query can tell apart from a scene with empty
    // text.
    std::optional<std::string> sceneText;
    if (scene != nullptr) {
        sceneText = ZKText(scene);
    }
    auto notices =
        PushHelper::sharedInstance().getMSGDataModelArrayWithOpenId(record.open_id, type, sceneText);
    ZKLOG(" query AnnouncementManager msgArray ==%zu", notices.size());
    return notices;
}

} // namespace

void ZKPlatform::ZKShowNotice(eMSG_NOTICETYPE type, const unsigned char* scene) {
    std::vector<PushMessageDataModel> notices = ZKCurrentNotices(type, scene);
    // The query has already run on the caller's thread. Only the display is posted, and the list
    // is moved into the task because the local vector is gone when it runs.
    Platform::MainQueue::GetInstance().Post([notices = std::move(notices)] {
        AnnouncementManager::sharedInstance().showAlertWithModelList(notices);
    });
}

// Uses the same query as ZKShowNotice but returns the notices for the game to draw itself; nothing
// is displayed.
std::vector<NoticeInfo> ZKPlatform::ZKGetNoticeData(eMSG_NOTICETYPE type, const unsigned char* scene) {
    std::vector<NoticeInfo> infos;
    for (const PushMessageDataModel& notice : ZKCurrentNotices(type, scene)) {
        infos.push_back(notice.toNoticeInfo());
    }
    return infos;
}

void ZKPlatform::ZKHideScrollNotice() {
    // Posted like the display itself, so a hide requested after a show from the same thread runs
    // after it in the queue.
    Platform::MainQueue::GetInstance().Post([] { AnnouncementManager::sharedInstance().hideAlert(1); });
}

void ZKPlatform::ZKOpenUrl(const unsigned char* url) {
    if (url == nullptr) {
        return;
    }
    LoginRet record;
    ZKGetLoginRecord(record);
    std::shared_ptr<ZKGameWebViewController> controller =
        ZKGameWebViewController::initWithHome(ZKText(url), m_observer, record.open_id);
    // The task holds a shared pointer, which keeps the controller alive until show has been called
    // even though this method has already returned.
    Platform::MainQueue::GetInstance().Post([controller] { controller->show(); });
}

bool ZKPlatform::ZKOpenEvcoCenter(const unsigned char* params) {
    const std::string query = ZKText(params);
    // The limit counts bytes, not characters: 256 are accepted and 257 refused before any page is
    // created.
    if (query.size() > 256) {
        return false;
    }
    LoginRet record;
    ZKGetLoginRecord(record);
    std::string url = OpenApiCommon::getEVCOServerUrlFromInfo();
    if (!query.empty()) {
        // Joins the parameters to a base that may already have a query: "b=2" is added as "&b=2"
        // after "?a=1", or as "?b=2" when the base has no question mark. Null or empty params
        // leave the base as it is.
        url += (url.find('?') != std::string::npos ? "&" : "?") + query;
    }
    std::shared_ptr<ZKGameWebViewController> controller =
        ZKGameWebViewController::initWithHome(url, m_observer, record.open_id);
    Platform::MainQueue::GetInstance().Post([controller] { controller->show(); });
    return true;
}

// Shows the pause ad from the local database, and does nothing if ads are not due or none is
// stored.
void ZKPlatform::ZKShowPauseAd() {
    if (!ZKCommonMethods::shouldUpdateAdOrNot()) {
        return;
    }
    std::vector<AdvertisementInfo> ads = AdvertisementDBHelper::getPauseAdInfo();
    if (ads.empty()) {
        return;
    }
    AdvertisementAlertView::Make({0, 0, 300, 300}, ads, 1)->show();
}

void ZKPlatform::ZKCloseAd() {
    // Null when no alert is open, so closing without an ad on screen has no effect.
    if (KXAlertView* alert = KXAlertView::getPopedView()) {
        alert->dismiss();
    }
}

// Sends one event to both analytics SDKs. realTime chooses only between the two AnalyticsInterface
// calls; QDL is called the same way in both cases. A null name sends nothing.
void ZKPlatform::ZKReportEvent(const char* name, std::vector<KVPair>& params, bool realTime) {
    if (name == nullptr) {
        return;
    }
    std::map<std::string, std::string> dictionary;
    for (const KVPair& pair : params) {
        // Pairs with an empty key or value are dropped, and for a repeated key the last value
        // remains.
        if (!pair.key.empty() && !pair.value.empty()) {
            dictionary[pair.key] = pair.value;
        }
    }
    if (realTime) {
        AnalyticsInterface::onDirectUserAction(name, true, 0, 0, dictionary);
    } else {
        AnalyticsInterface::onUserAction(name, true, 0, 0, dictionary);
    }
    LoginRet record;
    const int platform = ZKAuthRecord::LoadLoginRecord(record);
    const char* loginType = platform == ePlatform_MW      ? "Moorvin"
                            : platform == ePlatform_Pelta ? "Pelta"
                            : platform == ePlatform_Guest ? "Guest"
                                                          : "None";
    // Added after the AnalyticsInterface call, so only QDL receives it. It overwrites a
    // "loginType" the caller may have passed.
    dictionary["loginType"] = loginType;
    QDL::trackCustomKeyValueEvent(name, dictionary);
}

void ZKPlatform::ZKReportEventBody(const char* name, const char* body, bool realTime) {
    if (body == nullptr) {
        return;
    }
    // An empty body is not refused like null: ZKReportEvent drops the empty pair and the event
    // goes out without parameters.
    std::vector<KVPair> params{{"evtBody", body}};
    ZKReportEvent(name, params, realTime);
}

// Fetches the observer's crash text while the app is healthy and attaches it for a later crash
// report. It runs when crash reporting is enabled and again when an observer is set, because the
// first run may find no observer.
void ZKPlatform::ZKPrepareCrashMessage() {
    ZKPlatformObserver* observer = GetObserver();
    if (observer == nullptr) {
        return;
    }
    const std::string text = observer->OnCrashExtMessageNotify();
    // Empty text leaves whatever was attached before in place.
    if (!text.empty()) {
        ZKLOG(" reportString = %s", text.c_str());
        CrashReporter::sharedInstance().setAttachLog(text);
    }
}

int ExtCrashMessage() {
    // Runs in the signal handler: the observer's text went to the crash SDK before the crash
    // (ZKPrepareCrashMessage); nothing here may allocate, lock or format.
    return 1;
}
