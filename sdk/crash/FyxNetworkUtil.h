#pragma once

#include <optional>
#include <string>

// The crash-report SDK's view of the network, from the platform's reachability: no mobile network here, so
// a routed network is a WLAN when an IPv4 interface is up. Disabling is one-way (a crash disables it).
class FyxNetworkUtil {
public:
    static bool networkAvaliable();
    static bool activeWLAN();
    static bool activeWWAN();
    static std::string localWiFiIPAddress();
    static void pingReachabilityInternal();
    // Async-signal-safe.
    static void setDisAbled();
    // Tests only: the WLAN address in place of the interfaces' ("" for none; nullopt: the interfaces again).
    static void SetLocalWiFiAddressForTesting(std::optional<std::string> address);
    static void ResetInstance();
};
