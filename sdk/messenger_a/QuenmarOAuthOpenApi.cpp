#include "sdk/messenger_a/QuenmarOAuth.h"

#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/QMDataReport.h"
#include "sdk/messenger_a/QMOpenSDKErrorUtil.h"
#include "sdk/messenger_a/QMSdkSettings.h"
#include "sdk/messenger_a/QMUiKit.h"
#include "sdk/messenger_a/QMWebViewKit.h"
#include "sdk/messenger_a/URLExtend.h"
#include "sdk/messenger_a/URLTools.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/Alert.h"
#include "platform/ui/UIImage.h"
#include "platform/foundation/JsonReader.h"

// The open-API calls of the authorisation object.

bool QuenmarOAuth::SendCall(const char* path, const std::string& method, QuenmarParams params,
                            SessionMethod reply, bool converted, bool useReport,
                            APIBaseDelegate* uploadDelegate, std::int32_t* seq) {
    if (!isSessionValid() || !isOpenIdValid()) {
        return false;
    }
    auto api = std::make_unique<APIBase>(
        this, [this, reply, converted](APIResponse& response) { HandleReply(response, reply, converted); },
        method, uploadDelegate, nullptr);
    if (m_uin && m_skey && !m_uin->empty() && !m_skey->empty()) {
        api->openUrlBySkey(ApiUrl(std::string("api/") + path), m_skey, m_uin, m_appId, std::move(params));
    } else {
        api->openUrl(ApiUrl(path), m_accessToken, m_openId, m_appId, std::move(params));
    }
    if (seq != nullptr) {
        *seq = api->seq();
    }
    m_apiRequests[std::to_string(api->seq())] = std::move(api);
    if (useReport) {
        QMDataReport::qdlReportApi(path);
    }
    return true;
}

void QuenmarOAuth::HandleReply(APIResponse& response, SessionMethod reply, bool converted) {
    // The call stays alive until this handler returns.
    std::unique_ptr<APIBase> keep;
    if (auto it = m_apiRequests.find(std::to_string(response.seq)); it != m_apiRequests.end()) {
        keep = std::move(it->second);
        m_apiRequests.erase(it);
    }
    if (reply == SessionMethod::GetUserInfoResponse && response.retCode == 0 &&
        response.jsonResponse.is_object()) {
        const auto nick = response.jsonResponse.find("nickname");
        if (nick != response.jsonResponse.end() && nick->is_string()) {
            m_userNick = stringByQMOSDKReplacingHtmlEscapes(nick->get<std::string>());
        }
    }
    if (reply == SessionMethod::SetUserHeadpicResponse && m_qmUiKit != nullptr) {
        m_qmUiKit->setViewControllerResponse(&response);
    }
    if (m_sessionDelegate != nullptr && m_sessionDelegate->respondsToSession(reply)) {
        if (converted && response.retCode == 0) {
            QMOpenSDKErrorUtil::apiResponseConvert(response);
        }
        m_sessionDelegate->apiResponse(reply, response);
    }
}

void QuenmarOAuth::getUserInfoNotUserResponse(APIResponse& response) {
    deleteAPIRequestBySeq(std::to_string(response.seq));
    if (response.retCode == 0 && response.jsonResponse.is_object()) {
        const auto nick = response.jsonResponse.find("nickname");
        if (nick != response.jsonResponse.end() && nick->is_string()) {
            m_userNick = stringByQMOSDKReplacingHtmlEscapes(nick->get<std::string>());
            if (m_qmUiKit != nullptr) {
                m_qmUiKit->setViewControllerData(nlohmann::json{{"nick", m_userNick.value_or("")}});
            }
        }
    }
}

bool QuenmarOAuth::getUserInfo() {
    if (!m_userGetUserInfo) {
        m_userGetUserInfo = true;
        if (!isSessionValid() || !isOpenIdValid()) {
            return false;
        }
        auto api = std::make_unique<APIBase>(
            this, [this](APIResponse& response) { getUserInfoNotUserResponse(response); }, "GET", nullptr);
        if (m_uin && m_skey && !m_uin->empty() && !m_skey->empty()) {
            api->openUrlBySkey(ApiUrl("api/user/get_simple_userinfo"), m_skey, m_uin, m_appId, {});
        } else {
            api->openUrl(ApiUrl("user/get_simple_userinfo"), m_accessToken, m_openId, m_appId, {});
        }
        m_apiRequests[std::to_string(api->seq())] = std::move(api);
        return true;
    }
    return SendCall("user/get_simple_userinfo", "GET", {}, SessionMethod::GetUserInfoResponse, false, false);
}

