#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Platform {

// Network reachability: the network counts as reachable when the kernel has a default route (IPv4 or IPv6,
// read over netlink). The flags use the system's reachability bits; this system has no mobile network, so
// the WWAN bit is never set and a routed network is a WLAN. A watcher thread follows the kernel's route
// changes and posts kChangedNotification on the main queue (through the default notification centre) when
// the answer changes. Tests set the answer instead of the kernel's and post changes themselves.
class Reachability {
public:
    static constexpr uint32_t kFlagTransientConnection = 1u << 0;
    static constexpr uint32_t kFlagReachable = 1u << 1;
    static constexpr uint32_t kFlagConnectionRequired = 1u << 2;
    static constexpr uint32_t kFlagIsLocalAddress = 1u << 16;
    static constexpr uint32_t kFlagIsDirect = 1u << 17;
    static constexpr uint32_t kFlagIsWWAN = 1u << 18;

    enum class Status { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

    static constexpr const char* kChangedNotification = "kNetworkReachabilityChangedNotification";

    static Reachability& GetInstance();
    // Tests only: the watcher stopped, the kernel's answer back.
    static void ResetInstance();

    // False when the kernel cannot be asked (the flags are left alone then).
    bool GetFlags(uint32_t* flags);
    Status GetStatus();
    bool IsReachable() { return GetStatus() != Status::NotReachable; }
    // The network type code of the SDKs: "4" (WiFi) when routed, "0" when not.
    std::string GetNetworkTypeCode();
    // The IPv4 address of the first interface that is up, not loopback and has one; nothing without.
    static std::optional<std::string> GetLocalWiFiAddress();

    // Follows route changes on a thread of its own; false when the kernel's notices cannot be had.
    bool StartNotifier();
    void StopNotifier();
    bool IsNotifierRunning() const { return m_watcher.joinable(); }

    // Tests only: the route answer in place of the kernel's (nothing: the kernel's again); posts the change
    // notice on the main queue when the answer changes, like the watcher does.
    void SetRoutedForTesting(std::optional<bool> routed);
    // Tests only: posts the change notice on the main queue now.
    void PostChangeForTesting();

    // Asks the kernel over netlink whether a default route exists; nothing when it cannot be asked.
    static std::optional<bool> QueryDefaultRoute();

    ~Reachability();

private:
    Reachability() = default;
    void WatchLoop(int routeSocket, int wakeFd);
    std::optional<bool> CurrentRouted();
    void PostChange();

    std::mutex m_mutex;
    std::optional<bool> m_testRouted;
    std::optional<bool> m_lastPosted;
    std::thread m_watcher;
    int m_wakeFd = -1;
};

} // namespace Platform
