#include "sdk/messenger_a/QuenmarOAuth.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RepeatingTimer.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/Alert.h"
#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/ConfigManager.h"
#include "sdk/messenger_a/OpenApi.h"
#include "sdk/messenger_a/PeltaApi.h"
#include "sdk/messenger_a/QMDataReport.h"
#include "sdk/messenger_a/QMSdkSettings.h"
#include "sdk/messenger_a/QMWebViewLoadJs.h"
#include "sdk/messenger_a/QXAppidConvert.h"
#include "sdk/messenger_a/QuenmarIncrAuthLogic.h"
#include "platform/foundation/JsonReader.h"

#include <cstdlib>

namespace {
constexpr const char* kQuenmarBecameActive = "UIApplicationDidBecomeActiveNotification";
} // namespace

QuenmarOAuth::QuenmarOAuth(const std::string& appId, QuenmarSessionDelegate* delegate) {
    QXAppidConvert convert;
    if (!convert.InitWithAppId(appId)) {
        return;
    }
    m_appId = convert.GetConnectionAppId().value_or(std::string());
    setSessionDelegate(delegate);
    m_redirectURI = QMSdkSettings::GetInstance().publicWebHost;
    m_userGetUserInfo = true;
    OpenApi::registerApp(m_appId, delegate, this);
    PeltaApi::registerPeltaConnectAppId(m_appId);
    PeltaApi::registerPluginWithId(convert.GetMPeltaAppId().value_or(std::string()));
    ConfigManager::GetInstance().setAppid(appId);
    ConfigManager::GetInstance().requestConfig();
    QMDataReport::qdlStart(appId);
    OpenApi::setQuenmarAuthorizeState(0);
    Platform::NotificationCenter::GetDefault().AddObserver(
        this, kQuenmarBecameActive,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { appBecomeActive(); });
}

QuenmarOAuth::~QuenmarOAuth() {
    *m_alive = false;
    if (OpenApi::GetOldApi() == this) {
        OpenApi::clearParam();
    }
    StopNotifyNetWork();
    if (m_closeTimer != 0) {
        Platform::MainQueue::GetInstance().CancelDelayed(m_closeTimer);
    }
    if (m_loginViewKit != nullptr) {
        m_loginViewKit->setLoginDelegate(nullptr);
    }
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
    m_qmUiKit.reset();
    m_apiRequests.clear();
    QMWebViewLoadJs::clear();
}

int QuenmarOAuth::iphonePeltaVersion() {
    return OpenApi::peltaVersion();
}

bool QuenmarOAuth::HandleOpenURL(const std::string& url) {
    return OpenApi::handleOpenURL(url);
}

int QuenmarOAuth::authorizeState() {
    return OpenApi::quenmarAuhorizeState();
}

void QuenmarOAuth::appBecomeActive() {
    if (OpenApi::quenmarAuhorizeState() == 1) {
        OpenApi::setQuenmarAuthorizeState(0);
    }
}

void QuenmarOAuth::setSessionDelegate(QuenmarSessionDelegate* delegate) {
    m_sessionDelegate = delegate;
    OpenApi::registerApp(m_appId, delegate, this);
}

void QuenmarOAuth::setOpenId(const std::string& openId) {
    m_openId = openId;
    if (!openId.empty()) {
        PeltaApi::registerPeltaConnectOpenId(openId);
    }
}

void QuenmarOAuth::setUin(const std::optional<std::string>& uin) {
    m_uin = uin;
    if (uin) {
        PeltaApi::registerPeltaUin(*uin);
    }
}

void QuenmarOAuth::setEncryToken(const std::optional<std::string>& token) {
    m_encryToken = token;
    if (token) {
        QMWebViewLoadJs::getInstance().loadJS(
            m_appId.empty() ? std::nullopt : std::optional<std::string>(m_appId),
            m_openId.empty() ? std::nullopt : std::optional<std::string>(m_openId), token);
    }
}

