/*
 * Tells whether the machine has a default route by dumping the kernel's routes over netlink, and
 * turns the answer into flags, a status and a type code. The getters go through CurrentRouted,
 * where an answer set by a test comes before the kernel's. A watcher thread sleeps on a second
 * netlink socket and an eventfd, asks again after route or link notices, and posts to the main
 * queue when a known answer differs from m_lastPosted. m_mutex guards the test answer and the last
 * posted one. StartNotifier and StopNotifier work on m_watcher outside that lock, so calls to them
 * must not overlap.
 */
#include "platform/foundation/Reachability.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ThreadSignalStack.h"
#include "platform/log/Log.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace Platform {
namespace {

constexpr const char* kReachabilityTag = "Reachability";

// True when the route message is a usable default route of the main table.
bool ReachabilityIsDefaultRoute(const nlmsghdr* header) {
    const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(header));
    // A message too short for its header plus a whole rtmsg is refused before a field of the route
    // is read.
    if (header->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg))) {
        return false;
    }
    if (route->rtm_dst_len != 0 || route->rtm_type != RTN_UNICAST ||
        (route->rtm_family != AF_INET && route->rtm_family != AF_INET6)) {
        return false;
    }
    // The header's table field is one byte wide, so a table number above 255 only fits in the
    // RTA_TABLE attribute, which replaces this value when it is present.
    uint32_t table = route->rtm_table;
    int length = static_cast<int>(RTM_PAYLOAD(header));
    for (const rtattr* attribute = RTM_RTA(route); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        if (attribute->rta_type == RTA_TABLE && RTA_PAYLOAD(attribute) >= sizeof(uint32_t)) {
            std::memcpy(&table, RTA_DATA(attribute), sizeof table);
        }
    }
    return table == RT_TABLE_MAIN;
}

} // namespace

Reachability& Reachability::GetInstance() {
    static Reachability reachability;
    return reachability;
}

// Rebuilds the singleton in place, so references from GetInstance keep their address. The
// destructor joins the watcher first; no other thread may be using the object meanwhile.
void Reachability::ResetInstance() {
    Reachability& reachability = GetInstance();
    reachability.~Reachability();
    new (&reachability) Reachability();
}

Reachability::~Reachability() {
    StopNotifier();
}

// The dump flag makes the kernel send its routes as a row of messages over one or more reads,
// closed by NLMSG_DONE. The answer is given only at that end, so a dump cut short by a timeout or
// an error gives nothing instead of a false "no route".
std::optional<bool> Reachability::QueryDefaultRoute() {
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) {
        return std::nullopt;
    }
    // Limits each recv to one second. A timeout then takes the failure path below, so a missing
    // reply cannot hold the caller for ever.
    timeval timeout{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    struct {
        nlmsghdr header;
        rtmsg route;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.header.nlmsg_type = RTM_GETROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.route.rtm_family = AF_UNSPEC;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (sendto(fd, &request, request.header.nlmsg_len, 0, reinterpret_cast<sockaddr*>(&kernel),
               sizeof kernel) < 0) {
        close(fd);
        return std::nullopt;
    }
    bool routed = false;
    // The netlink macros read headers straight from this buffer, so it must have the alignment of
    // nlmsghdr.
    alignas(nlmsghdr) char buffer[16384];
    for (;;) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            close(fd);
            return std::nullopt;
        }
        int length = static_cast<int>(n);
        // The kernel's walking macros compare its unsigned lengths with the int they are given.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
        for (const auto* header = reinterpret_cast<const nlmsghdr*>(buffer); NLMSG_OK(header, length);
             header = NLMSG_NEXT(header, length)) {
            if (header->nlmsg_type == NLMSG_DONE) {
                close(fd);
                return routed;
            }
            if (header->nlmsg_type == NLMSG_ERROR) {
                close(fd);
                return std::nullopt;
            }
            if (header->nlmsg_type == RTM_NEWROUTE && ReachabilityIsDefaultRoute(header)) {
                routed = true;
            }
        }
#pragma GCC diagnostic pop
    }
}

// The lock is released before the kernel is asked, because that query can wait on the socket and
// other threads need m_mutex meanwhile.
std::optional<bool> Reachability::CurrentRouted() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_testRouted) {
            return m_testRouted;
        }
    }
    return QueryDefaultRoute();
}

// A known "no route" is a success with flags 0; only an unanswered query returns false.
bool Reachability::GetFlags(uint32_t* flags) {
    const std::optional<bool> routed = CurrentRouted();
    if (!routed) {
        return false;
    }
    *flags = *routed ? kFlagReachable : 0u;
    return true;
}

