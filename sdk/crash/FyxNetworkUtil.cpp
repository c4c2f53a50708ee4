/*
 * Answers whether a network is up and of which kind, from flags cached in file-wide state. The
 * queries go through pingReachabilityInternal, which refreshes the cache once it is more than 30
 * seconds old. The mutex is recursive because these functions call each other while holding it.
 * The disabled flag is atomic and stands outside that mutex.
 */
#include "sdk/crash/FyxNetworkUtil.h"

#include "platform/foundation/Reachability.h"
#include "platform/foundation/WallClock.h"
#include "sdk/crash/FyxLog.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> g_fyxNetDisabled{false};
std::recursive_mutex g_fyxNetMutex;
double g_fyxNetLastCheck = 0.0;
bool g_fyxNetReachable = false;
bool g_fyxNetWLAN = false;
bool g_fyxNetWWAN = false;
bool g_fyxNetChecked = false;
std::optional<std::string> g_fyxNetTestAddress;

} // namespace

void FyxNetworkUtil::pingReachabilityInternal() {
    if (g_fyxNetDisabled) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(g_fyxNetMutex);
    const double now = Platform::WallClock::Now();
    // An answer exactly 30 seconds old is still reused; at 31 the flags are read again. The first
    // call has nothing to reuse.
    if (g_fyxNetChecked && !(now - g_fyxNetLastCheck > 30.0)) {
        return;
    }
    // Marked before the read, so a failed read also waits out the 30 seconds, with the earlier
    // answers still in force.
    g_fyxNetChecked = true;
    g_fyxNetLastCheck = now;
    uint32_t flags = 0;
    if (!Platform::Reachability::GetInstance().GetFlags(&flags)) {
        FYX_LOG("FYX_ERROR: Error. Could not recover network reachability flags\n");
        return;
    }
    g_fyxNetReachable = (flags & Platform::Reachability::kFlagReachable) != 0 &&
                        (flags & Platform::Reachability::kFlagConnectionRequired) == 0;
    g_fyxNetWWAN = g_fyxNetReachable && (flags & Platform::Reachability::kFlagIsWWAN) != 0;
    // A reachable network that is not mobile and has no local address counts as neither kind:
    // networkAvaliable gives true, activeWLAN and activeWWAN both false.
    g_fyxNetWLAN = g_fyxNetReachable && !g_fyxNetWWAN && !localWiFiIPAddress().empty();
    FYX_LOG("FYX_INFO: status icond %d isWW %d isWL %d", g_fyxNetReachable ? 1 : 0, g_fyxNetWWAN ? 1 : 0,
            g_fyxNetWLAN ? 1 : 0);
}

bool FyxNetworkUtil::networkAvaliable() {
    if (g_fyxNetDisabled) {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(g_fyxNetMutex);
    pingReachabilityInternal();
    return g_fyxNetReachable;
}

bool FyxNetworkUtil::activeWLAN() {
    if (!networkAvaliable()) {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(g_fyxNetMutex);
    return g_fyxNetWLAN;
}

bool FyxNetworkUtil::activeWWAN() {
    if (!networkAvaliable()) {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(g_fyxNetMutex);
    return g_fyxNetWWAN;
}

std::string FyxNetworkUtil::localWiFiIPAddress() {
    {
        std::lock_guard<std::recursive_mutex> lock(g_fyxNetMutex);
        if (g_fyxNetTestAddress) {
            return *g_fyxNetTestAddress;
        }
    }
    return Platform::Reachability::GetLocalWiFiAddress().value_or("");
}

void FyxNetworkUtil::setDisAbled() {
    // Just an atomic store: taking the mutex here could block for good if the interrupted thread
    // holds it.
    g_fyxNetDisabled = true;
}

void FyxNetworkUtil::SetLocalWiFiAddressForTesting(std::optional<std::string> address) {
    std::lock_guard<std::recursive_mutex> lock(g_fyxNetMutex);
    g_fyxNetTestAddress = std::move(address);
    // Makes the next query read the flags again instead of reusing a WLAN answer based on the old
    // address.
    g_fyxNetChecked = false;
}

void FyxNetworkUtil::ResetInstance() {
    std::lock_guard<std::recursive_mutex> lock(g_fyxNetMutex);
    g_fyxNetTestAddress.reset();
    g_fyxNetDisabled = false;
    g_fyxNetLastCheck = 0.0;
    g_fyxNetReachable = g_fyxNetWLAN = g_fyxNetWWAN = g_fyxNetChecked = false;
}
