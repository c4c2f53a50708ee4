#pragma once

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
    static void ResetInstance();
};
