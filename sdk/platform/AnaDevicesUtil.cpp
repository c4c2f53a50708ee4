/*
 * Collects facts about the device, its hardware and its network from Linux system calls and
 * platform classes, and assembles them into the launch event's parameters. Values put in through
 * the setters take the place of the system's own and are shared under one mutex. networkAvaliable
 * refreshes the stored reachability flags, which activeWWAN and is2G read afterwards, so that call
 * has to come first. getAPN builds on these checks to name the connection.
 */
#include "sdk/platform/AnaDevicesUtil.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/ScreenFacts.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/wireless.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>

namespace {

// The default of each member means "ask the system". For bssid that is 0, which AnaAccessPointOf
// does not report as an access point either.
struct AnaDeviceOverrides {
    std::optional<AnaDevicesUtil::CellularFacts> cellular;
    uint64_t bssid = 0;
    std::optional<std::string> machine;
    std::optional<float> totalSpace;
    bool flagsUnreadable = false;
};

// Guards the overrides only; the flags below are atomic and are read without it.
std::mutex g_anaDeviceMutex;
// The reachability flags read last; kept when a later read fails.
std::atomic<uint32_t> g_anaReachabilityFlags{0};

// Returns the live object, so a caller must hold g_anaDeviceMutex for as long as it uses the
// reference.
AnaDeviceOverrides& AnaOverrides() {
    static AnaDeviceOverrides overrides;
    return overrides;
}

// Readers work on a copy, so the lock is not held during system calls and one reader sees a
// consistent set of values.
AnaDeviceOverrides AnaOverridesCopy() {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    return AnaOverrides();
}

// Keeps the characters a URL may hold as they are and escapes the rest, as the system's default escaping
// of a text does.
std::string AnaEscapeDefault(const std::string& text) {
    // The percent sign is not in this list, so it is escaped too: "A&B 1%" becomes "A&B%201%25".
    static const char* kKept = "!$&'()*+,-./:;=?@_~#[]";
    std::string out;
    // The bytes are taken as unsigned so that one above 0x7F prints as two hex digits; a UTF-8 "é"
    // becomes "%C3%A9".
    for (unsigned char c : text) {
        // strchr also finds the terminating zero of the list, so without the test for 0 a zero
        // byte would be kept unescaped.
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

// The name of the interface the WLAN address is read from: the first up, non-loopback one with an IPv4
// address; empty without one.
std::string AnaWlanInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return "";
    }
    std::string name;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An entry may have no address at all, so the pointer is tested before the family is read.
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET &&
            entry->ifa_name != nullptr && (entry->ifa_flags & IFF_UP) != 0 &&
            (entry->ifa_flags & IFF_LOOPBACK) == 0) {
            // The name is copied here because freeifaddrs releases the memory it points to.
            name = entry->ifa_name;
            break;
        }
    }
    freeifaddrs(list);
    return name;
}

// The access point a wireless interface is associated with; nothing for an interface that is not wireless
// or not associated.
std::optional<uint64_t> AnaAccessPointOf(int fd, const char* interfaceName) {
    iwreq request = {};
    // The request starts zeroed and at most IFNAMSIZ - 1 characters are copied, so the name stays
    // terminated.
    std::strncpy(request.ifr_name, interfaceName, IFNAMSIZ - 1);
    if (ioctl(fd, SIOCGIWAP, &request) != 0) {
        return std::nullopt;
    }
    uint64_t bssid = 0;
    for (int i = 0; i < 6; ++i) {
        // The first byte ends up highest: 00:11:22:33:44:55 gives 0x001122334455. The cast keeps
        // bytes above 0x7F from being sign-extended over the others.
        bssid = (bssid << 8) | static_cast<unsigned char>(request.u.ap_addr.sa_data[i]);
    }
    if (bssid == 0) {
        return std::nullopt;
    }
    return bssid;
}

// The machine name: "hw.machine" of the kernel (or the one a test set).
std::string AnaMachine() {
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

} // namespace

