#pragma once

#include "sdk/messenger_a/APIBase.h"

#include "platform/foundation/PlistValue.h"

#include <memory>
#include <string>

class APIResponse;

// The SDK's switches, kept in Documents/QMSdkConfig.plist and refreshed from the policy endpoint.
class ConfigManager : public APIBaseTarget {
public:
    static constexpr const char* kFileName = "QMSdkConfig.plist";
    static constexpr const char* kPolicyPath = "/peltaconnectopen/openapi/policy_conf";

    static ConfigManager& GetInstance();
    // Tests only: the defaults again, read anew from the current Documents folder on next use.
    static void ResetInstance();

    bool requestConfig();
    // Sends the policy request only when the stored values are older than their frequency.
    void updateConfig();
    bool isDataReportEnable() const;
    void loadLocalConfig();
    bool saveLocalConfig();
    void requestConfigResponse(APIResponse& response);

    const Platform::PlistValue& config() const {
        EnsureLoaded();
        return m_config;
    }
    void setConfig(Platform::PlistValue config) {
        EnsureLoaded();
        m_config = std::move(config);
    }
    const std::string& appid() const { return m_appid; }
    void setAppid(const std::string& appid) { m_appid = appid; }
    const std::string& path() const {
        EnsureLoaded();
        return m_path;
    }

private:
    ConfigManager();
    void EnsureLoaded() const;

    Platform::PlistValue m_config;
    std::string m_appid;
    std::string m_iosver;
    std::string m_path;
    std::unique_ptr<APIBase> m_apiRequest;
    bool m_loaded = false;
};
