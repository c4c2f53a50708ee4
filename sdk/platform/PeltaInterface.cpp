/*
 * Turns messenger A's authorisation results into login records and sends shares, friend and group
 * requests through its message API. A successful authorisation becomes a LoginRet that
 * saveLoginInfo stores, copies into the OAuth object and reports to the server and push helper; a
 * failed one goes straight to the platform's observer. Shares first pass the base class's check,
 * then put the stored open id into the OAuth object, build a message object and send it. The
 * immediate answer goes through handleSendResult and a later reply through onResp, and both end in
 * the observer's OnShareNotify.
 */
#include "sdk/platform/PeltaInterface.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/ClampedInteger.h"
#include "platform/foundation/WallClock.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKPlatformObserver.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

int64_t PeltaNow() {
    return static_cast<int64_t>(Platform::WallClock::Now());
}

// The pay token expires after the lifetime the server last gave, which may be any 64-bit number.
int64_t PeltaPayTokenExpiry(int64_t now) {
    // The sum is made in double because adding two 64-bit integers could overflow, which is
    // undefined for signed types. With now at 1000 and a lifetime at the 64-bit maximum, the
    // double sum is about 9.22e18 and ClampedInteger brings it into range. Without a stored
    // lifetime the 0 makes the token expire at once.
    const int64_t lifetime = ZKUserDefaults::GetInteger("paytokenExpiredTime", 0);
    return Platform::ClampedInteger<int64_t>(static_cast<double>(now) + static_cast<double>(lifetime));
}

// Building a std::string from a null pointer is undefined, so the optional C strings of the share
// calls pass through here and null becomes empty text.
std::string PeltaText(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

void NotifyPeltaShare(int flag) {
    ShareRet share;
    share.platform = ePlatform_Pelta;
    share.flag = flag;
    // Without a registered observer the outcome is dropped; nothing is kept for one that registers
    // later.
    if (ZKPlatformObserver* observer = ZKPlatform::GetInstance()->GetObserver()) {
        observer->OnShareNotify(share);
    }
}

void NotifyPeltaLogin(LoginRet& record) {
    if (ZKPlatformObserver* observer = ZKPlatform::GetInstance()->GetObserver()) {
        observer->OnLoginNotify(record);
    }
}

} // namespace

PeltaInterface::PeltaInterface() {
    // Has to be read before doInit, which hands the app id to the OAuth object.
    m_appID = Platform::AppInfo::GetInstance().GetValue("PeltaAppID");
    doInit();
}

PeltaInterface::~PeltaInterface() = default;

void PeltaInterface::doInit() {
    m_oauth = std::make_unique<QuenmarOAuth>(m_appID, this);
}

// The table's order is the bit order, so moving or inserting a name changes what existing masks
// ask for. A mask with none of the table's bits set gives an empty list.
std::vector<std::string> PeltaInterface::PermissionsOf(uint32_t permission) {
    // Compared as a whole value: 0xfffffe also has all 23 table bits set, yet it gives the 23
    // names one by one instead of "all".
    if (permission == 0xffffff) {
        return {"all"};
    }
    static const char* const kPermissionNames[] = {"get_user_info",
                                                   "get_simple_userinfo",
                                                   "add_album",
                                                   "add_idol",
                                                   "add_one_blog",
                                                   "add_pic_t",
                                                   "add_share",
                                                   "add_topic",
                                                   "check_page_fans",
                                                   "del_idol",
                                                   "del_t",
                                                   "get_fanslist",
                                                   "get_idollist",
                                                   "get_info",
                                                   "get_other_info",
                                                   "get_repost_list",
                                                   "list_album",
                                                   "upload_pic",
                                                   "get_vip_info",
                                                   "get_vip_rich_info",
                                                   "get_intimate_friends_chirpa",
                                                   "match_nick_tips_chirpa",
                                                   "get_app_friends"};
    std::vector<std::string> names;
    for (int i = 0; i < 23; ++i) {
        // The table starts at bit 1, so bit 0 names nothing. A mask of 0x6 gives get_user_info and
        // get_simple_userinfo, and the last entry, i = 22, answers to 0x800000.
        if (permission & (0x2u << i)) {
            names.push_back(kPermissionNames[i]);
        }
    }
    return names;
}

