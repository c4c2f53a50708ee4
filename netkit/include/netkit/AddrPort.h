#pragma once

#include <cstdint>

#include "netkit/KitElementTraits.h"
#include "netkit/KitString.h"

struct sockaddr_in;

namespace Netkit {

class HostNamePort;

// An IPv4 endpoint: the address in network byte order exactly as the text-to-address conversion gives it
// (first octet in the lowest byte), the port in host byte order. A plain value, copied as bytes.
class AddrPort {
public:
    // No address at all: a failed lookup, the sender of a message that came over TCP.
    static const AddrPort NotSet;

    constexpr AddrPort() : m_binaryAddress(0), m_port(0) {}
    constexpr AddrPort(uint32_t binaryAddress, uint16_t port)
        : m_binaryAddress(binaryAddress), m_port(port) {}

    // "a.b.c.d:port".
    StringW ToText() const;
    StringW AddressToText() const;

    // Fills family, port and address; the other fields stay as the caller prepared them.
    void ToSockAddr(sockaddr_in& out) const;
    void FromSockAddr(const sockaddr_in& in);

    // The text's address as the platform converts it (all ones for text that is no address); null counts
    // as empty.
    static AddrPort FromText(const char* text, uint16_t port);
    static AddrPort FromText(const wchar_t* text, uint16_t port);
    // Resolves the host text first; a name that does not resolve gives 255.255.255.255.
    static AddrPort FromResolvedName(const HostNamePort& name);

    bool IsUnicastEndpoint() const {
        return m_port != 0 && m_port != 0xFFFF && m_binaryAddress != 0 && m_binaryAddress != 0xFFFFFFFF;
    }

    bool operator==(const AddrPort& other) const {
        return m_binaryAddress == other.m_binaryAddress && m_port == other.m_port;
    }
    bool operator!=(const AddrPort& other) const { return !(*this == other); }

    uint32_t m_binaryAddress;
    uint16_t m_port;
};

inline constexpr AddrPort AddrPort::NotSet{0xFFFFFFFFu, 0xFFFF};

template <> struct CKitElementTraits<AddrPort> {
    static uint32_t Hash(const AddrPort& value) {
        return static_cast<uint32_t>(value.m_port) ^ value.m_binaryAddress;
    }
    static bool CompareElements(const AddrPort& a, const AddrPort& b) { return a == b; }
    static bool Less(const AddrPort& a, const AddrPort& b) {
        return a.m_binaryAddress != b.m_binaryAddress ? a.m_binaryAddress < b.m_binaryAddress
                                                      : a.m_port < b.m_port;
    }
};

} // namespace Netkit
