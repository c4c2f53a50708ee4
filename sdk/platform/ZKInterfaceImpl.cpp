/*
 * Keeps one login back-end per platform and supplies the default behaviour they share. A URL goes
 * through doHandleOpenURL, which lets parseUrl decide what its login data means, then passes the
 * wake-up to the observer or stores it until one is set. The stored login record, read through
 * ZKAuthRecord, decides which back-end is current, with the last requested platform as the
 * fallback. Pending wake-ups and URL logins sit in ZKUserDefaults, where ZKPlatform collects them
 * later. The send calls here only enforce the guest rule and transmit nothing.
 */
#include "sdk/platform/ZKInterfaceImpl.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WallClock.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/analytics_b/QDL.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/platform/AdvertisementHelper.h"
#include "sdk/platform/AnaDevicesUtil.h"
#include "sdk/platform/GuestCredentials.h"
#include "sdk/platform/GuestInterface.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/MWInterface.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/PeltaInterface.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKPlatformObserver.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace {

// Owns the back-ends. requested holds the platform last passed to getLoginInstance(int), with 0
// meaning none since start or reset.
struct LoginBackEnds {
    std::unique_ptr<MWInterface> mw;
    std::unique_ptr<PeltaInterface> pelta;
    std::unique_ptr<GuestInterface> guest;
    int requested = 0;
};

// A function-local static, so the holder is built on first use whatever the order in which other
// globals are initialised.
LoginBackEnds& BackEnds() {
    static LoginBackEnds backEnds;
    return backEnds;
}

// A plain lookup that creates nothing: before createAllInstance has run it returns null even for a
// known platform. The pointer is borrowed and dies with ResetInstance.
ZKInterfaceImpl* BackEndOf(int platform) {
    LoginBackEnds& all = BackEnds();
    switch (platform) {
    case ePlatform_MW:
        return all.mw.get();
    case ePlatform_Pelta:
        return all.pelta.get();
    case ePlatform_Guest:
        return all.guest.get();
    default:
        return nullptr;
    }
}

std::string LoginTypeOf(int platform) {
    return platform == ePlatform_MW      ? "Moorvin"
           : platform == ePlatform_Pelta ? "Pelta"
           : platform == ePlatform_Guest ? "Guest"
                                         : "None";
}

// Flattens a JSON object into the text map the analytics calls take. Strings are copied as they
// are, because dump() would put quotes around them; other values become their JSON text, so 3
// turns into "3" and true into "true". Anything but an object gives an empty map.
std::map<std::string, std::string> TextParams(const nlohmann::json& params) {
    std::map<std::string, std::string> out;
    if (!params.is_object()) {
        return out;
    }
    for (auto it = params.begin(); it != params.end(); ++it) {
        out[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    }
    return out;
}

} // namespace

ZKInterfaceImpl::~ZKInterfaceImpl() = default;

// Each pointer is tested on its own, so repeated calls replace nothing and back-end pointers
// handed out earlier stay valid.
void ZKInterfaceImpl::createAllInstance() {
    LoginBackEnds& all = BackEnds();
    if (!all.mw) {
        all.mw.reset(new MWInterface());
    }
    if (!all.pelta) {
        all.pelta.reset(new PeltaInterface());
    }
    if (!all.guest) {
        all.guest.reset(new GuestInterface());
    }
}

ZKInterfaceImpl* ZKInterfaceImpl::getLoginInstance(int platform) {
    createAllInstance();
    // Set before the lookup, so a platform without a back-end is remembered too, although the
    // caller gets null.
    BackEnds().requested = platform;
    ZKLOG(" g_instanceCreated:, platformID: %d", platform);
    return BackEndOf(platform);
}

ZKInterfaceImpl* ZKInterfaceImpl::BackEnd(int platform) {
    createAllInstance();
    return BackEndOf(platform);
}