void PeltaInterface::doAuth(uint32_t permission) {
    m_oauth->authorize(PermissionsOf(permission), false);
}

bool PeltaInterface::doHandleOpenURL(const std::string& url) {
    // The base class sees the URL too, but its answer does not decide the result: that comes from
    // the message API, asked first, or else from the OAuth handler.
    ZKInterfaceImpl::doHandleOpenURL(url);
    if (PeltaApiInterface::handleOpenURL(url, this)) {
        return true;
    }
    return QuenmarOAuth::HandleOpenURL(url);
}

// The access token alone decides whether this counts as a login; a missing or empty pay token just
// leaves that entry out of the record. Both expiry times are worked out from the same reading of
// the clock.
void PeltaInterface::quenmarDidLogin() {
    ZKPlatform::GetInstance()->SetCurrentPlatform(ePlatform_Pelta);
    LoginRet record;
    record.platform = ePlatform_Pelta;
    const int64_t now = PeltaNow();
    if (!m_oauth->accessToken().empty()) {
        record.flag = eFlag_Succ;
        record.desc = "Pelta授权成功";
        record.open_id = m_oauth->openId();
        record.token.push_back({eToken_PeltaAccess, m_oauth->accessToken(), now + kAccessTokenLifetime});
        if (m_oauth->payToken() && !m_oauth->payToken()->empty()) {
            record.token.push_back({eToken_PeltaPay, *m_oauth->payToken(), PeltaPayTokenExpiry(now)});
        }
        // The success path tells the observer nothing here itself; it hands the record on and
        // leaves the rest to saveLoginInfo.
        saveLoginInfo(&record);
        return;
    }
    record.flag = eFlag_Pelta_NoAccessToken;
    record.desc = "Pelta授权失败";
    NotifyPeltaLogin(record);
}

void PeltaInterface::quenmarDidNotLogin(bool cancelled) {
    LoginRet record;
    record.flag = cancelled ? eFlag_Pelta_UserCancel : eFlag_Pelta_LoginFail;
    record.platform = ePlatform_Pelta;
    // Set before the observer is told, so an observer that asks for the current platform in its
    // callback no longer finds this one.
    ZKPlatform::GetInstance()->SetCurrentPlatform(ePlatform_None);
    NotifyPeltaLogin(record);
}

void PeltaInterface::quenmarDidNotNetWork() {
    LoginRet record;
    record.flag = eFlag_Pelta_NetErr;
    record.platform = ePlatform_Pelta;
    ZKPlatform::GetInstance()->SetCurrentPlatform(ePlatform_None);
    NotifyPeltaLogin(record);
}

// Runs in a fixed order: the record and the current platform and open id are stored before the
// server query, which is passed nothing of the login, and the base class's own saving comes last.
// A null record changes nothing.
void PeltaInterface::saveLoginInfo(LoginRet* record) {
    if (record == nullptr) {
        return;
    }
    ZKAuthRecord::SaveLoginRecord(*record);
    ZKUserDefaults::SetInteger("currentPlatformType", record->platform);
    ZKUserDefaults::SetText("current_openid", record->open_id);
    updatePeltaAuthInfo(record);
    UploadDeviceInfo(record->open_id);
    OpenApiHttp::sharedInstance().sendQueryPeltaLoginInfo();
    PushHelper::sharedInstance().sendDeviceAndUserInfo(record->open_id);
    PushHelper::sharedInstance().sendPushDeviceInfoWithopenId(record->open_id);
    ZKInterfaceImpl::saveLoginInfo(record);
}

// Copies the record's open id and first access token into the OAuth object; other token types are
// skipped. After a fresh login the id and token are the ones just read from that object, so what
// changes is the expiry, now the one worked out here. Without an open id, or with an empty access
// token, the object stays as it was.
void PeltaInterface::updatePeltaAuthInfo(LoginRet* record) {
    if (record == nullptr || record->open_id.empty()) {
        return;
    }
    for (const TokenRet& token : record->token) {
        if (token.type == eToken_PeltaAccess) {
            if (token.value.empty()) {
                return;
            }
            m_oauth->setOpenId(record->open_id);
            m_oauth->setAccessToken(token.value);
            m_oauth->setExpirationDate(static_cast<double>(token.expiration));
            return;
        }
    }
}

