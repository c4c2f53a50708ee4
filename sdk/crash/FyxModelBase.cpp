#include "sdk/crash/FyxModelBase.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/PropertyList.h"
#include "sdk/crash/FyxBundleUtil.h"
#include "sdk/crash/FyxDeviceUtil.h"
#include "sdk/crash/FyxLog.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <memory>

namespace {

std::mutex g_fyxModelClassMutex;
std::atomic<bool> g_fyxVersionChanged{false};
bool g_fyxModelStale = false;

FyxModelBase*& FyxModelSlot() {
    static FyxModelBase* model = nullptr;
    return model;
}

} // namespace

FyxModelBase& FyxModelBase::getDefualtAnaModel() {
    FyxModelBase*& slot = FyxModelSlot();
    std::lock_guard<std::mutex> lock(g_fyxModelClassMutex);
    if (slot == nullptr) {
        slot = new FyxModelBase();
    } else if (g_fyxModelStale) {
        // Rebuilt in place on next use after a reset, so it reads the settings of that time.
        slot->~FyxModelBase();
        new (slot) FyxModelBase();
    }
    g_fyxModelStale = false;
    return *slot;
}

void FyxModelBase::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_fyxModelClassMutex);
    FyxModelBase*& slot = FyxModelSlot();
    // References callers hold stay valid: the object is rebuilt in place on next use.
    g_fyxModelStale = slot != nullptr;
    g_fyxVersionChanged = false;
}

FyxModelBase::FyxModelBase() {
    m_platformId = 2;
    m_sdkId = "quenmar.mpelta.analytics";
    m_sdkVersion = "1.8.0";
    m_gatewayIP = "unknown";
    m_userid = "10000";
    m_appId = FyxBundleUtil::getBundleId();
    m_bundleId = m_appId;
    m_appVersion = FyxBundleUtil::getBundleShortVer() + "(" + FyxBundleUtil::getBundleVersion() + ")";
    m_appVerbuild = FyxBundleUtil::getKVRCIBuildUUID();
    m_osVerFloat = FyxDeviceUtil::getOSVerFloat();
    m_osVer = FyxDeviceUtil::getOSVersion();
    const std::string key = FyxBundleUtil::getFYXAppKey();
    if (!key.empty()) {
        m_appId = key;
    }
    FYX_LOG("FYX_INFO: appkey %s -bundle id- %s ver %s version %s", m_appId.c_str(), m_bundleId.c_str(),
            m_appVersion.c_str(), m_appVerbuild.c_str());
    m_hardwareModel = FyxDeviceUtil::model();
    m_hardwareOs = m_hardwareModel + ";iPhone OS " + m_osVer;
    m_store = Platform::PlistValue::MakeDictionary();
}

bool FyxModelBase::isVersionChanged() {
    return g_fyxVersionChanged.load();
}

void FyxModelBase::checkVer() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_localVersion.empty()) {
        m_localVersion = getVersionHash();
    }
    const std::string version = appVersion();
    if (!m_localVersion.empty() && m_localVersion == version) {
        return;
    }
    g_fyxVersionChanged = true;
    FYX_LOG("FYX_WARN: version %s changed, will save new version hash %s", m_localVersion.c_str(),
            version.c_str());
    saveVersionHash(version);
}

void FyxModelBase::resetBundlePath(const std::string& folder) {
    if (folder.empty()) {
        return;
    }
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) {
        FYX_LOG("FYX_INFO: create dir %s", folder.c_str());
        if (mkdir(folder.c_str(), 0700) != 0) {
            FYX_LOG("FYX_ERROR: error reset bundle path");
            return;
        }
    }
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_keyStorePath = folder + "/" + kKeyStoreName;
    FYX_LOG("FYX_INFO: reset fyx path %s", m_keyStorePath.c_str());
}

std::string FyxModelBase::GetKeyStorePath() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    initBundleFile();
    return m_keyStorePath;
}

void FyxModelBase::initBundleFile() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const std::string documents = Platform::AppFolders::GetInstance().GetDocumentsFolder();
    if (m_keyStorePath.empty()) {
        m_keyStorePath = documents + "/" + kKeyStoreName;
    }
    if (m_storeLoaded) {
        return;
    }
    m_storeLoaded = true;
    std::optional<Platform::PlistValue> loaded = Platform::PropertyList::ReadFile(m_keyStorePath);
    if (!loaded || !loaded->IsDictionary()) {
        loaded = Platform::PropertyList::ReadFile(documents + "/" + kSecondKeyStoreName);
    }
    m_store = loaded && loaded->IsDictionary() ? std::move(*loaded) : Platform::PlistValue::MakeDictionary();
}

std::string FyxModelBase::getKey(const std::string& key) {
    Platform::PlistValue value;
    return getKeyValue(key, &value) ? value.GetString() : "";
}

bool FyxModelBase::getKeyValue(const std::string& key, Platform::PlistValue* out) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    initBundleFile();
    const Platform::PlistValue* value = m_store.Find(key);
    if (value == nullptr) {
        return false;
    }
    *out = *value;
    return true;
}

void FyxModelBase::setKey(const std::string& key, const Platform::PlistValue& value) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    initBundleFile();
    m_store.Set(key, value);
}

void FyxModelBase::persistKey(const std::string& key, const Platform::PlistValue& value) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    initBundleFile();
    m_store.Set(key, value);
    WriteStoreLocked();
}

void FyxModelBase::unSetKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    initBundleFile();
    m_store.Remove(key);
}

void FyxModelBase::persistAllKey() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    initBundleFile();
    WriteStoreLocked();
}

bool FyxModelBase::WriteStoreLocked() {
    // Owner-only, replaced by rename; a failure keeps the values in memory.
    return Platform::PropertyList::WriteFile(m_keyStorePath, m_store, 0600);
}

std::string FyxModelBase::getVersionHash() {
    return getKey(kVersionHashKey);
}

void FyxModelBase::saveVersionHash(const std::string& version) {
    if (version.empty()) {
        return;
    }
    persistKey(kVersionHashKey, version);
}