ZKInterfaceImpl* ZKInterfaceImpl::getLoginInstance() {
    createAllInstance();
    LoginRet record;
    int platform = ZKAuthRecord::LoadLoginRecord(record);
    const int requested = BackEnds().requested;
    ZKLOG(" g_instanceCreated recordPlatform: %d, platformID: %d", platform, requested);
    // The stored record wins. With a Pelta record and guest last requested, the Pelta back-end is
    // returned; the guest one comes back only when loading the record yields 0. With neither, the
    // result is null.
    if (platform == 0 && requested != 0) {
        platform = requested;
    }
    return BackEndOf(platform);
}

std::string ZKInterfaceImpl::GetMessengerAppIdentifier(int platform) {
    auto& info = Platform::AppInfo::GetInstance();
    if (platform == ePlatform_Pelta) {
        return info.GetValue(kPeltaAppIdentifierKey, kDefaultPeltaAppIdentifier);
    }
    if (platform == ePlatform_MW) {
        return info.GetValue(kMWAppIdentifierKey, kDefaultMWAppIdentifier);
    }
    return "";
}

int ZKInterfaceImpl::GetRequestedPlatform() {
    return BackEnds().requested;
}

// Destroys the back-ends, so pointers obtained before this call must not be used again.
void ZKInterfaceImpl::ResetInstance() {
    BackEnds().mw.reset();
    BackEnds().pelta.reset();
    BackEnds().guest.reset();
    BackEnds().requested = 0;
}

// Not a pure check: a record without an open id also gets its flag set to eFlag_Error, which
// parseUrl then stores with the URL login. Null counts as incorrect, and all else is decided by
// ZKAuthRecord.
bool ZKInterfaceImpl::isRetCorrect(LoginRet* record) {
    if (record == nullptr) {
        return false;
    }
    if (record->open_id.empty()) {
        record->flag = eFlag_Error;
        return false;
    }
    return ZKAuthRecord::IsLoginRecordValid(*record);
}

void ZKInterfaceImpl::generateLoginInfoByUrl(LoginRet* /*record*/, const std::string& /*url*/) {}

void ZKInterfaceImpl::UploadDeviceInfo(const std::string& openId) {
    // The notice thread checks the login too: the analytics and crash writers' user ids and the
    // once-per-player check below belong to the main thread, so its calls are handed there.
    Platform::MainQueue& main = Platform::MainQueue::GetInstance();
    if (!main.IsMainThread()) {
        // The open id is captured by copy, since the caller's string may be gone by the time the
        // queue runs this.
        main.Post([openId] { UploadDeviceInfo(openId); });
        return;
    }
    // The last reported id is kept in the settings. ZKPlatform removes it on first use, login and
    // logout, so the same player is reported again after any of these.
    if (openId.empty() || ZKUserDefaults::GetText("currentReportOpenId").value_or("") == openId) {
        return;
    }
    AnalyticsInterface::setUserId(openId);
    CrashReporter::sharedInstance().setUserId(openId);
    ZKUserDefaults::SetText("currentReportOpenId", openId);
    doUploadDeviceInfo(openId);
}

// Sends one login event to both analytics SDKs. The login type comes from the stored record and
// not from the open id passed in, so without a record it is "None".
void ZKInterfaceImpl::doUploadDeviceInfo(const std::string& openId) {
    nlohmann::json params = AnaDevicesUtil::createAppLaunchEventParam(openId);
    LoginRet record;
    params["loginType"] = LoginTypeOf(ZKAuthRecord::LoadLoginRecord(record));
    params["zelkitVersion"] = ZKPlatform::kVersion;
    ZKLOG(" %s%s", openId.c_str(), ZELKITLogger::Describe(params).c_str());
    const auto text = TextParams(params);
    AnalyticsInterface::onDirectUserAction("zkLogin", true, 0, 0, text);
    AnalyticsInterface::onLogin(true, 0, 0, text);
    QDL::reportPelta(openId);
    QDL::trackCustomKeyValueEvent("zkLogin", text);
}