// Called before a message is built, so that the OAuth object carries the open id of the stored
// login. A record without one leaves the object's present id in place.
void PeltaInterface::alertOpenIdToQuenmarOauth() {
    LoginRet record;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    if (!record.open_id.empty()) {
        m_oauth->setOpenId(record.open_id);
    }
    ZKLOG(" openid == %s", record.open_id.c_str());
}

void PeltaInterface::onResp(const PeltaBaseResp& response) {
    // Only replies to a sent message, marked by type 2, are share outcomes; other replies are
    // ignored without telling the observer.
    if (!response.isMemberOfClass<SendMessageToPeltaResp>() || response.type != 2) {
        return;
    }
    // A reply without a result reads as empty text and so counts as a network error, like every
    // text other than "0" and "-4".
    const std::string result = response.result.value_or("");
    NotifyPeltaShare(result == "0"    ? eFlag_Succ
                     : result == "-4" ? eFlag_Pelta_UserCancel
                                      : eFlag_Pelta_NetErr);
}

// Translates the direct answer of sendReq into a share flag. Answers 3, 4 and 5 have no names of
// their own and take the values after eFlag_Pelta_SendFailed: 4, for example, is reported as
// eFlag_Pelta_SendFailed + 2.
void PeltaInterface::handleSendResult(int answer) {
    switch (answer) {
    case -1:
        NotifyPeltaShare(eFlag_Pelta_NetErr);
        break;
    case 1:
        NotifyPeltaShare(eFlag_Pelta_NotInstall);
        break;
    case 2:
        NotifyPeltaShare(eFlag_Pelta_NotSupportApi);
        break;
    case 6:
        NotifyPeltaShare(eFlag_Pelta_SendFailed);
        break;
    case 3:
        NotifyPeltaShare(eFlag_Pelta_SendFailed + 1);
        break;
    case 4:
        NotifyPeltaShare(eFlag_Pelta_SendFailed + 2);
        break;
    case 5:
        NotifyPeltaShare(eFlag_Pelta_SendFailed + 3);
        break;
    default:
        // 0 handed over, 7 sent once its picture is loaded, anything else unknown: nothing to tell.
        break;
    }
}

// Tells the observer the reason before it returns false, so callers just stop and must not report
// again. When the messenger is not installed, that reason wins and the API support is not asked
// for.
bool PeltaInterface::checkPeltaSupportOrNot() {
    const bool installed = PeltaApi::isPeltaInstalled();
    if (installed && PeltaApi::isPeltaSupportApi()) {
        return true;
    }
    NotifyPeltaShare(installed ? eFlag_Pelta_NotSupportApi : eFlag_Pelta_NotInstall);
    return false;
}

void PeltaInterface::SendPeltaMessage(std::shared_ptr<PeltaApiObject> object, int scene) {
    if (object) {
        // The scene travels in the object's flag word. Widening to signed 64 bits first keeps the
        // sign, so a scene of -1 becomes a word with all 64 bits set.
        object->setCflag(static_cast<uint64_t>(static_cast<int64_t>(scene)));
    }
    handleSendResult(PeltaApiInterface::sendReq(SendMessageToPeltaReq::reqWithContent(std::move(object))));
}

bool PeltaInterface::sendAppContent(int scene, const char* title, const char* desc, const char* url,
                                    const char* imgData, int imgDataLen) {
    // The base check comes first and the permission is looked up only if it passes. A refusal ends
    // the call before the OAuth object is touched or anything is sent.
    if (!ZKInterfaceImpl::sendAppContent(scene, title, desc, url, imgData, imgDataLen) ||
        !ZKAuthRecord::CheckPermission("ZKSendToPelta")) {
        return false;
    }
    alertOpenIdToQuenmarOauth();
    const std::string data = imgData != nullptr && imgDataLen >= 1
                                 ? std::string(imgData, static_cast<std::size_t>(imgDataLen))
                                 : "";
    // A null pointer or a length below 1 means no picture, passed on as nullopt and not as an
    // empty one. The bytes are copied by length, so zero bytes inside the picture survive.
    const bool hasData = imgData != nullptr && imgDataLen >= 1;
    SendPeltaMessage(PeltaApiNewsObject::objectWithURL(PeltaText(url), PeltaText(title), PeltaText(desc),
                                                       hasData ? PeltaBytes(data) : std::nullopt),
                     scene);
    // True means the request was handed to the message API, not that it was delivered; a failure
    // found while sending reaches only the observer.
    return true;
}