bool QuenmarOAuth::getListAlbum() {
    return SendCall("photo/list_album", "GET", {}, SessionMethod::GetListAlbumResponse, false, false);
}

bool QuenmarOAuth::getListPhotoWithParams(QuenmarParams params) {
    return SendCall("photo/list_photo", "GET", std::move(params), SessionMethod::GetListPhotoResponse, false,
                    false);
}

bool QuenmarOAuth::addShareWithParams(QuenmarParams params) {
    return SendCall("share/add_share", "POST", std::move(params), SessionMethod::AddShareResponse, false,
                    true);
}

bool QuenmarOAuth::uploadPicWithParams(QuenmarParams params) {
    return SendCall("photo/upload_pic", "POST", std::move(params), SessionMethod::UploadPicResponse, false,
                    true);
}

bool QuenmarOAuth::addAlbumWithParams(QuenmarParams params) {
    return SendCall("photo/add_album", "POST", std::move(params), SessionMethod::AddAlbumResponse, false,
                    false);
}

bool QuenmarOAuth::addOneBlogWithParams(QuenmarParams params) {
    return SendCall("blog/add_one_blog", "POST", std::move(params), SessionMethod::AddOneBlogResponse, false,
                    false);
}

bool QuenmarOAuth::checkPageFansWithParams(QuenmarParams params) {
    return SendCall("user/check_page_fans", "GET", std::move(params), SessionMethod::CheckPageFansResponse,
                    false, false);
}

bool QuenmarOAuth::addTopicWithParams(QuenmarParams params) {
    return SendCall("tattle/add_topic", "POST", std::move(params), SessionMethod::AddTopicResponse, false,
                    true);
}

bool QuenmarOAuth::getVipInfo() {
    return SendCall("user/get_vip_info", "GET", {}, SessionMethod::GetVipInfoResponse, true, false);
}

bool QuenmarOAuth::getVipRichInfo() {
    return SendCall("user/get_vip_rich_info", "GET", {}, SessionMethod::GetVipRichInfoResponse, true, false);
}

bool QuenmarOAuth::matchNickTips(QuenmarParams params) {
    return SendCall("friends/match_nick_tips_chirpa", "GET", std::move(params),
                    SessionMethod::MatchNickTipsResponse, true, false);
}

bool QuenmarOAuth::getIntimateFriends(QuenmarParams params) {
    return SendCall("friends/get_intimate_friends_chirpa", "GET", std::move(params),
                    SessionMethod::GetIntimateFriendsResponse, true, false);
}

bool QuenmarOAuth::cancel(const std::shared_ptr<void>& userData) {
    for (auto it = m_apiRequests.begin(); it != m_apiRequests.end(); ++it) {
        if (it->second->userData() == userData) {
            it->second->cancel();
            m_apiRequests.erase(it);
            return true;
        }
    }
    return false;
}

void QuenmarOAuth::deleteAPIRequestBySeq(const std::string& seq) {
    m_apiRequests.erase(seq);
}

std::shared_ptr<QuenmarRequest> QuenmarOAuth::openUrl(const std::string& url, QuenmarParams params,
                                                      const std::string& httpMethod,
                                                      QuenmarRequestDelegate* delegate) {
    params.Set("format", "json");
    params.Set("oauth_consumer_key", m_appId);
    if (isSessionValid()) {
        params.Set("access_token", m_accessToken);
    }
    if (isOpenIdValid()) {
        params.Set("openid", m_openId);
    }
    m_request = QuenmarRequest::getRequestWithParams(std::move(params), httpMethod, delegate, url);
    m_request->connect();
    return m_request;
}

std::shared_ptr<QuenmarRequest> QuenmarOAuth::requestWithGraphPath(const std::string& graphPath,
                                                                   QuenmarParams params,
                                                                   const std::string& httpMethod,
                                                                   QuenmarRequestDelegate* delegate) {
    return openUrl(ApiUrl("oauth2.0/" + graphPath), std::move(params), httpMethod, delegate);
}

std::shared_ptr<QuenmarRequest> QuenmarOAuth::requestWithMethodName(const std::string& methodName,
                                                                    QuenmarParams params,
                                                                    const std::string& httpMethod,
                                                                    QuenmarRequestDelegate* delegate) {
    return openUrl(ApiUrl(methodName), std::move(params), httpMethod, delegate);
}

std::shared_ptr<QuenmarRequest> QuenmarOAuth::requestWithParams(QuenmarParams& params,
                                                                QuenmarRequestDelegate* delegate) {
    const auto method = params.GetText("method");
    if (!method) {
        return nullptr;
    }
    params.Remove("method");
    return requestWithMethodName(*method, params, "GET", delegate);
}