// The result is the address of the access point the device is joined to, not the device's own,
// which localWiFiMac returns. It is 0 when no interface reports one.
int64_t AnaDevicesUtil::getWifiMacAddress() {
    if (const uint64_t injected = AnaOverridesCopy().bssid; injected != 0) {
        return static_cast<int64_t>(injected);
    }
    // The first interface that reports the network it is on.
    struct if_nameindex* names = if_nameindex();
    if (names == nullptr) {
        return 0;
    }
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    int64_t bssid = 0;
    // An entry with index 0 ends the list. If the socket could not be opened the loop is skipped,
    // and the clean-up below still runs.
    for (const struct if_nameindex* entry = names; fd >= 0 && entry->if_index != 0; ++entry) {
        if (const std::optional<uint64_t> found = AnaAccessPointOf(fd, entry->if_name)) {
            bssid = static_cast<int64_t>(*found);
            break;
        }
    }
    if (fd >= 0) {
        close(fd);
    }
    if_freenameindex(names);
    return bssid;
}

std::optional<std::string> AnaDevicesUtil::localWiFiMac() {
    return linkAddressOf(AnaWlanInterface());
}

// Asks the kernel over a netlink socket for the one link with this name. The result is in upper
// case, like "0A:1B:2C:3D:4E:5F", and is unset for an unknown name, a failed exchange or an
// address that is not six bytes long.
std::optional<std::string> AnaDevicesUtil::linkAddressOf(const std::string& interfaceName) {
    const unsigned index = if_nametoindex(interfaceName.c_str());
    if (index == 0) {
        std::printf("Error: if_nametoindex error/n");
        return std::nullopt;
    }
    // The kernel's record of the link, asked for once for its size and once for its bytes.
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    // A netlink request is the message header followed directly by the link record, so the two are
    // sent as one block.
    struct {
        nlmsghdr header;
        ifinfomsg link;
    } request = {};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETLINK;
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.header.nlmsg_seq = 1;
    request.link.ifi_family = AF_UNSPEC;
    request.link.ifi_index = static_cast<int>(index);
    // Peeking with MSG_TRUNC returns the full length of the waiting message and leaves it queued,
    // so the second recv can fetch it into a buffer of the right size. A failed socket or send
    // also ends up as -1.
    const ssize_t size =
        fd < 0 || send(fd, &request, sizeof request, 0) != static_cast<ssize_t>(sizeof request)
            ? -1
            : recv(fd, nullptr, 0, MSG_PEEK | MSG_TRUNC);
    if (size <= 0) {
        std::printf("Error: sysctl, take 1/n");
        // This branch is also reached when the socket was never opened, hence the test before
        // closing.
        if (fd >= 0) {
            close(fd);
        }
        return std::nullopt;
    }
    auto* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
    if (buffer == nullptr) {
        std::printf("Could not allocate memory. error!/n");
        close(fd);
        return std::nullopt;
    }
    const ssize_t length = recv(fd, buffer, static_cast<size_t>(size), 0);
    close(fd);
    // Anything shorter than the header plus the link record cannot be read through the pointers
    // below.
    if (length < static_cast<ssize_t>(NLMSG_LENGTH(sizeof(ifinfomsg)))) {
        std::printf("Error: sysctl, take 2");
        std::free(buffer);
        return std::nullopt;
    }
    std::optional<std::string> address;
    const auto* header = reinterpret_cast<const nlmsghdr*>(buffer);
    // Another message type, such as an error reply, is not parsed. The length stated in the header
    // must also lie within the bytes received, since the attribute walk relies on it.
    if (header->nlmsg_type == RTM_NEWLINK && header->nlmsg_len <= static_cast<uint32_t>(length) &&
        header->nlmsg_len >= NLMSG_LENGTH(sizeof(ifinfomsg))) {
        const auto* link = static_cast<const ifinfomsg*>(NLMSG_DATA(header));
        // The attributes fill what is left after the fixed part: a 1000-byte message with a
        // 32-byte fixed part leaves 968. RTA_NEXT lowers this count at each step, and RTA_OK ends
        // the walk when it runs out.
        int rest = static_cast<int>(header->nlmsg_len - NLMSG_LENGTH(sizeof(ifinfomsg)));
        for (const rtattr* attribute = IFLA_RTA(link); RTA_OK(attribute, rest);
             attribute = RTA_NEXT(attribute, rest)) {
            if (attribute->rta_type != IFLA_ADDRESS || RTA_PAYLOAD(attribute) != 6) {
                continue;
            }
            const auto* bytes = static_cast<const unsigned char*>(RTA_DATA(attribute));
            // Six pairs of digits, five colons and the terminating zero make 18 characters.
            char text[18];
            std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", bytes[0], bytes[1], bytes[2],
                          bytes[3], bytes[4], bytes[5]);
            address = text;
            std::transform(address->begin(), address->end(), address->begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            break;
        }
    } else {
        std::printf("Error: sysctl, take 2");
    }
    std::free(buffer);
    return address;
}