bool QuenmarOAuth::authorize(const std::vector<std::string>& permissions, bool inSafari) {
    return authorize(permissions, std::nullopt, inSafari);
}

bool QuenmarOAuth::authorize(const std::vector<std::string>& permissions,
                             const std::optional<std::string>& localAppId, bool /*inSafari*/) {
    m_requests.push_back(permissions);
    m_localAppId = localAppId;
    m_permissions = permissions;
    m_userNick.reset();
    return authorizeWithPermissions(m_permissions, {}, this, false);
}

bool QuenmarOAuth::authorizeWithPermissions(const std::vector<std::string>& permissions,
                                            const std::map<std::string, std::string>& extraParams,
                                            QuenmarLoginDelegate* delegate, bool /*inSafari*/) {
    std::vector<std::string> list = permissions;
    if (delegate != nullptr && delegate->respondsTo(QuenmarLoginDelegate::Method::GetAuthorizedPermissions)) {
        if (auto answer = delegate->getAuthorizedPermissions(list, extraParams)) {
            list = *answer;
        }
    }
    if (OpenApi::authorizeWithPermission(list, delegate, 0)) {
        QMDataReport::reportData(0, std::string("10786"), m_appId, std::nullopt);
        OpenApi::setQuenmarAuthorizeState(1);
        return true;
    }
    if (delegate != nullptr && delegate->respondsTo(QuenmarLoginDelegate::Method::SetReportAction)) {
        delegate->setReportAction(std::nullopt);
    }
    if (authorizeWithQuenmarAppAuthInSafari(false, list, extraParams, delegate)) {
        OpenApi::setQuenmarAuthorizeState(2);
    }
    return true;
}

bool QuenmarOAuth::authorizeWithQuenmarAppAuthInSafari(bool /*inSafari*/,
                                                       const std::vector<std::string>& permissions,
                                                       const std::map<std::string, std::string>& extraParams,
                                                       QuenmarLoginDelegate* delegate) {
    if (!StartNotifyNetWork()) {
        if (delegate != nullptr) {
            delegate->quenmarDidNotNetWork();
        }
        return false;
    }
    if (m_loginViewKit != nullptr) {
        m_loginViewKit->clearData();
        m_loginViewKit->setAuthorData(m_appId, m_redirectURI, permissions);
    } else {
        m_loginViewKit = std::make_unique<QMLoginViewKit>(m_appId, m_redirectURI, permissions, this);
    }
    const std::string serial = std::to_string(APIBase::getApiBaseSeq());
    m_loginViewKit->setSerial(serial);
    m_loginViewKit->setNewloginDelegate(delegate);
    m_loginViewKit->setExtraParams(extraParams);
    const bool opened = m_loginViewKit->openWithExtraParams(extraParams);
    if (opened && delegate != nullptr) {
        m_loginDict[serial] = delegate;
    }
    return opened;
}

bool QuenmarOAuth::incrAuthWithPermissions(const std::vector<std::string>& permissions) {
    if (permissions.empty() || m_accessToken.empty()) {
        return false;
    }
    m_incrLogics.push_back(std::make_unique<QuenmarIncrAuthLogic>(this));
    QuenmarIncrAuthLogic* logic = m_incrLogics.back().get();
    logic->setReportAction(std::string("10788"));
    return authorizeWithPermissions(permissions, {{"isadd", "1"}, {"access_token", m_accessToken}}, logic,
                                    false);
}

bool QuenmarOAuth::reauthorizeWithPermissions(const std::vector<std::string>& permissions) {
    m_permissions = permissions;
    m_userNick.reset();
    m_incrLogics.push_back(std::make_unique<QuenmarIncrAuthLogic>(this));
    return authorizeWithPermissions(permissions, {}, m_incrLogics.back().get(), false);
}

