#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

// Device facts for the platform SDK's reports. Linux has no carrier or cellular link: those read as absent
// unless a test injects them. The WLAN interface is the first up, non-loopback one with an IPv4 address; the
// BSSID is that of the first wireless interface associated with an access point. Failures of the link
// address and reachability reads are printed to the standard output.
class AnaDevicesUtil {
public:
    // What only a phone has; tests inject them.
    struct CellularFacts {
        std::string carrierName; // empty: no SIM provider name
        bool transientConnection = false;
    };

    static int64_t getWifiMacAddress();
    // The link address of the WLAN interface, as linkAddressOf gives it.
    static std::optional<std::string> localWiFiMac();
    // The link address of an interface: six hex bytes joined by ":", upper-cased; nothing when the interface
    // does not exist or has no such address.
    static std::optional<std::string> linkAddressOf(const std::string& interfaceName);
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

    // Tests only. A cellular link in place of the interfaces; a BSSID; a machine name; a total space;
    // reachability flags that cannot be read.
    static void SetCellularFacts(std::optional<CellularFacts> facts);
    static void SetFlagsUnreadable(bool unreadable);
    static void SetWifiBssid(uint64_t bssid);
    static void SetMachineName(std::optional<std::string> machine);
    static void SetTotalSpaceOverride(std::optional<float> bytes);
    static void ResetInstance();
};
