#include "sdk/payment/RZGlobalInfoManager.h"

#include <new>

namespace {
bool g_paySecureOrder = false;
} // namespace

bool RZGlobalInfoManager::SecureOrderFlag() {
    return g_paySecureOrder;
}

void RZGlobalInfoManager::SetSecureOrderFlag(bool secure) {
    g_paySecureOrder = secure;
}

std::string RZGlobalInfoManager::getExtraInfoString() const {
    return std::string();
}

RZGlobalInfoManager& RZGlobalInfoManager::singleton() {
    static RZGlobalInfoManager manager;
    return manager;
}

void RZGlobalInfoManager::ResetInstance() {
    RZGlobalInfoManager& manager = singleton();
    manager.~RZGlobalInfoManager();
    new (&manager) RZGlobalInfoManager();
    g_paySecureOrder = false;
}

void RZGlobalInfoManager::SetHosts(const std::string& release, const std::string& hongKong,
                                   const std::string& sandbox, const std::string& dev) {
    m_releaseHost = release;
    m_hongKongHost = hongKong;
    m_sandboxHost = sandbox;
    m_devHost = dev;
}

std::string RZGlobalInfoManager::CurrentHost() const {
    if (CurrentSetting == "release") {
        return local == "hongkong" ? m_hongKongHost : m_releaseHost;
    }
    if (CurrentSetting == "test") {
        return m_sandboxHost;
    }
    if (CurrentSetting == "dev") {
        return m_devHost;
    }
    return std::string();
}

std::string RZGlobalInfoManager::PathPrefix() const {
    return CurrentSetting == "release" ? "/v1/800/" : "/v1/r/";
}

std::string RZGlobalInfoManager::Endpoint(const char* ending) const {
    const std::string host = CurrentHost();
    if (host.empty()) {
        return std::string();
    }
    return host + PathPrefix() + OfferID + "/" + ending;
}

void RZGlobalInfoManager::reset() {
    saveBillNum.clear();
    saveBillTime.clear();
    Currtime.clear();
    local.clear();
    ZoneId.clear();
    productID.clear();
    amt.clear();
    quantity = 0;
    Info.reset();
    Mall_url.clear();
    Result_url.clear();
    parentVc = nullptr;
    dictExtra.clear();
    otherPath.clear();
    serviceCode.clear();
    serviceType.clear();
}