void QuenmarOAuth::logout(QuenmarSessionDelegate* delegate) {
    m_accessToken.clear();
    m_openId.clear();
    m_expirationDate.reset();
    m_permissions.clear();
    OpenApi::clearParam();
    if (m_sessionDelegate != nullptr &&
        m_sessionDelegate->respondsToSession(QuenmarSessionDelegate::SessionMethod::DidLogout)) {
        m_sessionDelegate->quenmarDidLogout();
    } else if (delegate != nullptr &&
               delegate->respondsToSession(QuenmarSessionDelegate::SessionMethod::DidLogout)) {
        delegate->quenmarDidLogout();
    }
}

bool QuenmarOAuth::isSessionValid() const {
    if (m_skey && m_uin) {
        return true;
    }
    return !m_accessToken.empty() && m_expirationDate && *m_expirationDate > Platform::WallClock::Now();
}

bool QuenmarOAuth::isOpenIdValid() const {
    if (m_skey && m_uin) {
        return true;
    }
    return !m_openId.empty();
}

bool QuenmarOAuth::handleOpenURL(const std::string& url) {
    return m_loginViewKit != nullptr && m_loginViewKit->handleOpenURL(url);
}

std::string QuenmarOAuth::getOwnBaseUrl() const {
    return "quenmar" + m_appId + "://" + m_redirectURI;
}

std::map<std::string, std::string> QuenmarOAuth::parseURLParams(const std::string& query) {
    return QMLoginViewKit::parseURLParams(query);
}

std::optional<nlohmann::json> QuenmarOAuth::parseCallbackReply(const std::string& text) {
    if (text.rfind("callback", 0) != 0) {
        return std::nullopt;
    }
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close <= open) {
        return std::nullopt;
    }
    nlohmann::json parsed = Platform::JsonReader::Parse(text.substr(open + 1, close - open - 1));
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

std::string QuenmarOAuth::ApiUrl(const std::string& path) const {
    return QMSdkSettings::GetInstance().openApiBase + "/" + path;
}

void QuenmarOAuth::quenmarDialogLogin(const std::string& token, double expirationDate) {
    m_accessToken = token;
    m_expirationDate = expirationDate;
    QuenmarParams params;
    params.Set("access_token", token);
    requestWithGraphPath("m_me", std::move(params), "GET", this);
}

bool QuenmarOAuth::getOpenId(const std::string& serial) {
    const long long number = std::strtoll(serial.c_str(), nullptr, 10);
    if (!isSessionValid() || number == 0) {
        return false;
    }
    QuenmarParams params;
    params.Set("format", "json");
    params.Set("oauth_consumer_key", m_appId);
    params.Set("access_token", m_accessToken);
    if (isOpenIdValid()) {
        params.Set("openid", m_openId);
    }
    if (m_userGetUserInfo) {
        auto api = std::make_unique<APIBase>(
            this, [this](APIResponse& response) { getOpenIdResponse(response); }, "GET", nullptr);
        api->setSeq(static_cast<std::int32_t>(number));
        api->openUrl(ApiUrl("oauth2.0/m_me"), m_accessToken, std::nullopt, m_appId, std::move(params));
        // Kept under its own key, apart from the open-API calls, until its reply.
        m_apiRequests["m_me:" + serial] = std::move(api);
    }
    return true;
}