void ZKInterfaceImpl::doAuth(uint32_t /*permission*/) {}

bool ZKInterfaceImpl::doHandleOpenURL(const std::string& url) {
    // Runs before the wake-up is built because its flag tells the observer whether the URL logged
    // in, refreshed or conflicts with the current account.
    const int flag = parseUrl(url);
    const nlohmann::json query = ZKCommonMethods::getKeyValueDictinonaryFromUrlString(url);
    std::string openId =
        KFExtension::stringValueForKey(query, "user_openid", "", KFExtension::kStringAsStored);
    // user_openid takes precedence over openid. If both are missing, the wake-up is neither
    // delivered nor stored, yet the URL still counts as handled.
    if (openId.empty()) {
        openId = KFExtension::stringValueForKey(query, "openid", "", KFExtension::kStringAsStored);
    }
    WakeupRet wakeup;
    wakeup.flag = flag;
    wakeup.platform = PlatformFromUrlScheme(url);
    wakeup.open_id = openId;
    wakeup.extInfo = ZKCommonMethods::getVectorFromDict(query);
    ZKPlatformObserver* observer = ZKPlatform::GetInstance()->GetObserver();
    if (observer != nullptr && !openId.empty()) {
        observer->OnWakeupNotify(wakeup);
    } else if (!openId.empty()) {
        // No observer yet: the wake-up is kept in the settings, and ZKPlatform::ZKSetObserver
        // delivers it when one is registered.
        ZKUserDefaults::SetText("PeltaShareCode", openId);
        const nlohmann::json dict = ZKCommonMethods::getDictFromWakeUpRet(&wakeup);
        if (dict.is_object()) {
            ZKUserDefaults::SetDictionary("WakeupShareData", dict);
        }
    }
    return true;
}

// Compares the login carried by the URL with the stored one and returns the flag for the wake-up.
// For example, with A stored and valid, a URL for A refreshes its tokens, while a URL for B gives
// eFlag_NeedSelectAccount and leaves A in place.
int ZKInterfaceImpl::parseUrl(const std::string& url) {
    LoginRet fromUrl = getLoginInfoByUrl(url);
    // Platform 0 means the URL carries no login this code knows, so it is an ordinary wake-up.
    if (fromUrl.platform == 0) {
        return eFlag_Succ;
    }
    // A login is taken only from the messenger's own app: any other app could forge the URL.
    if (Platform::AppUrl::GetInstance().GetSourceApplication() !=
        GetMessengerAppIdentifier(fromUrl.platform)) {
        ZKLOG(" url login from another app ignored");
        return eFlag_Succ;
    }
    LoginRet stored;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(stored);
    int flag = eFlag_Succ;
    // Nobody is logged in, so a valid URL login is adopted at once without asking the player.
    if (stored.open_id.empty()) {
        if (isRetCorrect(&fromUrl)) {
            saveLoginInfo(&fromUrl);
            flag = eFlag_UrlLoginSucc;
        } else {
            flag = eFlag_UrlLoginFail;
        }
    } else if (stored.open_id == fromUrl.open_id) {
        // Same account: the new tokens are merged into the stored record, which is what gets
        // saved, so fields the URL lacks survive. An invalid URL login changes nothing and the
        // flag stays eFlag_Succ.
        if (isRetCorrect(&fromUrl)) {
            updateLogin(&stored, &fromUrl);
            saveLoginInfo(&stored);
            flag = eFlag_AccountRefresh;
        }
    } else if (ZKAuthRecord::IsLoginRecordValid(stored)) {
        // Another account while the stored login still holds: a choice is needed only if the URL
        // names an account at all.
        flag = fromUrl.open_id.empty() ? eFlag_Succ : eFlag_NeedSelectAccount;
    } else {
        // The stored login no longer holds, so the URL login must itself be valid before the
        // player is offered it.
        flag = isRetCorrect(&fromUrl) ? eFlag_NeedSelectAccount : eFlag_UrlLoginFail;
    }
    // Kept for ZKPlatform::ZKSwitchUser, which reads it back once the player has answered the
    // account choice.
    ZKUserDefaults::SetDictionary("kUrlLoginInfo", ZKAuthRecord::LoginRetToDict(fromUrl));
    return flag;
}

