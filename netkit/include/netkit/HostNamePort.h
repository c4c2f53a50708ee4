#pragma once

#include <cstdint>

#include "netkit/KitString.h"

namespace Netkit {

// A host name or dotted address with a port, as the server names endpoints.
class HostNamePort {
public:
    static const HostNamePort NotSet;

    HostNamePort() : m_port(0) {}
    HostNamePort(const char* hostName, uint16_t port)
        : m_hostName(hostName != nullptr ? hostName : ""), m_port(port) {}

    // "host:port".
    StringW ToText() const;

    bool operator==(const HostNamePort& other) const {
        return m_port == other.m_port && m_hostName == other.m_hostName;
    }

    StringA m_hostName;
    uint16_t m_port;
};

} // namespace Netkit
