#pragma once

#include "sdk/payment/RequestInfo.h"

#include <map>
#include <string>

// The payment session: who pays, where, and the purchase under way. Endpoints are settings: one host per
// environment ("release", its Hong Kong counterpart, "test" and "dev"), each a base URL such as
// "https://host:port".
class RZGlobalInfoManager {
public:
    static constexpr const char* kDefaultReleaseHost = "https://api.pay.quenmar.com";
    static constexpr const char* kDefaultHongKongHost = "https://hk.api.pay.quenmar.com";
    static constexpr const char* kDefaultSandboxHost = "https://sandbox.api.pay.quenmar.com";
    static constexpr const char* kDefaultDevHost = "https://10.0.0.2";
    static constexpr const char* kVersion = "1.3.7a";

    static RZGlobalInfoManager& singleton();
    // Tests only: the constructed state and the default hosts.
    static void ResetInstance();

    void SetHosts(const std::string& release, const std::string& hongKong, const std::string& sandbox,
                  const std::string& dev);
    // The host of the session's environment and region ("" for an environment outside the three).
    std::string CurrentHost() const;
    // "/v1/800/" for "release", "/v1/r/" otherwise.
    std::string PathPrefix() const;

    std::string OrderAndDistUrl() const { return Endpoint("iap_proc"); }
    std::string GetUsernameUrl() const { return Endpoint("iap_proc"); }
    std::string CheckUrl() const { return Endpoint("iap_reprovide"); }
    std::string GetConfigUrl() const { return Endpoint("mobile_get_config"); }
    std::string ChangeKeyUrl() const { return Endpoint("mobile_get_key"); }
    std::string RequestMpUrl() const { return Endpoint("mobile_mp_info"); }
    std::string ReportRecordUrl() const { return Endpoint("mobile_standalong_proc"); }
    std::string ReportUrl() const { return Endpoint("log_data"); }

    void reset();

    // The extra-info string appended to every request's plaintext ("&name=value" pairs).
    std::string getExtraInfoString() const;
    // Rebuilds the endpoint URLs (they follow the settings as they are read here).
    void creatUrlByOfferid() { ++urlBuilds; }
    // The secure-order flag (process-wide; the get-config reply's "safe").
    static bool SecureOrderFlag();
    static void SetSecureOrderFlag(bool secure);

    std::string CurrentSetting;
    std::string OfferID;
    std::string OpenId;
    std::string OpenKey;
    std::string SessionID;
    std::string SessionType;
    std::string PfStr;
    std::string PfKeyStr;
    std::string ZoneId = "1";
    std::string productID;
    std::string amt;
    int quantity = 0;
    std::string Currtime;
    RequestInfoRef Info;
    std::string Mall_url;
    std::string Result_url;
    std::string otherPath;
    std::string serviceType;
    std::string serviceCode;
    std::string saveBillTime;
    std::string saveBillNum;
    std::string gmTime;
    long long RecordNumber = 10;
    // The payment vid the key exchange sends.
    std::string AppKavobillVid = "zochu_jgoy";
    // The network type code ("0" not reachable).
    std::string networkType = "0";
    // How often the URLs were rebuilt.
    int urlBuilds = 0;
    int isFristFlag = 0;
    // Opaque: only whether one is set matters here.
    void* parentVc = nullptr;
    std::string local = "local";
    std::string Version = kVersion;
    bool isEnLog = false;
    std::map<std::string, std::string> dictExtra;

private:
    RZGlobalInfoManager() = default;
    std::string Endpoint(const char* ending) const;

    std::string m_releaseHost = kDefaultReleaseHost;
    std::string m_hongKongHost = kDefaultHongKongHost;
    std::string m_sandboxHost = kDefaultSandboxHost;
    std::string m_devHost = kDefaultDevHost;
};