LoginRet ZKInterfaceImpl::getLoginInfoByUrl(const std::string& url) {
    LoginRet record;
    if (url.empty()) {
        return record;
    }
    record.platform = PlatformFromUrlScheme(url);
    record.flag = eFlag_Succ;
    if (record.platform == ePlatform_MW) {
        MWInterface::generateLoginInfoByUrl(&record, url);
    } else if (record.platform == ePlatform_Pelta) {
        PeltaInterface::generateLoginInfoByUrl(&record, url);
    }
    const nlohmann::json query = ZKCommonMethods::getKeyValueDictinonaryFromUrlString(url);
    const std::string atoken =
        KFExtension::stringValueForKey(query, "atoken", "", KFExtension::kStringAsStored);
    // Only with an atoken does the query's openid replace the one set by the back-end. If atoken
    // is present but openid is not, the open id ends up empty.
    if (!atoken.empty()) {
        record.open_id = KFExtension::stringValueForKey(query, "openid", "", KFExtension::kStringAsStored);
    }
    return record;
}

// Merges a newer login of the same account into the stored record; null or differing open ids
// leave it untouched. If a URL brings only a Pelta access token, the stored pay token keeps its
// value and expiration. Token types the stored record lacks are not added.
void ZKInterfaceImpl::updateLogin(LoginRet* stored, LoginRet* fromUrl) {
    if (stored == nullptr || fromUrl == nullptr || stored->open_id != fromUrl->open_id) {
        return;
    }
    TokenRet access;
    TokenRet pay;
    TokenRet refresh;
    for (const TokenRet& token : fromUrl->token) {
        // Both messengers' access tokens share one slot. If a kind occurs twice, the later token
        // wins.
        if (token.type == eToken_PeltaAccess || token.type == eToken_MWAccess) {
            access = token;
        } else if (token.type == eToken_PeltaPay) {
            pay = token;
        } else if (token.type == eToken_MWRefresh) {
            refresh = token;
        }
    }
    for (TokenRet& token : stored->token) {
        const TokenRet* source = (token.type == eToken_PeltaAccess || token.type == eToken_MWAccess) ? &access
                                 : token.type == eToken_PeltaPay                                     ? &pay
                                 : token.type == eToken_MWRefresh ? &refresh
                                                                  : nullptr;
        if (source != nullptr && !source->value.empty()) {
            token.value = source->value;
            token.expiration = source->expiration;
        }
    }
    // The two values are replaced together or not at all, so the record never mixes an old one
    // with a new one.
    if (!fromUrl->pf.empty() && !fromUrl->pf_key.empty()) {
        stored->pf = fromUrl->pf;
        stored->pf_key = fromUrl->pf_key;
    }
}

// The base version writes no record: it passes the open id, empty for null, to the advertisement
// helper and then announces the login to notification listeners.
void ZKInterfaceImpl::saveLoginInfo(LoginRet* record) {
    AdvertisementHelper::sharedInstance().getAdvertiseData(record != nullptr ? record->open_id : "");
    Platform::NotificationCenter::GetDefault().Post("kZelkitLoginSuccessed");
}

// Asks ZKPlatform's current platform, not the stored record, so the answer changes as soon as
// ZKLogin or ZKLogout sets it.
bool ZKInterfaceImpl::isGuest() const {
    return ZKPlatform::GetInstance()->GetCurrentPlatform() == ePlatform_Guest;
}