bool PeltaInterface::sendShareUrlContent(int scene, const char* title, const char* desc, const char* url,
                                         const char* mediaTagName, const char* imgData, int imgDataLen,
                                         const char* messageExt) {
    // The base class checks the call with the media tag and the message extension, which then go
    // no further, since the news message has no place for them.
    if (!ZKInterfaceImpl::sendShareUrlContent(scene, title, desc, url, mediaTagName, imgData, imgDataLen,
                                              messageExt)) {
        return false;
    }
    // A URL share goes out as a news message under the same checks as an app message.
    return sendAppContent(scene, title, desc, url, imgData, imgDataLen);
}

bool PeltaInterface::sendPhotoContent(int scene, const char* mediaTagName, const char* imgData,
                                      int imgDataLen) {
    if (!ZKInterfaceImpl::sendPhotoContent(scene, mediaTagName, imgData, imgDataLen) ||
        !checkPeltaSupportOrNot()) {
        return false;
    }
    alertOpenIdToQuenmarOauth();
    const bool hasData = imgData != nullptr && imgDataLen >= 1;
    const std::string data = hasData ? std::string(imgData, static_cast<std::size_t>(imgDataLen)) : "";
    SendPeltaMessage(PeltaApiImageObject::objectWithData(hasData ? PeltaBytes(data) : std::nullopt,
                                                         std::nullopt, std::string(), std::string()),
                     scene);
    return true;
}

bool PeltaInterface::sendAudioContent(int scene, const char* title, const char* desc, const char* musicUrl,
                                      const char* musicDataUrl, const char* imgUrl) {
    // The order matters: the support check notifies the observer when it fails, so it comes last
    // and stays silent if the base check or the permission has already refused.
    if (!ZKInterfaceImpl::sendAudioContent(scene, title, desc, musicUrl, musicDataUrl, imgUrl) ||
        !ZKAuthRecord::CheckPermission("ZKSendToPelta") || !checkPeltaSupportOrNot()) {
        return false;
    }
    alertOpenIdToQuenmarOauth();
    const std::string path = PeltaText(imgUrl);
    std::ifstream file(path, std::ios::binary);
    // The picture argument may be a local path or a URL. If it opens as a file, its bytes are sent
    // as the preview; otherwise the text itself is passed on as the preview's URL.
    if (!path.empty() && file) {
        std::ostringstream contents;
        contents << file.rdbuf();
        const std::string data = contents.str();
        sendAudioWithTitle(PeltaText(title), PeltaText(desc), PeltaText(musicUrl), PeltaText(musicDataUrl),
                           nullptr, &data, scene);
    } else {
        sendAudioWithTitle(PeltaText(title), PeltaText(desc), PeltaText(musicUrl), PeltaText(musicDataUrl),
                           imgUrl != nullptr ? &path : nullptr, nullptr, scene);
    }
    return true;
}

bool PeltaInterface::sendAudioContent(int scene, const char* title, const char* desc, const char* musicUrl,
                                      const char* musicDataUrl, const char* imgData, int imgDataLen) {
    if (!ZKInterfaceImpl::sendAudioContent(scene, title, desc, musicUrl, musicDataUrl, imgData, imgDataLen) ||
        !checkPeltaSupportOrNot()) {
        return false;
    }
    alertOpenIdToQuenmarOauth();
    const bool hasData = imgData != nullptr && imgDataLen >= 1;
    const std::string data = hasData ? std::string(imgData, static_cast<std::size_t>(imgDataLen)) : "";
    sendAudioWithTitle(PeltaText(title), PeltaText(desc), PeltaText(musicUrl), PeltaText(musicDataUrl),
                       nullptr, hasData ? &data : nullptr, scene);
    return true;
}