std::string AnaDevicesUtil::model() {
    return AnaMachine();
}

int64_t AnaDevicesUtil::getRamSize() {
    struct sysinfo info;
    if (sysinfo(&info) != 0) {
        return 0;
    }
    // totalram counts units of mem_unit bytes. Widening before the multiplication keeps the
    // product from overflowing where the field is only 32 bits wide.
    const uint64_t bytes = static_cast<uint64_t>(info.totalram) * info.mem_unit;
    // The shift turns bytes into whole mebibytes, rounding down: 4000000000 bytes give 3814.
    return static_cast<int64_t>(bytes >> 20);
}

// Gives the size in bytes of the file system that holds the documents folder, not its free space,
// and -1 when it cannot be read.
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
    // The product is formed in double and narrowed last; a float holds about seven decimal digits,
    // so the byte count is approximate.
    return static_cast<float>(static_cast<double>(info.f_blocks) * static_cast<double>(info.f_frsize));
}

int64_t AnaDevicesUtil::getRomSize() {
    // The fraction is cut off, so 64000000000 bytes give 59. The -1 of a failed reading becomes 0
    // here.
    return static_cast<int64_t>(getTotalSpace() / 1024.0f / 1024.0f / 1024.0f);
}

std::optional<std::string> AnaDevicesUtil::getCpuTypeStr() {
    // The host's CPU type and subtype in the numbers the reports have always carried (the Mach ones: 64-bit
    // types are the 32-bit ones with 0x01000000 set).
    struct CpuType {
        const char* machine;
        int type;
        int subtype;
    };
    static const CpuType kTypes[] = {
        {"x86_64", 0x01000007, 3},
        {"i386", 7, 3},
        {"i486", 7, 3},
        {"i586", 7, 3},
        {"i686", 7, 3},
        {"aarch64", 0x0100000C, 0},
        {"arm64", 0x0100000C, 0},
        {"armv7l", 12, 9},
        {"armv7", 12, 9},
        {"armv6l", 12, 6},
    };
    const std::string machine = AnaMachine();
    for (const CpuType& cpu : kTypes) {
        // The name must match exactly. "x86_64" gives "16777223-3" and "aarch64" gives
        // "16777228-0"; a name not in the table gives no value.
        if (machine == cpu.machine) {
            char text[32];
            std::snprintf(text, sizeof text, "%d-%d", cpu.type, cpu.subtype);
            return std::string(text);
        }
    }
    return std::nullopt;
}

std::string AnaDevicesUtil::getRosultion() {
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    // Scale and sides are each cut to whole numbers before multiplying, whereas RequestFields
    // multiplies first and then rounds. For whole values both give the same text.
    const int scale = static_cast<int>(screen.GetScale());
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d*%d", scale * static_cast<int>(screen.GetWidth()),
                  scale * static_cast<int>(screen.GetHeight()));
    return buffer;
}

std::optional<std::string> AnaDevicesUtil::localWiFiIPAddress() {
    return Platform::Reachability::GetLocalWiFiAddress();
}

// Refreshes the stored flags as well as answering, and other checks depend on that. The unreadable
// setting wins over injected cellular facts, and those win over the system's flags.
bool AnaDevicesUtil::networkAvaliable() {
    const AnaDeviceOverrides overrides = AnaOverridesCopy();
    uint32_t flags = 0;
    bool read = false;
    if (overrides.flagsUnreadable) {
        read = false;
    } else if (overrides.cellular) {
        flags =
            Platform::Reachability::kFlagReachable | Platform::Reachability::kFlagIsWWAN |
            (overrides.cellular->transientConnection ? Platform::Reachability::kFlagTransientConnection : 0u);
        read = true;
    } else {
        read = Platform::Reachability::GetInstance().GetFlags(&flags);
    }
    if (read) {
        g_anaReachabilityFlags = flags;
    } else {
        std::printf("Error. Could not recover flags\n");
        // A failed read falls back to the last good flags. Before the first good read they are 0,
        // which counts as no network.
        flags = g_anaReachabilityFlags;
    }
    // A network that is reachable only after a connection has been set up does not count as
    // available.
    return (flags & Platform::Reachability::kFlagReachable) != 0 &&
           (flags & Platform::Reachability::kFlagConnectionRequired) == 0;
}