bool ZKInterfaceImpl::handleShareWhenGuest() {
    if (!isGuest()) {
        return true;
    }
    ShareRet share;
    share.platform = ePlatform_Guest;
    share.flag = eFlag_NotInGuestMode;
    share.desc = "在Guest模式下不可用";
    if (ZKPlatformObserver* observer = ZKPlatform::GetInstance()->GetObserver()) {
        observer->OnShareNotify(share);
    }
    return false;
}

// This and the base send calls below ignore their arguments. They return true without sending, or
// false after the guest refusal has gone to the observer.
bool ZKInterfaceImpl::sendAppContent(int, const char*, const char*, const char*, const char*, int) {
    return handleShareWhenGuest();
}

bool ZKInterfaceImpl::sendAppContent(int, const char*, const char*, const char*, const char*, const char*,
                                     int, const char*) {
    return handleShareWhenGuest();
}

bool ZKInterfaceImpl::sendShareUrlContent(int, const char*, const char*, const char*, const char*,
                                          const char*, int, const char*) {
    return handleShareWhenGuest();
}

bool ZKInterfaceImpl::sendPhotoContent(int, const char*, const char*, int) {
    return handleShareWhenGuest();
}

bool ZKInterfaceImpl::sendPhotoContent(int, const char*, const char*, int, const char*, const char*) {
    return handleShareWhenGuest();
}

bool ZKInterfaceImpl::sendAudioContent(int, const char*, const char*, const char*, const char*, const char*) {
    return handleShareWhenGuest();
}

bool ZKInterfaceImpl::sendAudioContent(int, const char*, const char*, const char*, const char*, const char*,
                                       int) {
    return handleShareWhenGuest();
}

bool ZKInterfaceImpl::sendAudioContent(int, const char*, const char*, const char*, const char*, const char*,
                                       int, const char*, const char*) {
    return handleShareWhenGuest();
}

void ZKInterfaceImpl::bindGroup(const std::string&, const std::string&, const std::string&,
                                const std::string&) {}

void ZKInterfaceImpl::addFriend(const std::string&, const std::string&, const std::string&,
                                const std::string&) {}

bool ZKInterfaceImpl::joinGroup(const std::string&) {
    return true;
}

int ZKInterfaceImpl::feedBack(const char* game, const char* text) {
    return OpenApiHttp::sharedInstance().sendFeedBack(game != nullptr ? game : "", text) ? 0 : 1;
}

void ZKInterfaceImpl::setToken(const char* /*ignored*/, int type, const char* value, int expiration) {
    // These two types cannot be set from outside, whatever platform is logged in.
    if (type == eToken_MWAccess || type == eToken_MWCode) {
        return;
    }
    LoginRet record;
    const int platform = ZKAuthRecord::LoadLoginRecord(record);
    // A token must fit the logged-in messenger: eToken_MWRefresh on a Pelta record is dropped, as
    // is a Pelta pay token on an MW record. Without a record there is nothing to change.
    if (platform == 0 ||
        (platform == ePlatform_Pelta && type != eToken_PeltaAccess && type != eToken_PeltaPay) ||
        (platform == ePlatform_MW && type != eToken_MWRefresh)) {
        return;
    }
    const std::string text = value != nullptr ? value : "";
    bool found = false;
    for (TokenRet& token : record.token) {
        if (token.type == type) {
            token.value = text;
            token.expiration = expiration;
            found = true;
            break;
        }
    }
    // A type the record does not hold yet is appended, otherwise its first match was overwritten
    // above. A null value is stored as empty text.
    if (!found) {
        record.token.push_back({type, text, expiration});
    }
    ZKAuthRecord::SaveLoginRecord(record);
}

void ZKInterfaceImpl::setOpenID(const char* openId) {
    if (openId == nullptr) {
        return;
    }
    LoginRet record;
    // Changes an existing record only; it never creates one, so an open id set before login is
    // dropped.
    if (ZKAuthRecord::LoadLoginRecord(record) != 0) {
        record.open_id = openId;
        ZKAuthRecord::SaveLoginRecord(record);
    }
}
