#include "sdk/messenger_a/QuenmarOAuth.h"

#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/QMDataReport.h"
#include "sdk/messenger_a/QMOpenSDKErrorUtil.h"
#include "sdk/messenger_a/QMSdkSettings.h"

// The open-API calls of the authorisation object.

bool QuenmarOAuth::SendCall(const char* path, const std::string& method, QuenmarParams params,
                            SessionMethod reply, bool converted, bool useReport,
                            APIBaseDelegate* uploadDelegate) {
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
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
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

bool QuenmarOAuth::setUserHeadpic(std::shared_ptr<const Platform::UIImage> /*picture*/,
                                  const std::optional<std::string>& /*fileName*/) {
    return false;
}

int QuenmarOAuth::didFinishedSetUserLocalPic(std::shared_ptr<const Platform::UIImage> /*picture*/,
                                             const std::optional<std::string>& /*fileName*/) {
    return -1;
}

bool QuenmarOAuth::didCancelled(int /*seq*/) {
    return true;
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

bool QuenmarOAuth::sendStory(const QuenmarParams& /*story*/,
                             const std::vector<std::optional<std::string>>& /*friendList*/) {
    return false;
}

bool QuenmarOAuth::webViewKitShouldStartLoad(QMWebViewKit& /*kit*/, const std::string& /*url*/) {
    return true;
}
