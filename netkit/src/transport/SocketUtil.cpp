/*
 * Provides IPv4 helpers for name lookup, binding and a linger check. Both lookups go through the
 * replaceable process-wide resolver when one is set, and the text form of BindSocket parses its
 * address and hands over to the binary form. Failed lookups give empty text, and a failed bind
 * gives the error number.
 */
#include "transport/SocketUtil.h"

#include "netkit/KitAssert.h"
#include "transport/Console.h"
#include "transport/DefaultStringEncoder.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Netkit {

namespace {
std::atomic<HostNameResolver> g_resolver{nullptr};
}

void SetHostNameResolver(HostNameResolver resolver) {
    g_resolver.store(resolver);
}

StringA ResolveHostNameToIPText(const char* hostName) {
    if (hostName == nullptr || hostName[0] == 0)
        return StringA();
    // Loaded once, so the pointer tested is the one called even if another thread resets it
    // meanwhile.
    if (HostNameResolver resolver = g_resolver.load())
        return resolver(hostName);
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(hostName, nullptr, &hints, &found) != 0 || found == nullptr)
        return StringA();
    StringA text;
    for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr)
            continue;
        const sockaddr_in* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&address->sin_addr.s_addr);
        char dotted[32];
        std::snprintf(dotted, sizeof(dotted), "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
        text = dotted;
        break;
    }
    // The loop breaks instead of returning so that the list is freed here.
    freeaddrinfo(found);
    return text;
}

StringW LookupLocalIPText() {
    // Zero-filled and passed one byte short, because gethostname may leave a truncated name
    // unterminated.
    char hostName[128] = {};
    if (gethostname(hostName, sizeof(hostName) - 1) != 0)
        return StringW();
    StringA text = ResolveHostNameToIPText(hostName);
    return StringA2W(text.GetString());
}

int BindSocket(int descriptor, const char* addressText, uint16_t port) {
    uint32_t binaryAddress = 0;
    if (addressText != nullptr) {
        // inet_addr returns 0xFFFFFFFF for text it cannot parse, and its result is already in
        // network order.
        binaryAddress = inet_addr(addressText);
        NETKIT_ASSERT_TEXT("SocketUtil", binaryAddress != 0xFFFFFFFFu, "BindSocket");
    }
    return BindSocket(descriptor, binaryAddress, port);
}

int BindSocket(int descriptor, uint32_t binaryAddress, uint16_t port) {
    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Stored unconverted, unlike the port: callers pass network order. Address 0 means any
    // interface, and port 0 lets the system choose one.
    address.sin_addr.s_addr = binaryAddress;
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return errno;
    return 0;
}

void CheckCloseSocketLinger(int descriptor) {
    linger value;
    std::memset(&value, 0, sizeof(value));
    socklen_t length = sizeof(value);
    if (getsockopt(descriptor, SOL_SOCKET, SO_LINGER, &value, &length) != 0)
        return;
    // Linger switched on with a time of 0 closes at once by discarding unsent data, so only a
    // nonzero time is reported.
    if (value.l_onoff != 0 && value.l_linger != 0)
        TraceToConsole(
            L"FATAL: Socket which has behavior of some waits in closesocket() has been detected!\n");
}

} // namespace Netkit
