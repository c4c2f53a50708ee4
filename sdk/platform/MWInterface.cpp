#include "sdk/platform/MWInterface.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/UIImage.h"
#include "sdk/messenger_b/MWApi.h"
#include "sdk/messenger_b/MWApiObject.h"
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

#include <random>

namespace {

int64_t MWNow() {
    return static_cast<int64_t>(Platform::WallClock::Now());
}

MWText MWTextOf(const char* text) {
    return text != nullptr ? MWText(std::string(text)) : std::nullopt;
}

void NotifyMWShare(int flag, const std::string& desc = std::string()) {
    ShareRet share;
    share.platform = ePlatform_MW;
    share.flag = flag;
    share.desc = desc;
    if (ZKPlatformObserver* observer = ZKPlatform::GetInstance()->GetObserver()) {
        observer->OnShareNotify(share);
    }
}

void NotifyMWLogin(int flag) {
    LoginRet record;
    record.flag = flag;
    record.platform = ePlatform_MW;
    if (ZKPlatformObserver* observer = ZKPlatform::GetInstance()->GetObserver()) {
        observer->OnLoginNotify(record);
    }
}

// A fresh, unguessable state for each authorisation: an answer must carry it back.
std::string MWNewAuthState() {
    std::random_device device;
    static constexpr char digits[] = "0123456789abcdef";
    std::string state;
    for (int i = 0; i < 32; ++i) {
        state += digits[device() & 15];
    }
    return state;
}

std::string MWQueryText(const nlohmann::json& query, const char* key) {
    return KFExtension::stringValueForKey(query, key, "", KFExtension::kStringAsStored);
}

std::string MWOr(const MWText& text) {
    return text.value_or("");
}

} // namespace

MWInterface::MWInterface() {
    m_appID = Platform::AppInfo::GetInstance().GetValue("MWAppID");
    doInit();
}

void MWInterface::doInit() {
    MWApi::registerApp(m_appID);
}

void MWInterface::doAuth(uint32_t /*permission*/) {
    const bool installed = MWApi::isMWAppInstalled();
    const bool supported = MWApi::isMWAppSupportApi();
    ZKLOG(" appid: %s,  isMWAppInstalled: %d, isMWAppSupportApi: %d", m_appID.c_str(), installed ? 1 : 0,
          supported ? 1 : 0);
    if (installed && supported) {
        SendAuthReq request;
        request.setScope(std::string(kAuthScope));
        m_pendingState = MWNewAuthState();
        request.setState(m_pendingState);
        MWApi::sendReq(&request);
        return;
    }
    NotifyMWLogin(installed ? eFlag_MW_NotSupportApi : eFlag_MW_NotInstall);
}

bool MWInterface::doHandleOpenURL(const std::string& url) {
    const nlohmann::json query = ZKCommonMethods::getKeyValueDictinonaryFromUrlString(url);
    const std::string code = MWQueryText(query, "code");
    m_openUrl = url;
    if (!code.empty()) {
        // A code counts only from the messenger-B app and with the state of the authorisation in flight;
        // anything else could hand the server another account's code.
        const bool fromMessenger =
            Platform::AppUrl::GetInstance().GetSourceApplication() == GetMessengerAppIdentifier(ePlatform_MW);
        const bool stateMatches = !m_pendingState.empty() && MWQueryText(query, "state") == m_pendingState;
        if (fromMessenger && stateMatches) {
            m_pendingState.clear();
            if (code != "authdeny" && ZKPlatform::GetInstance()->GetObserver() != nullptr) {
                OpenApiHttp::sharedInstance().sendQueryMWFirstLoginInfoWithMWCode(code.c_str());
            }
        } else {
            ZKLOG(" code without the authorisation's state or not from messenger B, not sent");
        }
    }
    return MWApi::handleOpenURL(url, this);
}

