#include "sdk/messenger_a/ConfigManager.h"

#include "platform/foundation/ClampedInteger.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/WallClock.h"
#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/QMDataReport.h"
#include "sdk/messenger_a/QMSdkSettings.h"

#include <mutex>
#include <new>
#include <sys/stat.h>

namespace {
std::mutex g_quenmarConfigLock;

Platform::PlistValue QuenmarConfigDefaults() {
    Platform::PlistValue config = Platform::PlistValue::MakeDictionary();
    config.Set("DataReportEnable", true);
    config.Set("SafariEnable", true);
    config.Set("WebViewEnable", true);
    config.Set("ConfigTimeStamp", 0.0);
    config.Set("ConfigTimeFrequency", 24.0);
    config.Set("CommonSSo", 1);
    config.Set("CommonSSoBriskVersion", "3.5.0");
    config.Set("CommonSSOBriskSchema", "newbrisksdk");
    return config;
}
} // namespace

ConfigManager& ConfigManager::GetInstance() {
    std::lock_guard<std::mutex> lock(g_quenmarConfigLock);
    static ConfigManager instance;
    return instance;
}

void ConfigManager::ResetInstance() {
    ConfigManager& instance = GetInstance();
    std::lock_guard<std::mutex> lock(g_quenmarConfigLock);
    instance.~ConfigManager();
    new (&instance) ConfigManager();
}

ConfigManager::ConfigManager() : m_config(QuenmarConfigDefaults()) {}

void ConfigManager::EnsureLoaded() const {
    if (m_loaded) {
        return;
    }
    // Read on first use, so the folders a test or the shell sets are the ones taken.
    auto* self = const_cast<ConfigManager*>(this);
    self->m_loaded = true;
    self->m_path = Platform::AppFolders::GetInstance().GetDocumentsFolder() + "/" + kFileName;
    self->m_iosver = Platform::AppInfo::GetInstance().GetSystemVersion();
    self->loadLocalConfig();
}

void ConfigManager::loadLocalConfig() {
    EnsureLoaded();
    struct stat info {};
    if (stat(m_path.c_str(), &info) != 0) {
        return;
    }
    auto file = Platform::PropertyList::ReadFile(m_path);
    if (file && file->IsDictionary()) {
        m_config = std::move(*file);
    }
}

bool ConfigManager::saveLocalConfig() {
    EnsureLoaded();
    m_config.Set("ConfigTimeStamp", Platform::WallClock::Now());
    return Platform::PropertyList::WriteFile(m_path, m_config);
}

bool ConfigManager::isDataReportEnable() const {
    EnsureLoaded();
    const Platform::PlistValue* value = m_config.Find("DataReportEnable");
    return value != nullptr && value->GetBoolean();
}

void ConfigManager::updateConfig() {
    EnsureLoaded();
    const Platform::PlistValue* stamp = m_config.Find("ConfigTimeStamp");
    const Platform::PlistValue* frequency = m_config.Find("ConfigTimeFrequency");
    const double since = Platform::WallClock::Now() - (stamp != nullptr ? stamp->GetReal() : 0.0);
    if (since > (frequency != nullptr ? frequency->GetReal() : 0.0) * 3600.0) {
        requestConfig();
    }
}

bool ConfigManager::requestConfig() {
    EnsureLoaded();
    QuenmarParams params;
    params.Set("client_id", m_appid);
    params.Set("sdkv", "1.3");
    params.Set("sdkp", "i");
    params.Set("status_os", m_iosver);
    params.Set("status_version", "6.0");
    if (m_apiRequest == nullptr) {
        m_apiRequest = std::make_unique<APIBase>(
            this, [this](APIResponse& response) { requestConfigResponse(response); }, "GET", nullptr);
        // The policy endpoint reads its own version values, not the open API's.
        m_apiRequest->setOwnParamsWin(true);
    }
    const std::string url = QMSdkSettings::GetInstance().connectBase + kPolicyPath;
    m_apiRequest->openUrl(url, std::nullopt, std::nullopt, m_appid, std::move(params));
    return true;
}

void ConfigManager::requestConfigResponse(APIResponse& response) {
    EnsureLoaded();
    if (response.retCode != 0) {
        return;
    }
    const nlohmann::json& json = response.jsonResponse;
    if (json.is_object()) {
        const auto ret = json.find("ret");
        if (ret != json.end() && ret->is_number() && ret->get<double>() != 0) {
            return;
        }
    }
    bool copied = false;
    auto copyNumber = [&](const char* from, const char* to, bool asBool, bool asInt) {
        if (!json.is_object() || !json.contains(from) || !json[from].is_number()) {
            return;
        }
        const double value = json[from].get<double>();
        if (asBool) {
            m_config.Set(to, value != 0);
        } else if (asInt) {
            m_config.Set(to, Platform::ClampedInteger<std::int64_t>(value));
        } else {
            m_config.Set(to, value);
        }
        copied = true;
    };
    auto copyText = [&](const char* from, const char* to) {
        if (!json.is_object() || !json.contains(from) || !json[from].is_string()) {
            return;
        }
        m_config.Set(to, json[from].get<std::string>());
        copied = true;
    };
    copyNumber("Common_ta_enable", "DataReportEnable", true, false);
    copyNumber("Common_frequency", "ConfigTimeFrequency", false, false);
    copyNumber("Common_SSO", "CommonSSo", false, true);
    copyText("Common_SSO_BriskVersion", "CommonSSoBriskVersion");
    copyText("Common_SSO_BriskSchema", "CommonSSOBriskSchema");
    if (copied) {
        saveLocalConfig();
    }
    QMDataReport::qdlSetEnable(isDataReportEnable());
}
