#include "sdk/payment/RZGlobalInfoManager.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "sdk/payment/RZURLTool.h"

#include <memory>

namespace {

std::unique_ptr<RZGlobalInfoManager>& PaySettingsSlot() {
    static std::unique_ptr<RZGlobalInfoManager> slot;
    return slot;
}

bool& PaySecureOrderFlag() {
    static bool flag = false;
    return flag;
}

std::string PayBareHost(const std::string& host) {
    static const std::string kSchemes[] = {"https://", "http://"};
    for (const std::string& scheme : kSchemes) {
        if (host.rfind(scheme, 0) == 0) {
            return host.substr(scheme.size());
        }
    }
    return host;
}

bool PayIsKnownEnvironment(const std::string& env) {
    return env == "release" || env == "test" || env == "dev";
}

constexpr const char* kPayExtraKeys[] = {"app_define_info", "app_extra", "app_reserve_1", "app_reserve_2",
                                         "app_reserve_3"};

} // namespace

RZGlobalInfoManager& RZGlobalInfoManager::singleton() {
    std::unique_ptr<RZGlobalInfoManager>& slot = PaySettingsSlot();
    if (!slot) {
        slot.reset(new RZGlobalInfoManager());
    }
    return *slot;
}

void RZGlobalInfoManager::ResetInstance() {
    // Made again on next use, so it subscribes to the notices of that test's centre.
    PaySettingsSlot().reset();
    PaySecureOrderFlag() = false;
}

RZGlobalInfoManager::RZGlobalInfoManager() {
    Platform::NotificationCenter::GetDefault().AddObserver(
        this, Platform::Reachability::kChangedNotification,
        [this](const std::string& name, const Platform::NotificationCenter::UserInfo&) {
            reachabilityChanged(name);
        });
    // The start line would go through the SDK's log, which is off while the session is being made.
    if (!Platform::Reachability::GetInstance().IsNotifierRunning()) {
        Platform::Reachability::GetInstance().StartNotifier();
    }
}

RZGlobalInfoManager::~RZGlobalInfoManager() {
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
}

void RZGlobalInfoManager::SetHosts(const std::string& release, const std::string& hongKong,
                                   const std::string& sandbox, const std::string& dev) {
    m_releaseHost = PayBareHost(release);
    m_hongKongHost = PayBareHost(hongKong);
    m_sandboxHost = PayBareHost(sandbox);
    m_devHost = PayBareHost(dev);
    if (PayIsKnownEnvironment(CurrentSetting) && !OfferID.empty()) {
        creatUrlByOfferid();
    }
}

bool RZGlobalInfoManager::SecureOrderFlag() {
    return PaySecureOrderFlag();
}

void RZGlobalInfoManager::SetSecureOrderFlag(bool secure) {
    PaySecureOrderFlag() = secure;
}

void RZGlobalInfoManager::setCurrentSetting(const std::string& env) {
    CurrentSetting = env;
    if (PayIsKnownEnvironment(CurrentSetting) && !OfferID.empty()) {
        creatUrlByOfferid();
    }
}

void RZGlobalInfoManager::setOfferID(const std::string& offerId) {
    OfferID = offerId;
    if (PayIsKnownEnvironment(CurrentSetting) && !OfferID.empty()) {
        creatUrlByOfferid();
    }
}

void RZGlobalInfoManager::creatUrlByOfferid() {
    ++urlBuilds;
    std::string host;
    std::string reportSegment = "r";
    if (CurrentSetting == "release") {
        host = local == "hongkong" ? m_hongKongHost : m_releaseHost;
        reportSegment = "800";
    } else if (CurrentSetting == "test") {
        host = m_sandboxHost;
    } else if (CurrentSetting == "dev") {
        host = m_devHost;
    } else {
        return;
    }
    // The secure-order flag would pick http for the order URL; every endpoint stays https instead.
    const auto url = [&](const std::string& segment, const char* cgi) {
        return "https://" + host + "/v1/" + segment + "/" + OfferID + "/" + cgi;
    };
    m_orderAndDistUrl = url("r", "iap_proc");
    m_getUsernameUrl = url("r", "iap_proc");
    m_changeKeyUrl = url("r", "mobile_get_key");
    m_checkUrl = url("r", "iap_reprovide");
    m_requestMpUrl = url("r", "mobile_mp_info");
    m_getConfigUrl = url("r", "mobile_get_config");
    m_reportRecordUrl = url(reportSegment, "mobile_standalong_proc");
    m_reportUrl = url(reportSegment, "log_data");
}

std::string RZGlobalInfoManager::H5Host() const {
    return CurrentSetting == "release" ? m_releaseHost : m_sandboxHost;
}

bool RZGlobalInfoManager::isKeyAllowed(const std::string& key) {
    for (const char* allowed : kPayExtraKeys) {
        if (key == allowed) {
            return true;
        }
    }
    return false;
}

std::string RZGlobalInfoManager::getExtraInfoString() const {
    std::string text;
    for (const auto& [key, value] : dictExtra) {
        if (!isKeyAllowed(key)) {
            continue;
        }
        const std::string encoded = RZURLTool::urlEncode(value, 1);
        if (!encoded.empty()) {
            text += "&" + key + "=" + encoded;
        }
    }
    return text;
}

void RZGlobalInfoManager::reset() {
    SaveTime.clear();
    Currtime.clear();
    local.clear();
    ZoneId.clear();
    productID.clear();
    amt.clear();
    Info.reset();
    Mall_url.clear();
    Result_url.clear();
    parentVc = nullptr;
    dictExtra.clear();
    otherPath.clear();
    quantity = 0;
    RecordNumber = 0;
    serviceCode.clear();
    serviceType.clear();
}

void RZGlobalInfoManager::reachabilityChanged(const std::string& name) {
    if (name != Platform::Reachability::kChangedNotification) {
        return;
    }
    // The monitor's notice may come from its own thread in other set-ups: the field is written on the main
    // thread only.
    Platform::MainQueue::GetInstance().Post([] {
        if (PaySettingsSlot()) {
            PaySettingsSlot()->updateNetworkStatus();
        }
    });
}

void RZGlobalInfoManager::updateNetworkStatus() {
    networkType = Platform::Reachability::GetInstance().GetNetworkTypeCode();
}