std::optional<nlohmann::json> QuenmarOAuth::JSONValue(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    nlohmann::json parsed = Platform::JsonReader::Parse(*text);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

std::optional<std::string>
QuenmarOAuth::stringByQMOSDKReplacingHtmlEscapes(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::string result = *text;
    auto replaceAll = [&](const std::string& from, const std::string& to) {
        std::string out;
        std::size_t start = 0;
        while (true) {
            const auto at = result.find(from, start);
            if (at == std::string::npos) {
                out += result.substr(start);
                break;
            }
            out += result.substr(start, at - start) + to;
            start = at + from.size();
        }
        result = out;
    };
    replaceAll("\\n", "\n");
    replaceAll("&#92;", "\\");
    replaceAll("&#39;", "'");
    replaceAll("&quot;", "\"");
    replaceAll("&lt;", "<");
    replaceAll("&gt;", ">");
    return result;
}

bool QuenmarOAuth::setUserHeadpic(std::shared_ptr<const Platform::UIImage> picture,
                                  const std::optional<std::string>& fileName) {
    return OpenHeadImagePage(std::move(picture), fileName, nullptr);
}

bool QuenmarOAuth::setUserHeadpic(std::shared_ptr<const Platform::UIImage> picture,
                                  const std::optional<std::string>& fileName,
                                  std::shared_ptr<SetHeadImageViewController>& viewController) {
    return OpenHeadImagePage(std::move(picture), fileName, &viewController);
}

QMUiKit& QuenmarOAuth::UiKit() {
    if (m_qmUiKit == nullptr) {
        m_qmUiKit = std::make_unique<QMUiKit>(m_appId);
    }
    return *m_qmUiKit;
}

QMWebViewKit* QuenmarOAuth::storyKit() const {
    return m_qmUiKit != nullptr ? m_qmUiKit->webViewKit().get() : nullptr;
}

bool QuenmarOAuth::OpenHeadImagePage(std::shared_ptr<const Platform::UIImage> picture,
                                     const std::optional<std::string>& fileName,
                                     std::shared_ptr<SetHeadImageViewController>* viewController) {
    if (!isSessionValid() || !isOpenIdValid()) {
        return false;
    }
    const bool tooLarge = picture == nullptr || static_cast<std::int64_t>(picture->GetWidth()) *
                                                        static_cast<std::int64_t>(picture->GetHeight()) >
                                                    kMaxHeadPictureArea;
    if (tooLarge) {
        APIResponse response;
        response.retCode = 1;
        response.errorMsg = QMOpenSDKErrorUtil::openSDKErrorMsgForErrorCode(65536);
        response.detailRetCode = 65536;
        if (m_sessionDelegate != nullptr &&
            m_sessionDelegate->respondsToSession(SessionMethod::SetUserHeadpicResponse)) {
            m_sessionDelegate->apiResponse(SessionMethod::SetUserHeadpicResponse, response);
        }
        return true;
    }
    auto& kit = UiKit();
    if (m_userNick.value_or(std::string()).empty()) {
        // The nick reaches the page later, through the internal user-info reply.
        m_userGetUserInfo = false;
        getUserInfo();
    }
    if (viewController != nullptr) {
        *viewController = kit.getHeadImageViewController(this, std::move(picture), fileName, m_userNick);
    } else {
        kit.popSetHeadImageViewWnd(this, std::move(picture), fileName, m_userNick);
    }
    return true;
}

int QuenmarOAuth::didFinishedSetUserLocalPic(SetHeadImageViewController& /*page*/,
                                             std::shared_ptr<const Platform::UIImage> image,
                                             const std::string& fileName) {
    return didFinishedSetUserLocalPic(std::move(image), fileName);
}

int QuenmarOAuth::didFinishedSetUserLocalPic(std::shared_ptr<const Platform::UIImage> picture,
                                             const std::optional<std::string>& fileName) {
    if (picture == nullptr) {
        return -1;
    }
    auto data = picture->PNGRepresentation();
    if (data.empty()) {
        return -1;
    }
    if (data.size() > kLargestPngUpload) {
        data = picture->JPEGRepresentation(0.5);
    }
    QuenmarParams params;
    params.Set("picture", QuenmarParamValue::Bytes(std::string(data.begin(), data.end())));
    params.Set("filename", fileName && !fileName->empty() ? *fileName : std::string("peltaPic"));
    std::int32_t seq = -1;
    if (!SendCall("user/set_user_face", "POST", std::move(params), SessionMethod::SetUserHeadpicResponse,
                  true, true, this, &seq)) {
        return -1;
    }
    return seq;
}

bool QuenmarOAuth::didCancelled(int /*seq*/) {
    if (m_closeTimer != 0) {
        Platform::MainQueue::GetInstance().CancelDelayed(m_closeTimer);
    }
    std::weak_ptr<bool> alive = m_alive;
    m_closeTimer = Platform::MainQueue::GetInstance().PostAfter(kCloseWindowDelay, [this, alive] {
        if (auto live = alive.lock(); live && *live) {
            onTimerCloseQmWindow();
        }
    });
    return true;
}

void QuenmarOAuth::onTimerCloseQmWindow() {
    m_closeTimer = 0;
    if (m_sessionDelegate != nullptr &&
        m_sessionDelegate->respondsToSession(SessionMethod::DoCloseViewController)) {
        m_sessionDelegate->quenmarOAuthDoCloseViewController(
            this, m_qmUiKit != nullptr ? m_qmUiKit->headImageViewController().get() : nullptr);
    }
    if (m_qmUiKit != nullptr) {
        m_qmUiKit->doClose();
    }
}

void QuenmarOAuth::apiBaseDidSendBodyData(APIBase& apiBase, std::int64_t bytesWritten,
                                          std::int64_t totalBytesWritten,
                                          std::int64_t totalBytesExpectedToWrite) {
    if (m_sessionDelegate != nullptr &&
        m_sessionDelegate->respondsToSession(SessionMethod::DidSendBodyData) &&
        apiBase.request() != nullptr) {
        m_sessionDelegate->quenmarOAuthDidSendBodyData(this, bytesWritten, totalBytesWritten,
                                                       totalBytesExpectedToWrite, apiBase.userData());
    }
}

bool QuenmarOAuth::sendStory(const QuenmarParams& story,
                             const std::vector<std::optional<std::string>>& friendList) {
    if (!isSessionValid() || !isOpenIdValid()) {
        return false;
    }
    if (URLExtend::trim(story.GetText("title").value_or(std::string())).empty()) {
        m_storyAlert = std::make_unique<Platform::Alert>("分享失败", "标题不能为空", kAlertButton,
                                                         std::vector<std::string>{});
        m_storyAlert->Show([](int) {});
        return false;
    }
    if (!friendList.empty()) {
        QMDataReport::reportDataWithTime(0, std::string("10784"), m_appId, Platform::WallClock::Now(),
                                         std::nullopt);
    }
    QuenmarParams params = story;
    params.Set("source", "4");
    for (const char* key : {"title", "summary", "description"}) {
        if (auto text = params.GetText(key)) {
            params.Set(key, URLExtend::trim(*text));
        }
    }
    std::string receiver;
    for (const auto& friendId : friendList) {
        if (!friendId) {
            continue;
        }
        if (!receiver.empty()) {
            receiver += ',';
        }
        receiver += *friendId;
    }
    params.Set("platform", "iosbrisk");
    params.Set("access_token", m_accessToken);
    params.Set("keytype", "21");
    params.Set("openid", m_openId);
    params.Set("oauth_consumer_key", m_appId);
    params.Set("receiver", receiver);
    const auto url =
        URLTools::GetURLWithParam(QMSdkSettings::GetInstance().socialBase + kStoryPagePath, params);
    UiKit().popWebViewWnd(*url, kStoryTitle, this);
    QMDataReport::qdlReportApi("story");
    return true;
}

bool QuenmarOAuth::webViewKitShouldStartLoad(QMWebViewKit& kit, const std::string& url) {
    const std::string scheme = "quenmar" + m_appId;
    if (&kit != storyKit() || kit.webTitle() != kStoryTitle || url.empty() ||
        url.find(scheme) == std::string::npos || url.find("sendStory") == std::string::npos) {
        return true;
    }
    kit.doClose();
    std::unique_ptr<APIResponse> reply;
    auto build = [&](int code, int retCode) {
        reply = QMOpenSDKErrorUtil::apiResponseFromErrorCode(code);
        reply->retCode = retCode;
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [key, value] : URLExtend::dictionaryByParseUrlFromSeparator(url, "?")) {
            json[key] = value;
        }
        reply->jsonResponse = json;
    };
    if (url.find("success") != std::string::npos) {
        build(0, 0);
        reply->detailRetCode = 0;
    }
    if (url.find("cancel") != std::string::npos) {
        build(2, 1);
    }
    if (url.find("fail") != std::string::npos) {
        // A failed story is a failure overall too.
        build(12, 1);
    }
    if (reply != nullptr && m_sessionDelegate != nullptr &&
        m_sessionDelegate->respondsToSession(SessionMethod::SendStoryResponse)) {
        m_sessionDelegate->apiResponse(SessionMethod::SendStoryResponse, *reply);
    }
    return false;
}