void MWInterface::onReq(const std::shared_ptr<BaseReq>& req) {
    const int flag = m_openUrl.empty() ? 0 : parseUrl(m_openUrl);
    WakeupRet wakeup;
    wakeup.flag = flag;
    wakeup.platform = ePlatform_MW;
    if (const auto show = std::dynamic_pointer_cast<ShowMessageFromMWReq>(req)) {
        if (show->message()) {
            if (const auto app =
                    std::dynamic_pointer_cast<MWAppExtendObject>(show->message()->mediaObject())) {
                wakeup.media_tag_name = MWOr(app->extInfo());
            }
            wakeup.messageExt = MWOr(show->message()->messageExt());
        }
        wakeup.lang = MWOr(show->lang());
        wakeup.country = MWOr(show->country());
    } else if (const auto launch = std::dynamic_pointer_cast<LaunchFromMWReq>(req)) {
        wakeup.media_tag_name = kGameRecommendTag;
        if (launch->message()) {
            wakeup.messageExt = MWOr(launch->message()->messageExt());
        }
        wakeup.lang = MWOr(launch->lang());
        wakeup.country = MWOr(launch->country());
    } else {
        return;
    }
    wakeup.open_id = MWOr(req->openID());
    if (!m_openUrl.empty()) {
        wakeup.extInfo = ZKCommonMethods::getVectorFromDict(
            ZKCommonMethods::getKeyValueDictinonaryFromUrlString(m_openUrl));
    }
    if (ZKPlatformObserver* observer = ZKPlatform::GetInstance()->GetObserver()) {
        observer->OnWakeupNotify(wakeup);
    } else if (!wakeup.open_id.empty()) {
        ZKUserDefaults::SetText("MWShareCode", wakeup.open_id);
        const nlohmann::json dict = ZKCommonMethods::getDictFromWakeUpRet(&wakeup);
        if (dict.is_object()) {
            ZKUserDefaults::SetDictionary("WakeupShareData", dict);
        }
    }
}

void MWInterface::onResp(const std::shared_ptr<BaseResp>& resp) {
    if (const auto send = std::dynamic_pointer_cast<SendMessageToMWResp>(resp)) {
        ZKLOG(" mwerrCode: %d %s", send->errCode(), MWOr(send->errStr()).c_str());
        NotifyMWShare(send->errCode() == 0 ? eFlag_Succ : eFlag_MW_UserCancel);
        return;
    }
    if (const auto auth = std::dynamic_pointer_cast<SendAuthResp>(resp)) {
        ZKLOG(" mw errCode: %d %s", auth->errCode(), MWOr(auth->errStr()).c_str());
        if (auth->errCode() == 0) {
            return;
        }
        m_pendingState.clear();
        ZKPlatform::GetInstance()->SetCurrentPlatform(ePlatform_None);
        NotifyMWLogin(auth->errCode() == -2   ? eFlag_MW_UserCancel
                      : auth->errCode() == -4 ? eFlag_MW_UserDeny
                                              : eFlag_MW_LoginFail);
    }
}

std::shared_ptr<MWMediaMessage> MWInterface::MakeMessage(const char* title, const char* desc,
                                                         const char* imgData, int imgDataLen) {
    std::shared_ptr<MWMediaMessage> message = MWMediaMessage::message();
    message->setTitle(MWTextOf(title));
    message->setDescription(MWTextOf(desc));
    if (imgData != nullptr && imgDataLen >= 1 && imgDataLen < kThumbLimit) {
        const std::optional<Platform::UIImage> image = Platform::UIImage::FromData(
            reinterpret_cast<const uint8_t*>(imgData), static_cast<std::size_t>(imgDataLen));
        message->setThumbImage(image ? &*image : nullptr);
    }
    return message;
}

