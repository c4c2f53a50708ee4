#include "sdk/platform/AnaDevicesUtil.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/ScreenFacts.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>

namespace {

struct AnaDeviceOverrides {
    std::optional<AnaDevicesUtil::CellularFacts> cellular;
    uint64_t bssid = 0;
    std::optional<std::string> machine;
    std::optional<float> totalSpace;
};

std::mutex g_anaDeviceMutex;

AnaDeviceOverrides& AnaOverrides() {
    static AnaDeviceOverrides overrides;
    return overrides;
}

AnaDeviceOverrides AnaOverridesCopy() {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    return AnaOverrides();
}

// Keeps the characters a URL may hold as they are and escapes the rest, as the system's default escaping
// of a text does.
std::string AnaEscapeDefault(const std::string& text) {
    static const char* kKept = "!$&'()*+,-./:;=?@_~#[]";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            (c != 0 && std::strchr(kKept, c) != nullptr)) {
            out += static_cast<char>(c);
        } else {
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

} // namespace

int64_t AnaDevicesUtil::getWifiMacAddress() {
    return static_cast<int64_t>(AnaOverridesCopy().bssid);
}

std::optional<std::string> AnaDevicesUtil::localWiFiMac() {
    // No "en0" here, and no other interface's address stands in for it.
    return std::nullopt;
}

std::string AnaDevicesUtil::model() {
    const AnaDeviceOverrides overrides = AnaOverridesCopy();
    if (overrides.machine) {
        return *overrides.machine;
    }
    struct utsname name;
    if (uname(&name) != 0) {
        return "";
    }
    return name.machine;
}

int64_t AnaDevicesUtil::getRamSize() {
    struct sysinfo info;
    if (sysinfo(&info) != 0) {
        return 0;
    }
    const uint64_t bytes = static_cast<uint64_t>(info.totalram) * info.mem_unit;
    return static_cast<int64_t>(bytes >> 20);
}

float AnaDevicesUtil::getTotalSpace() {
    const AnaDeviceOverrides overrides = AnaOverridesCopy();
    if (overrides.totalSpace) {
        return *overrides.totalSpace;
    }
    struct statvfs info;
    const std::string& documents = Platform::AppFolders::GetInstance().GetDocumentsFolder();
    if (statvfs(documents.c_str(), &info) != 0) {
        return -1.0f;
    }
    return static_cast<float>(static_cast<double>(info.f_blocks) * static_cast<double>(info.f_frsize));
}

int64_t AnaDevicesUtil::getRomSize() {
    return static_cast<int64_t>(getTotalSpace() / 1024.0f / 1024.0f / 1024.0f);
}

std::optional<std::string> AnaDevicesUtil::getCpuTypeStr() {
    return std::nullopt;
}

std::string AnaDevicesUtil::getRosultion() {
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    const int scale = static_cast<int>(screen.GetScale());
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d*%d", scale * static_cast<int>(screen.GetWidth()),
                  scale * static_cast<int>(screen.GetHeight()));
    return buffer;
}

std::optional<std::string> AnaDevicesUtil::localWiFiIPAddress() {
    return Platform::Reachability::GetLocalWiFiAddress();
}

bool AnaDevicesUtil::networkAvaliable() {
    if (AnaOverridesCopy().cellular) {
        return true;
    }
    return Platform::Reachability::GetInstance().IsReachable();
}

bool AnaDevicesUtil::activeWWAN() {
    return networkAvaliable() && AnaOverridesCopy().cellular.has_value();
}

bool AnaDevicesUtil::activeWLAN() {
    if (AnaOverridesCopy().cellular) {
        return false; // the injected link replaces the interfaces
    }
    return networkAvaliable() && localWiFiIPAddress().has_value();
}

bool AnaDevicesUtil::is2G() {
    const AnaDeviceOverrides overrides = AnaOverridesCopy();
    return networkAvaliable() && overrides.cellular && overrides.cellular->transientConnection;
}

std::optional<std::string> AnaDevicesUtil::carrierName() {
    const AnaDeviceOverrides overrides = AnaOverridesCopy();
    if (!overrides.cellular || overrides.cellular->carrierName.empty()) {
        return std::nullopt;
    }
    return overrides.cellular->carrierName;
}

std::string AnaDevicesUtil::getAPN() {
    if (activeWLAN()) {
        return "WiFi";
    }
    if (!activeWWAN()) {
        return "unknown";
    }
    const std::string carrier = carrierName().value_or("unkown");
    return AnaEscapeDefault(carrier) + ";" + (is2G() ? "2G" : "3G");
}

std::optional<std::string> AnaDevicesUtil::getChannelId() {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    if (!info.HasValue("CHANNEL_VISTRO")) {
        return std::nullopt;
    }
    return info.GetValue("CHANNEL_VISTRO");
}

nlohmann::json AnaDevicesUtil::createAppLaunchEventParam(const std::string& openId) {
    nlohmann::json params = nlohmann::json::object();
    const std::optional<std::string> mac = localWiFiMac();
    if (mac && !mac->empty()) {
        params["A6"] = *mac;
    }
    if (!openId.empty()) {
        params["A8"] = openId;
    }
    params["A9"] = "Apple";
    params["A10"] = model();
    params["A14"] = getRomSize();
    params["A15"] = getRamSize();
    const std::optional<std::string> cpu = getCpuTypeStr();
    if (cpu && !cpu->empty()) {
        params["A16"] = *cpu;
    }
    params["A17"] = getRosultion();
    const std::string apn = getAPN();
    if (!apn.empty()) {
        params["A19"] = apn;
    }
    const int64_t bssid = getWifiMacAddress();
    if (bssid != 0) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(bssid));
        params["A20"] = buffer;
    }
    const std::optional<std::string> channel = getChannelId();
    if (channel && !channel->empty()) {
        params["A23"] = *channel;
    }
    const std::string version = Platform::AppInfo::GetInstance().GetBuildVersion();
    if (!version.empty()) {
        params["A24"] = version;
    }
    return params;
}

void AnaDevicesUtil::SetCellularFacts(std::optional<CellularFacts> facts) {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    AnaOverrides().cellular = std::move(facts);
}

void AnaDevicesUtil::SetWifiBssid(uint64_t bssid) {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    AnaOverrides().bssid = bssid;
}

void AnaDevicesUtil::SetMachineName(std::optional<std::string> machine) {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    AnaOverrides().machine = std::move(machine);
}

void AnaDevicesUtil::SetTotalSpaceOverride(std::optional<float> bytes) {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    AnaOverrides().totalSpace = bytes;
}

void AnaDevicesUtil::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    AnaOverrides() = AnaDeviceOverrides();
}
