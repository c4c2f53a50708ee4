#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

// Device facts for the platform SDK's reports. Linux has no carrier, cellular link, WiFi BSSID or host CPU
// query: those read as absent unless a test injects them. The WLAN address and reachability come from the
// first up, non-loopback IPv4 interface.
class AnaDevicesUtil {
public:
    // What only a phone has; tests inject them.
    struct CellularFacts {
        std::string carrierName; // empty: no SIM provider name
        bool transientConnection = false;
    };

    static int64_t getWifiMacAddress();
    // The hardware address of "en0", which Linux does not have: always nullopt.
    static std::optional<std::string> localWiFiMac();
    static std::string model();
    static int64_t getRamSize();
    static float getTotalSpace();
    static int64_t getRomSize();
    static std::optional<std::string> getCpuTypeStr();
    static std::string getRosultion();
    static bool networkAvaliable();
    static std::optional<std::string> localWiFiIPAddress();
    static bool activeWWAN();
    static bool activeWLAN();
    static bool is2G();
    static std::string getAPN();
    // The SIM card's carrier; nothing without one (always on the desktop, unless a test injects one).
    static std::optional<std::string> carrierName();
    static std::optional<std::string> getChannelId();
    static std::optional<std::string> getUserDefineId() { return std::nullopt; }
    static nlohmann::json createAppLaunchEventParam(const std::string& openId);

    // Tests only. A cellular link in place of the interfaces; a BSSID; a machine name; a total space.
    static void SetCellularFacts(std::optional<CellularFacts> facts);
    static void SetWifiBssid(uint64_t bssid);
    static void SetMachineName(std::optional<std::string> machine);
    static void SetTotalSpaceOverride(std::optional<float> bytes);
    static void ResetInstance();
};