void QuenmarOAuth::getOpenIdResponse(APIResponse& response) {
    const std::string key = std::to_string(response.seq);
    if ((!response.jsonResponse.is_object() || response.jsonResponse.empty()) && response.message) {
        if (auto json = parseCallbackReply(*response.message)) {
            response.jsonResponse = *json;
        }
    }
    QuenmarLoginDelegate* delegate = nullptr;
    if (auto it = m_loginDict.find(key); it != m_loginDict.end()) {
        delegate = it->second;
        m_loginDict.erase(it);
    }
    auto pending = m_apiRequests.find("m_me:" + key);
    std::unique_ptr<APIBase> keep;
    if (pending != m_apiRequests.end()) {
        keep = std::move(pending->second);
        m_apiRequests.erase(pending);
    }
    if (!response.jsonResponse.is_object() || response.jsonResponse.empty() || delegate == nullptr) {
        return;
    }
    const auto openid = response.jsonResponse.find("openid");
    if (openid != response.jsonResponse.end() && openid->is_string() && !openid->get<std::string>().empty()) {
        setOpenId(openid->get<std::string>());
        delegate->quenmarDidLogin();
    } else {
        delegate->quenmarDidNotLogin(false);
    }
}

bool QuenmarOAuth::respondsTo(QuenmarRequestDelegate::Method method) const {
    return method == QuenmarRequestDelegate::Method::DidLoad;
}

void QuenmarOAuth::requestDidLoad(QuenmarRequest& /*request*/, const nlohmann::json& /*result*/,
                                  const std::string& data) {
    const auto json = parseCallbackReply(QuenmarRequest::decodeText(data));
    if (json && !json->empty()) {
        const auto openid = json->find("openid");
        setOpenId(openid != json->end() && openid->is_string() ? openid->get<std::string>() : std::string());
        if (m_sessionDelegate != nullptr) {
            m_sessionDelegate->quenmarDidLogin();
        }
    } else if (m_sessionDelegate != nullptr) {
        m_sessionDelegate->quenmarDidNotLogin(false);
    }
}

// The object as its own login delegate.
void QuenmarOAuth::quenmarDidLogin() {
    OpenApi::setQuenmarAuthorizeState(0);
    if (m_sessionDelegate != nullptr) {
        m_sessionDelegate->quenmarDidLogin();
    }
    if (!m_openId.empty()) {
        QMDataReport::qdlSetAccount(m_openId);
    }
}

void QuenmarOAuth::quenmarDidNotLogin(bool cancelled) {
    OpenApi::setQuenmarAuthorizeState(0);
    if (m_sessionDelegate != nullptr) {
        m_sessionDelegate->quenmarDidNotLogin(cancelled);
    }
}

void QuenmarOAuth::quenmarDidNotNetWork() {
    OpenApi::setQuenmarAuthorizeState(0);
    if (m_sessionDelegate != nullptr) {
        m_sessionDelegate->quenmarDidNotNetWork();
    }
}

void QuenmarOAuth::quenmarDidUpdate(QuenmarOAuth* /*oauth*/) {
    OpenApi::setQuenmarAuthorizeState(0);
    if (m_sessionDelegate != nullptr &&
        m_sessionDelegate->respondsToSession(QuenmarSessionDelegate::SessionMethod::DidUpdate)) {
        m_sessionDelegate->quenmarDidUpdate(this);
    }
}

void QuenmarOAuth::quenmarFailedUpdate(int reason) {
    if (m_sessionDelegate != nullptr &&
        m_sessionDelegate->respondsToSession(QuenmarSessionDelegate::SessionMethod::FailedUpdate)) {
        m_sessionDelegate->quenmarFailedUpdate(reason);
    }
}

bool QuenmarOAuth::quenmarNeedPerformIncrAuth(QuenmarOAuth* /*oauth*/,
                                              const std::vector<std::string>& permissions) {
    using M = QuenmarSessionDelegate::SessionMethod;
    if (permissions.empty() || m_sessionDelegate == nullptr ||
        !m_sessionDelegate->respondsToSession(M::NeedPerformIncrAuth) ||
        !m_sessionDelegate->respondsToSession(M::DidUpdate)) {
        return true;
    }
    return m_sessionDelegate->quenmarNeedPerformIncrAuth(this, permissions);
}

