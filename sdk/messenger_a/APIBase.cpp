#include "sdk/messenger_a/APIBase.h"

#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/QmApiTool.h"
#include "sdk/messenger_a/QuenmarOAuth.h"

namespace {
std::int32_t g_quenmarApiBaseSeq = APIBase::kFirstSeqBase;

bool IsQuenmarTrimChar(char c) {
    return c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace

APIBase::APIBase(APIBaseTarget* target, Selector selector, std::string httpMethod,
                 std::shared_ptr<void> userData)
    : APIBase(target, std::move(selector), std::move(httpMethod), nullptr, std::move(userData)) {}

APIBase::APIBase(APIBaseTarget* target, Selector selector, std::string httpMethod, APIBaseDelegate* delegate,
                 std::shared_ptr<void> userData)
    : m_httpMethod(std::move(httpMethod)), m_target(target), m_selector(std::move(selector)),
      m_seq(getApiBaseSeq()), m_delegate(delegate), m_userData(std::move(userData)) {}

APIBase::~APIBase() {
    *m_alive = false;
    if (m_request != nullptr) {
        m_request->stopStatusTimer();
        m_request->setDelegate(nullptr);
        m_request.reset();
    }
}

std::int32_t APIBase::getApiBaseSeq() {
    return ++g_quenmarApiBaseSeq;
}

void APIBase::ResetInstance() {
    g_quenmarApiBaseSeq = kFirstSeqBase;
}

std::shared_ptr<QuenmarRequest> APIBase::openUrl(const std::string& url,
                                                 const std::optional<std::string>& token,
                                                 const std::optional<std::string>& openid,
                                                 const std::optional<std::string>& appid,
                                                 QuenmarParams params) {
    if (auto tag = params.Find("userData")) {
        // The caller's tag travels as text; the reply carries it back.
        m_userData = std::make_shared<std::string>(tag->text);
        params.Remove("userData");
    }
    AddCommonParams(params);
    params.Set("format", "json");
    if (appid) {
        params.Set("oauth_consumer_key", *appid);
    }
    if (token) {
        params.Set("access_token", *token);
    }
    if (openid) {
        params.Set("openid", *openid);
    }
    return Send(url, std::move(params));
}

std::shared_ptr<QuenmarRequest> APIBase::openUrlBySkey(const std::string& url,
                                                       const std::optional<std::string>& skey,
                                                       const std::optional<std::string>& uin,
                                                       const std::optional<std::string>& appid,
                                                       QuenmarParams params) {
    if (auto tag = params.Find("userData")) {
        m_userData = std::make_shared<std::string>(tag->text);
        params.Remove("userData");
    }
    AddCommonParams(params);
    params.Set("format", "json");
    if (appid) {
        params.Set("oauth_consumer_key", *appid);
    }
    if (skey) {
        params.Set("skey", *skey);
    }
    if (uin) {
        params.Set("uin", *uin);
    }
    return Send(url, std::move(params));
}

void APIBase::AddCommonParams(QuenmarParams& params) const {
    const QuenmarParams sdkInfo = QmApiTool::SDKInfo();
    for (const auto& [key, value] : sdkInfo.Entries()) {
        if (!m_ownParamsWin || !params.Contains(key)) {
            params.Set(key, value);
        }
    }
}

std::shared_ptr<QuenmarRequest> APIBase::Send(const std::string& url, QuenmarParams params) {
    if (m_request != nullptr) {
        m_request->cancel();
        m_request->setDelegate(nullptr);
    }
    m_request = QuenmarRequest::getRequestWithParams(std::move(params), m_httpMethod, this, url);
    m_request->connect();
    return m_request;
}

void APIBase::cancel() {
    if (m_request != nullptr) {
        m_request->cancel();
    }
}

std::optional<std::string> APIBase::parsePermissionFromURL(const std::string& url) {
    std::size_t begin = 0;
    std::size_t end = url.size();
    while (begin < end && IsQuenmarTrimChar(url[begin])) {
        ++begin;
    }
    while (end > begin && IsQuenmarTrimChar(url[end - 1])) {
        --end;
    }
    if (begin == end) {
        return std::nullopt;
    }
    const std::string trimmed = url.substr(begin, end - begin);
    const auto slash = trimmed.rfind('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    return trimmed.substr(slash + 1);
}

bool APIBase::respondsTo(Method method) const {
    return method == Method::DidSendBodyData || method == Method::DidFailWithError ||
           method == Method::DidLoad || method == Method::DidReceiveResponse;
}

void APIBase::requestDidSendBodyData(QuenmarRequest& /*request*/, std::int64_t bytesWritten,
                                     std::int64_t totalBytesWritten, std::int64_t totalBytesExpectedToWrite) {
    if (m_delegate != nullptr) {
        m_delegate->apiBaseDidSendBodyData(*this, bytesWritten, totalBytesWritten, totalBytesExpectedToWrite);
    }
}

void APIBase::requestDidFailWithError(QuenmarRequest& /*request*/, const QuenmarError& error) {
    APIResponse response;
    response.retCode = 1;
    response.errorMsg = error.localizedDescription();
    response.seq = m_seq;
    response.userData = m_userData;
    if (m_selector) {
        m_selector(response);
    }
}

void APIBase::requestDidLoad(QuenmarRequest& request, const nlohmann::json& result, const std::string& data) {
    APIResponse response;
    response.seq = m_seq;
    response.message = QuenmarRequest::decodeText(data);
    response.userData = m_userData;
    if (result.is_object() && !result.empty()) {
        response.retCode = 0;
        response.jsonResponse = result;
    } else {
        response.retCode = 1;
        response.errorMsg = "服务器返回内容不正确";
    }
    const auto permission = parsePermissionFromURL(request.url());
    QuenmarOAuth* oauth = m_target != nullptr ? m_target->asQuenmarOAuth() : nullptr;
    if (oauth != nullptr && permission && response.jsonResponse.is_object()) {
        const auto ret = response.jsonResponse.find("ret");
        if (ret != response.jsonResponse.end() && ret->is_number() && ret->get<double>() == 100030) {
            auto alive = m_alive;
            const bool letThrough = oauth->quenmarNeedPerformIncrAuth(nullptr, {*permission});
            if (!*alive || !letThrough) {
                return;
            }
        }
    }
    if (m_selector) {
        m_selector(response);
    }
}