bool AnaDevicesUtil::activeWWAN() {
    // The left side must run first because it refreshes the flags that the right side reads.
    return networkAvaliable() && (g_anaReachabilityFlags & Platform::Reachability::kFlagIsWWAN) != 0;
}

bool AnaDevicesUtil::activeWLAN() {
    if (AnaOverridesCopy().cellular) {
        return false; // the injected link replaces the interfaces
    }
    // A usable network alone is not enough; there must also be a local WLAN address.
    return networkAvaliable() && localWiFiIPAddress().has_value();
}

// Among WWAN links, the transient-connection flag is what separates 2G from the rest, which getAPN
// reports as 3G.
bool AnaDevicesUtil::is2G() {
    return networkAvaliable() && (g_anaReachabilityFlags & Platform::Reachability::kFlagIsWWAN) != 0 &&
           (g_anaReachabilityFlags & Platform::Reachability::kFlagTransientConnection) != 0;
}

// The name comes only from facts set through SetCellularFacts; without them getAPN uses its own
// fallback text.
std::optional<std::string> AnaDevicesUtil::carrierName() {
    const AnaDeviceOverrides overrides = AnaOverridesCopy();
    if (!overrides.cellular || overrides.cellular->carrierName.empty()) {
        return std::nullopt;
    }
    return overrides.cellular->carrierName;
}

std::string AnaDevicesUtil::getAPN() {
    // WLAN is asked first, so a device with both kinds of link reports "WiFi".
    if (activeWLAN()) {
        return "WiFi";
    }
    if (!activeWWAN()) {
        return "unknown";
    }
    const std::string carrier = carrierName().value_or("unkown");
    // Only the carrier name is escaped; the separator and the generation are added afterwards, so
    // "My Net" on 3G gives "My%20Net;3G".
    return AnaEscapeDefault(carrier) + ";" + (is2G() ? "2G" : "3G");
}

std::optional<std::string> AnaDevicesUtil::getChannelId() {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    if (!info.HasValue("CHANNEL_VISTRO")) {
        return std::nullopt;
    }
    return info.GetValue("CHANNEL_VISTRO");
}

// Optional values are left out when missing, while A9, A10, A14, A15 and A17 are set in every
// case, even if a size reads as 0.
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
        // Leading zeros are not printed, so the address 00:11:22:33:44:55 appears as
        // "0x1122334455".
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

// While facts are set, the network counts as a reachable WWAN link and activeWLAN returns false.
// An unset value brings back the system's readings.
void AnaDevicesUtil::SetCellularFacts(std::optional<CellularFacts> facts) {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    AnaOverrides().cellular = std::move(facts);
}

// Passing 0 removes the override, because getWifiMacAddress takes 0 as not set.
void AnaDevicesUtil::SetWifiBssid(uint64_t bssid) {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    AnaOverrides().bssid = bssid;
}

void AnaDevicesUtil::SetMachineName(std::optional<std::string> machine) {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    AnaOverrides().machine = std::move(machine);
}

// The value is in bytes and also feeds getRomSize, which derives its gigabytes from getTotalSpace.
void AnaDevicesUtil::SetTotalSpaceOverride(std::optional<float> bytes) {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    AnaOverrides().totalSpace = bytes;
}

// Sends networkAvaliable down its failed-read path, so it answers from the flags stored last.
void AnaDevicesUtil::SetFlagsUnreadable(bool unreadable) {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    AnaOverrides().flagsUnreadable = unreadable;
}

void AnaDevicesUtil::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_anaDeviceMutex);
    AnaOverrides() = AnaDeviceOverrides();
    // The stored flags are cleared too; otherwise a later failed read would answer with a state
    // from before the reset.
    g_anaReachabilityFlags = 0;
}