bool MWInterface::sendAppContent(int scene, const char* title, const char* desc, const char* url,
                                 const char* mediaTagName, const char* imgData, int imgDataLen,
                                 const char* messageExt) {
    if (!ZKInterfaceImpl::sendAppContent(scene, title, desc, url, mediaTagName, imgData, imgDataLen,
                                         messageExt) ||
        !ZKAuthRecord::CheckPermission("ZKSendToMoorvin") || !checkMwSupportOrNot()) {
        return false;
    }
    std::shared_ptr<MWMediaMessage> message = MakeMessage(title, desc, imgData, imgDataLen);
    std::shared_ptr<MWAppExtendObject> object = MWAppExtendObject::object();
    object->setExtInfo(MWTextOf(mediaTagName));
    object->setUrl(MWTextOf(url));
    message->setMediaObject(object);
    message->setMediaTagName(MWTextOf(mediaTagName));
    message->setMessageExt(MWTextOf(messageExt));
    sendMwRequest(message, scene);
    return true;
}

bool MWInterface::sendShareUrlContent(int scene, const char* title, const char* desc, const char* url,
                                      const char* mediaTagName, const char* imgData, int imgDataLen,
                                      const char* messageExt) {
    if (!ZKInterfaceImpl::sendShareUrlContent(scene, title, desc, url, mediaTagName, imgData, imgDataLen,
                                              messageExt) ||
        !checkMwSupportOrNot()) {
        return false;
    }
    std::shared_ptr<MWMediaMessage> message = MakeMessage(title, desc, imgData, imgDataLen);
    std::shared_ptr<MWWebpageObject> object = MWWebpageObject::object();
    object->setWebpageUrl(MWTextOf(url));
    message->setMediaObject(object);
    message->setMediaTagName(MWTextOf(mediaTagName));
    message->setMessageExt(MWTextOf(messageExt));
    sendMwRequest(message, scene);
    return true;
}

bool MWInterface::sendPhotoContent(int scene, const char* mediaTagName, const char* imgData, int imgDataLen,
                                   const char* messageExt, const char* messageAction) {
    if (!ZKInterfaceImpl::sendPhotoContent(scene, mediaTagName, imgData, imgDataLen, messageExt,
                                           messageAction) ||
        !ZKAuthRecord::CheckPermission("ZKSendToMoorvinWithPhoto") || !checkMwSupportOrNot()) {
        return false;
    }
    std::shared_ptr<MWMediaMessage> message = MWMediaMessage::message();
    message->setMessageExt(MWTextOf(messageExt));
    message->setMessageAction(MWTextOf(messageAction));
    const std::optional<Platform::UIImage> image =
        imgData != nullptr && imgDataLen >= 1 && imgDataLen < kPictureLimit
            ? Platform::UIImage::FromData(reinterpret_cast<const uint8_t*>(imgData),
                                          static_cast<std::size_t>(imgDataLen))
            : std::nullopt;
    if (!image) {
        // Nothing is sent, so the game must not wait for an answer that never comes.
        NotifyMWShare(eFlag_Error);
        return false;
    }
    const Platform::UIImage thumb = imageWithImage(*image);
    message->setThumbImage(&thumb);
    std::shared_ptr<MWImageObject> object = MWImageObject::object();
    object->setImageData(std::vector<uint8_t>(imgData, imgData + imgDataLen));
    message->setMediaObject(object);
    message->setMediaTagName(MWTextOf(mediaTagName));
    sendMwRequest(message, scene);
    return true;
}

bool MWInterface::sendAudioContent(int scene, const char* title, const char* desc, const char* musicUrl,
                                   const char* musicDataUrl, const char* imgData, int imgDataLen,
                                   const char* mediaTagName, const char* messageExt) {
    if (!ZKInterfaceImpl::sendAudioContent(scene, title, desc, musicUrl, musicDataUrl, imgData, imgDataLen,
                                           mediaTagName, messageExt) ||
        !ZKAuthRecord::CheckPermission("ZKSendToMoorvin") || !checkMwSupportOrNot()) {
        return false;
    }
    std::shared_ptr<MWMediaMessage> message = MakeMessage(title, desc, imgData, imgDataLen);
    std::shared_ptr<MWMusicObject> object = MWMusicObject::object();
    object->setMusicUrl(MWTextOf(musicUrl));
    object->setMusicDataUrl(MWTextOf(musicDataUrl));
    message->setMediaObject(object);
    message->setMediaTagName(MWTextOf(mediaTagName));
    message->setMessageExt(MWTextOf(messageExt));
    sendMwRequest(message, scene);
    return true;
}