Reachability::Status Reachability::GetStatus() {
    uint32_t flags = 0;
    // An unanswered query counts as not reachable. GetFlags gives 0 or kFlagReachable (1 << 1 =
    // 2), so a routed network ends as ReachableViaWiFi below.
    if (!GetFlags(&flags) || (flags & kFlagReachable) == 0 || (flags & kFlagConnectionRequired) != 0) {
        return Status::NotReachable;
    }
    return (flags & kFlagIsWWAN) != 0 ? Status::ReachableViaWWAN : Status::ReachableViaWiFi;
}

std::string Reachability::GetNetworkTypeCode() {
    return GetStatus() == Status::ReachableViaWiFi ? "4" : "0";
}

std::optional<std::string> Reachability::GetLocalWiFiAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return std::nullopt;
    }
    std::optional<std::string> address;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface can be listed without an address, so the null test must come before the
        // family is read. The kind of interface is not looked at: a wired one counts as well.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
            (entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) {
            address = text;
            break;
        }
    }
    freeifaddrs(list);
    return address;
}

// Observers are told when the main queue runs the call, not inside this one. The lambda captures
// nothing, so it does not depend on this object still being there.
void Reachability::PostChange() {
    MainQueue::GetInstance().Post([] { NotificationCenter::GetDefault().Post(kChangedNotification); });
}

void Reachability::PostChangeForTesting() {
    PostChange();
}

void Reachability::SetRoutedForTesting(std::optional<bool> routed) {
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An empty m_lastPosted differs from any known answer. Starting empty, setting true posts,
        // setting true again does not, and setting nothing posts nothing and keeps true as the
        // last posted answer.
        changed = routed && routed != m_lastPosted;
        m_testRouted = routed;
        if (changed) {
            m_lastPosted = routed;
        }
    }
    if (changed) {
        PostChange();
    }
}

bool Reachability::StartNotifier() {
    if (m_watcher.joinable()) {
        return true;
    }
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) {
        Log(LogLevel::Warning, kReachabilityTag, "no route notices: %s", std::strerror(errno));
        return false;
    }
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    // Link notices wake the watcher too, since a link going down can take routes with it. A notice
    // that changes nothing costs one query.
    local.nl_groups = RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE | RTMGRP_LINK;
    const int wake = eventfd(0, EFD_CLOEXEC);
    if (wake < 0 || bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        Log(LogLevel::Warning, kReachabilityTag, "no route notices: %s", std::strerror(errno));
        close(fd);
        if (wake >= 0) {
            close(wake);
        }
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wakeFd = wake;
    }
    // Asked after the bind, so a route change from here on also arrives as a notice and cannot
    // slip between the first answer and the watching.
    const std::optional<bool> now = CurrentRouted();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An earlier answer is kept on a restart. If true was posted last and the route went away
        // while the notifier was stopped, the next notice posts the change.
        if (!m_lastPosted) {
            m_lastPosted = now;
        }
    }
    // The thread takes over the route socket, which WatchLoop closes on its way out. The eventfd
    // stays with the object for StopNotifier.
    m_watcher = std::thread([this, fd, wake] {
        const ThreadSignalStack signalStack;
        WatchLoop(fd, wake);
    });
    return true;
}

// The write makes the eventfd readable, which ends the endless poll. The descriptor is closed only
// after the join, since the watcher may still be polling it. Calling this on the watcher thread
// itself would make it join itself.
void Reachability::StopNotifier() {
    if (!m_watcher.joinable()) {
        return;
    }
    const uint64_t one = 1;
    ssize_t written = 0;
    do {
        written = write(m_wakeFd, &one, sizeof one);
    } while (written < 0 && errno == EINTR);
    m_watcher.join();
    close(m_wakeFd);
    m_wakeFd = -1;
}

void Reachability::WatchLoop(int routeSocket, int wakeFd) {
    alignas(nlmsghdr) char buffer[8192];
    for (;;) {
        pollfd fds[2] = {{routeSocket, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        const int ready = poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // The stop signal is looked at before the notices, so a steady stream of route changes
        // cannot delay StopNotifier.
        if (ready < 0 || (fds[1].revents & POLLIN) != 0) {
            break;
        }
        if ((fds[0].revents & POLLIN) == 0) {
            continue;
        }
        // Drain what has come; the answer is asked again, whatever the notices said.
        while (recv(routeSocket, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
        }
        const std::optional<bool> routed = CurrentRouted();
        bool changed = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // An unanswered query neither posts nor overwrites m_lastPosted, so a passing failure
            // does not look like a change.
            changed = routed && routed != m_lastPosted;
            if (changed) {
                m_lastPosted = routed;
            }
        }
        if (changed) {
            PostChange();
        }
    }
    close(routeSocket);
}

} // namespace Platform
