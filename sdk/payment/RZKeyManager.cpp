#include "sdk/payment/RZKeyManager.h"

#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/RZGlobalInfoManager.h"

#include <new>

RZKeyManager& RZKeyManager::sharedInstance() {
    static RZKeyManager manager;
    return manager;
}

void RZKeyManager::ResetInstance() {
    RZKeyManager& manager = sharedInstance();
    manager.~RZKeyManager();
    new (&manager) RZKeyManager();
}

void RZKeyManager::loadKeyByOfferid(const std::string& offerId, const std::string& openId) {
    m_offerId = offerId;
    m_openId = openId;
    const auto found = m_keys.find({offerId, openId});
    m_current = found != m_keys.end() ? found->second : Keys();
}

void RZKeyManager::storeKeys(const std::string& offerId, const std::string& openId, const std::string& secKey,
                             const std::string& payKey, const std::string& keyTime) {
    m_keys[{offerId, openId}] = Keys{secKey, payKey, keyTime};
    if (offerId == m_offerId && openId == m_openId) {
        m_current = m_keys[{offerId, openId}];
    }
}

void RZKeyManager::updateKeyWithRequestInfo(const RequestInfoRef& info, int state) {
    if (m_updating && m_state != 4) {
        return;
    }
    m_updating = true;
    m_original = info;
    m_state = state;
    SingalHttpSubject::getIntanceHttpSubject().registerObserver(this);
    HttpClientHelper::report("sdk.iap.changekey");

    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    auto request = std::make_shared<RequestInfo>();
    request->requestKey = "changekey";
    request->url = session.ChangeKeyUrl();
    request->appid = session.OfferID;
    request->openid = session.OpenId;
    request->openKey = session.OpenKey;
    request->session_id = session.SessionID;
    request->session_type = session.SessionType;
    request->pf = session.PfStr;
    request->pfkey = session.PfKeyStr;
    request->changeKeyType = 4;
    request->KeyType = 0;
    HttpClientHelper::start(request);
}

void RZKeyManager::onFinish(BaseHttpResovle& resolve) {
    if (resolve.Info == nullptr || resolve.Info->requestKey != "changekey") {
        return;
    }
    m_updating = false;
    const std::string offerId = resolve.Info->appid;
    const std::string openId = resolve.Info->openid;
    auto* change = dynamic_cast<PayChangeKeyResovle*>(&resolve);
    RequestInfoRef original = std::move(m_original);
    m_original.reset();
    if (resolve.IsEorror || change == nullptr || change->payKey.empty()) {
        if (m_observer != nullptr) {
            m_observer->onKeyUpdateError(resolve.IsEorror ? resolve.EorrorCode : 1000001,
                                         resolve.EorrorMessage, resolve.Info, offerId, openId);
        }
        return;
    }
    storeKeys(offerId, openId, change->secKey, change->payKey, change->payKeyTime);
    // The exchange ran for the session's pair: its keys are the current ones from now on.
    loadKeyByOfferid(offerId, openId);
    if (m_observer != nullptr) {
        m_observer->onUpdateSecKey(change->secKey, change->payKey, change->payKeyTime, original, offerId,
                                   openId);
    }
}

void RZKeyManager::onError(BaseHttpResovle& resolve) {
    if (resolve.Info == nullptr || resolve.Info->requestKey != "changekey") {
        return;
    }
    m_updating = false;
    m_original.reset();
    if (m_observer != nullptr) {
        m_observer->onUpdateKeyNetworkError(1, resolve, resolve.Info->appid, resolve.Info->openid);
    }
}
