#pragma once

#include "sdk/payment/RequestInfo.h"

#include <cstdint>
#include <map>
#include <string>

namespace Platform {
class UIViewController;
}

// The payment session: who pays, where the payment server is, the purchase under way and the network type.
// Hosts are settings ("host" or "host:port"); every endpoint is https, whatever the secure-order flag says,
// because each one carries the session id and the open key.
class RZGlobalInfoManager {
public:
    static constexpr const char* kDefaultReleaseHost = "api.pay.quenmar.com";
    static constexpr const char* kDefaultHongKongHost = "hk.api.pay.quenmar.com";
    static constexpr const char* kDefaultSandboxHost = "sandbox.api.pay.quenmar.com";
    static constexpr const char* kDefaultDevHost = "10.0.0.2";
    static constexpr const char* kDefaultWatchedHost = "www.quenmar.com";
    static constexpr const char* kVersion = "1.3.7a";

    static RZGlobalInfoManager& singleton();
    // Tests only: the constructed state, the default hosts and the secure-order flag cleared.
    static void ResetInstance();

    // Hosts may be given with a leading "https://" (a test server's base URL); it is dropped. Rebuilds the
    // endpoints when the session can have them.
    void SetHosts(const std::string& release, const std::string& hongKong, const std::string& sandbox,
                  const std::string& dev);
    const std::string& WatchedHost() const { return m_watchedHost; }
    void SetWatchedHost(const std::string& host) { m_watchedHost = host; }

    // The process-wide secure-order flag (the get-config reply's "safe"); whoever changes it rebuilds the
    // endpoints with creatUrlByOfferid.
    static bool SecureOrderFlag();
    static void SetSecureOrderFlag(bool secure);

    // Store the value, then rebuild the endpoints when the environment is one of the three and the offer id
    // is non-empty. Writing the fields directly rebuilds nothing.
    void setCurrentSetting(const std::string& env);
    void setOfferID(const std::string& offerId);
    // Region: takes effect at the next rebuild.
    void setLocal(const std::string& region) { local = region; }

    // Rebuilds the seven endpoints (and the data-report URL); an environment outside the three keeps them.
    void creatUrlByOfferid();

    const std::string& OrderAndDistUrl() const { return m_orderAndDistUrl; }
    const std::string& GetUsernameUrl() const { return m_getUsernameUrl; }
    const std::string& CheckUrl() const { return m_checkUrl; }
    const std::string& GetConfigUrl() const { return m_getConfigUrl; }
    const std::string& ChangeKeyUrl() const { return m_changeKeyUrl; }
    const std::string& RequestMpUrl() const { return m_requestMpUrl; }
    const std::string& ReportRecordUrl() const { return m_reportRecordUrl; }
    // The data report's "log_data" endpoint, built by the same rule.
    const std::string& ReportUrl() const { return m_reportUrl; }
    // The host of the H5 pages: the production host in "release", the sandbox host otherwise.
    std::string H5Host() const;

    // "&key=value" pairs of the allowed extra-info keys, values percent-encoded once; "" without any.
    std::string getExtraInfoString() const;
    static bool isKeyAllowed(const std::string& key);

    // Clears the per-purchase fields; keeps the session, the endpoints and the network type.
    void reset();

    // Keeps `networkType` current from the reachability monitor's change notice.
    void reachabilityChanged(const std::string& name);
    void updateNetworkStatus();

    std::string Version = kVersion;
    std::string CurrentSetting;
    std::string local = "local";
    std::string OfferID;
    std::string OpenId;
    std::string OpenKey;
    std::string SessionID;
    std::string SessionType;
    std::string PfStr;
    std::string PfKeyStr;
    std::string AppKavobillVid = "zochu_jgoy";
    std::string ZoneId = "1";
    std::string productID;
    std::string amt;
    int64_t quantity = 0;
    RequestInfoRef Info;
    std::string Mall_url;
    std::string Result_url;
    std::string otherPath;
    std::string serviceType;
    std::string serviceCode;
    int32_t IsFristFlag = 0;
    std::string SaveTime = "0";
    int64_t RecordNumber = 10;
    std::string Currtime;
    bool IsPrintLog = false;
    // The controller the payment pages are presented over.
    Platform::UIViewController* parentVc = nullptr;
    std::map<std::string, std::string> dictExtra;
    std::string networkType = "0";
    // How often a rebuild of the endpoints was asked for.
    int urlBuilds = 0;

    ~RZGlobalInfoManager();

private:
    RZGlobalInfoManager();

    std::string m_releaseHost = kDefaultReleaseHost;
    std::string m_hongKongHost = kDefaultHongKongHost;
    std::string m_sandboxHost = kDefaultSandboxHost;
    std::string m_devHost = kDefaultDevHost;
    std::string m_watchedHost = kDefaultWatchedHost;

    std::string m_orderAndDistUrl;
    std::string m_getUsernameUrl;
    std::string m_checkUrl;
    std::string m_getConfigUrl;
    std::string m_changeKeyUrl;
    std::string m_requestMpUrl;
    std::string m_reportRecordUrl;
    std::string m_reportUrl;
};