Platform::UIImage MWInterface::imageWithImage(const Platform::UIImage& image) {
    const int width = std::max(1, static_cast<int>(image.GetWidth() * 0.2));
    const int height = std::max(1, static_cast<int>(image.GetHeight() * 0.2));
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const std::vector<uint8_t>& source = image.GetPixels();
    // Nearest sample of the source for each thumbnail pixel.
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(image.GetHeight() - 1, y * image.GetHeight() / height);
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(image.GetWidth() - 1, x * image.GetWidth() / width);
            const std::size_t from = (static_cast<std::size_t>(sy) * image.GetWidth() + sx) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * width + x) * 4;
            std::copy(source.begin() + static_cast<std::ptrdiff_t>(from),
                      source.begin() + static_cast<std::ptrdiff_t>(from + 4),
                      pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return *Platform::UIImage::FromPixels(width, height, std::move(pixels));
}

void MWInterface::sendMwRequest(const std::shared_ptr<MWMediaMessage>& message, int scene) {
    SendMessageToMWReq request;
    request.setBText(false);
    request.setMessage(message);
    request.setScene(scene);
    LoginRet record;
    if (ZKAuthRecord::LoadLoginRecord(record) == ePlatform_MW) {
        request.setOpenID(record.open_id);
    }
    MWApi::sendReq(&request);
}

bool MWInterface::checkMwSupportOrNot() {
    const bool installed = MWApi::isMWAppInstalled();
    const bool supported = MWApi::isMWAppSupportApi();
    if (installed && supported) {
        return true;
    }
    NotifyMWShare(installed ? eFlag_MW_NotSupportApi : eFlag_MW_NotInstall);
    return false;
}

void MWInterface::saveLoginInfo(LoginRet* record) {
    if (record == nullptr) {
        return;
    }
    ZKInterfaceImpl::saveLoginInfo(record);
    ZKUserDefaults::SetInteger("currentPlatformType", ePlatform_MW);
    ZKUserDefaults::SetText("current_openid", record->open_id);
    ZKUserDefaults::SetText("ZK_PF", record->pf);
    ZKUserDefaults::SetText("ZK_PfKey", record->pf_key);
    UploadDeviceInfo(record->open_id);
    LoginRet previous;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(previous);
    const bool same = ZKAuthRecord::IsSamePayToken(previous, *record);
    ZKAuthRecord::SaveLoginRecord(*record);
    PushHelper::sharedInstance().sendDeviceAndUserInfo(record->open_id);
    PushHelper::sharedInstance().sendPushDeviceInfoWithopenId(record->open_id);
    if (!(same && !record->pf.empty() && !record->pf_key.empty())) {
        OpenApiHttp::sharedInstance().sendUpdatePfAndPfKeyQuery();
    }
}

void MWInterface::generateLoginInfoByUrl(LoginRet* record, const std::string& url) {
    if (record == nullptr) {
        return;
    }
    const nlohmann::json query = ZKCommonMethods::getKeyValueDictinonaryFromUrlString(url);
    const std::string atoken = MWQueryText(query, "atoken");
    record->token.push_back({eToken_MWCode, MWQueryText(query, "code"), 0});
    if (!atoken.empty()) {
        const int64_t now = MWNow();
        record->token.push_back(
            {eToken_MWAccess, atoken, now + KFExtension::intValueForKey(query, "expired", 0) - 600});
        record->token.push_back({eToken_MWRefresh, MWQueryText(query, "refreshToken"), now + 2505600});
        record->pf = MWQueryText(query, "pf");
        record->pf_key = MWQueryText(query, "pfkey");
    }
}