bool PeltaInterface::sendAudioContent(int scene, const char* title, const char* desc, const char* musicUrl,
                                      const char* musicDataUrl, const char* imgData, int imgDataLen,
                                      const char* /*mediaTagName*/, const char* /*messageExt*/) {
    // The media tag and the message extension are dropped, and the checks are those of the shorter
    // overload.
    return sendAudioContent(scene, title, desc, musicUrl, musicDataUrl, imgData, imgDataLen);
}

void PeltaInterface::sendAudioWithTitle(const std::string& title, const std::string& desc,
                                        const std::string& musicUrl, const std::string& musicDataUrl,
                                        const std::string* imgUrl, const std::string* imgData, int scene) {
    std::shared_ptr<PeltaApiAudioObject> object;
    // A preview URL takes precedence over picture bytes. Both pointers belong to the caller and
    // are read only during this call.
    if (imgUrl != nullptr) {
        object = PeltaApiAudioObject::objectWithURL(musicUrl, title, desc, PeltaApiPreviewURL{*imgUrl});
    } else if (imgData != nullptr) {
        object = PeltaApiAudioObject::objectWithURL(musicUrl, title, desc, PeltaBytes(*imgData));
    }
    if (object) {
        object->setFlashURL(musicDataUrl);
    }
    SendPeltaMessage(object, scene);
}

// Returns nothing, so the observer is the only way to learn of a failure. The request has no
// scene, which is why it is sent directly and not through SendPeltaMessage.
void PeltaInterface::addFriend(const std::string& openId, const std::string& remark,
                               const std::string& description, const std::string& subId) {
    if (!checkPeltaSupportOrNot()) {
        return;
    }
    alertOpenIdToQuenmarOauth();
    auto object = PeltaApiAddFriendObject::objecWithOpenID(openId);
    object->remark = remark;
    object->description = description;
    object->subID = subId;
    handleSendResult(PeltaApiInterface::sendReq(SendMessageToPeltaReq::reqWithContent(object)));
}

void PeltaInterface::bindGroup(const std::string& group, const std::string& unionId,
                               const std::string& zoneId, const std::string& appDisplayName) {
    if (!checkPeltaSupportOrNot()) {
        return;
    }
    alertOpenIdToQuenmarOauth();
    auto object =
        PeltaApiGameBindingGroupObject::objectWithGameConsortium(group, unionId, zoneId, appDisplayName);
    handleSendResult(PeltaApiInterface::sendReq(SendMessageToPeltaReq::reqWithContent(object)));
}

bool PeltaInterface::joinGroup(const std::string& key) {
    const std::string url = "mpeltaapi://card/show_pslcard?src_type=internal&version=1&key=" + key +
                            "&card_type=group&source=external";
    Platform::AppUrl& layer = Platform::AppUrl::GetInstance();
    // Open is tried only when the system says it can handle the URL; false covers both a refusal
    // and a failed opening.
    return layer.CanOpen(url) && layer.Open(url);
}

// Fills a record from the query of a login URL. Nothing is changed unless an atoken is present, so
// a caller's record survives a URL that carries no login.
void PeltaInterface::generateLoginInfoByUrl(LoginRet* record, const std::string& url) {
    if (record == nullptr || url.empty()) {
        return;
    }
    const nlohmann::json query = ZKCommonMethods::getKeyValueDictinonaryFromUrlString(url);
    const std::string atoken =
        KFExtension::stringValueForKey(query, "atoken", "", KFExtension::kStringAsStored);
    if (atoken.empty()) {
        return;
    }
    record->pf_key = KFExtension::stringValueForKey(query, "pfkey", "", KFExtension::kStringAsStored);
    record->user_id.clear();
    record->desc = "Pelta授权成功";
    const int64_t now = PeltaNow();
    // Tokens are appended, not replaced, so the caller should pass a record whose token list is
    // empty. A URL with an atoken and no ptoken adds one entry, and one with both adds two.
    record->token.push_back({eToken_PeltaAccess, atoken, now + kAccessTokenLifetime});
    const std::string ptoken =
        KFExtension::stringValueForKey(query, "ptoken", "", KFExtension::kStringAsStored);
    if (!ptoken.empty()) {
        record->token.push_back({eToken_PeltaPay, ptoken, PeltaPayTokenExpiry(now)});
    }
}