bool QuenmarOAuth::quenmarNeedPerformReAuth(QuenmarOAuth* /*oauth*/) {
    using M = QuenmarSessionDelegate::SessionMethod;
    if (m_sessionDelegate == nullptr || !m_sessionDelegate->respondsToSession(M::NeedPerformReAuth) ||
        !m_sessionDelegate->respondsToSession(M::DidUpdate)) {
        return true;
    }
    return m_sessionDelegate->quenmarNeedPerformReAuth(this);
}

void QuenmarOAuth::loginViewKitDidSucceedLogin(QMLoginViewKit& kit, const std::string& serial) {
    StopNotifyNetWork();
    if (serial.empty() || &kit != m_loginViewKit.get()) {
        return;
    }
    auto it = m_loginDict.find(serial);
    if (it == m_loginDict.end()) {
        return;
    }
    QuenmarLoginDelegate* delegate = it->second;
    m_accessToken = kit.accessToken();
    m_expirationDate = kit.expirationDate();
    setEncryToken(kit.encryToken());
    m_payToken = kit.payToken();
    m_passData = kit.passData();
    if (!kit.openId().empty()) {
        setOpenId(kit.openId());
        delegate->quenmarDidLogin();
    } else {
        getOpenId(serial);
    }
}

void QuenmarOAuth::loginViewKitDidFailuredWithError(QMLoginViewKit& kit,
                                                    const std::optional<QuenmarError>& error,
                                                    const std::string& serial) {
    StopNotifyNetWork();
    auto it = m_loginDict.find(serial);
    if (it == m_loginDict.end()) {
        return;
    }
    QuenmarLoginDelegate* delegate = it->second;
    m_loginDict.erase(it);
    if (&kit != m_loginViewKit.get()) {
        return;
    }
    if (!error) {
        delegate->quenmarDidNotLogin(true);
    } else if (error->code == -1009) {
        delegate->quenmarDidNotNetWork();
        ShowNetworkAlert();
    } else {
        delegate->quenmarDidNotLogin(false);
    }
}

bool QuenmarOAuth::StartNotifyNetWork() {
    StopNotifyNetWork();
    auto& reachability = Platform::Reachability::GetInstance();
    if (!reachability.IsReachable()) {
        return false;
    }
    m_timer = std::make_unique<Platform::RepeatingTimer>();
    m_timer->Start(kNetworkCheckPeriod, [this]() { onTimer(); });
    Platform::NotificationCenter::GetDefault().AddObserver(
        &m_reachabilityObserver, Platform::Reachability::kChangedNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { ReachabilityChanged(); });
    m_networkWatch = true;
    // Changes are posted by the watcher thread, or by tests that set the answer themselves.
    reachability.StartNotifier();
    return true;
}

void QuenmarOAuth::StopNotifyNetWork() {
    if (m_timer != nullptr) {
        m_timer->Stop();
        m_timer.reset();
    }
    if (m_networkWatch) {
        Platform::NotificationCenter::GetDefault().RemoveObserver(&m_reachabilityObserver);
        m_networkWatch = false;
    }
}

void QuenmarOAuth::ShowNetworkAlert() {
    // One alert per outage: while one is on screen no second one opens.
    if (m_networkAlert != nullptr && m_networkAlert->IsVisible()) {
        return;
    }
    m_networkAlert = std::make_unique<Platform::Alert>(kNetworkAlertTitle, kNetworkAlertMessage, kAlertButton,
                                                       std::vector<std::string>{});
    m_networkAlert->Show([](int) {});
}

void QuenmarOAuth::ReachabilityChanged() {
    if (!Platform::Reachability::GetInstance().IsReachable()) {
        StopNotifyNetWork();
        ShowNetworkAlert();
    }
}

void QuenmarOAuth::onTimer() {
    if (!Platform::Reachability::GetInstance().IsReachable()) {
        ShowNetworkAlert();
    } else if (m_networkAlert != nullptr && !m_networkAlert->IsVisible()) {
        // The network is back: a later outage may alert again.
        m_networkAlert.reset();
    }
}
