#pragma once

#include "sdk/payment/RequestInfo.h"
#include "sdk/payment/SingalHttpSubject.h"

#include <map>
#include <string>
#include <utility>

class BaseHttpResovle;

// What the key manager tells the flow controller about an exchange.
class RZKeyManagerObserver {
public:
    virtual ~RZKeyManagerObserver() = default;
    virtual void onUpdateSecKey(const std::string& secKey, const std::string& payKey,
                                const std::string& keyTime, const RequestInfoRef& originalRequestInfo,
                                const std::string& offerId, const std::string& openId) = 0;
    virtual void onKeyUpdateError(long code, const std::string& message, const RequestInfoRef& requestInfo,
                                  const std::string& offerId, const std::string& openId) = 0;
    virtual void onUpdateKeyNetworkError(long code, BaseHttpResovle& resolve, const std::string& offerId,
                                         const std::string& openId) = 0;
};

// The keys of the payment session, held in memory per (offer id, open id), and the exchange that renews them.
// The base key, which enciphers the first exchange, is a setting.
class RZKeyManager : public HttpControlDelegate {
public:
    static constexpr const char* kDefaultBaseKey = "RZCorraBaseKey16";

    static RZKeyManager& sharedInstance();
    static void ResetInstance();

    void SetBaseKey(const std::string& key) { m_baseKey = key; }
    const std::string& BaseKey() const { return m_baseKey; }

    bool updating() const { return m_updating; }
    // The pay key that enciphers request bodies; empty when none is held.
    const std::string& CurrentKey() const { return m_current.payKey; }
    const std::string& SecretKey() const { return m_current.secKey; }
    const std::string& KeyTime() const { return m_current.keyTime; }

    void loadKeyByOfferid(const std::string& offerId, const std::string& openId);
    // Keys for a pair, as a finished exchange stores them (tests also plant them).
    void storeKeys(const std::string& offerId, const std::string& openId, const std::string& secKey,
                   const std::string& payKey, const std::string& keyTime);
    // Ignored while an exchange runs, unless that one only refreshes (state 4).
    void updateKeyWithRequestInfo(const RequestInfoRef& info, int state);
    void setObserver(RZKeyManagerObserver* observer) { m_observer = observer; }

    void onFinish(BaseHttpResovle& resolve) override;
    void onError(BaseHttpResovle& resolve) override;

private:
    RZKeyManager() = default;
    struct Keys {
        std::string secKey;
        std::string payKey;
        std::string keyTime;
    };
    std::map<std::pair<std::string, std::string>, Keys> m_keys;
    Keys m_current;
    std::string m_offerId;
    std::string m_openId;
    std::string m_baseKey = kDefaultBaseKey;
    bool m_updating = false;
    int m_state = 4;
    RequestInfoRef m_original;
    RZKeyManagerObserver* m_observer = nullptr;
};
