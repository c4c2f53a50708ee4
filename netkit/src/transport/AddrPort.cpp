/*
 * Converts an IPv4 address and port between AddrPort, text and sockaddr_in. The address stays in
 * network byte order throughout, as the socket functions use it, while m_port is in host order, so
 * only the port is swapped.
 */
#include "netkit/AddrPort.h"

#include "netkit/HostNamePort.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/SocketUtil.h"

#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>

namespace Netkit {

namespace {

StringA DottedText(uint32_t binaryAddress) {
    in_addr address;
    address.s_addr = binaryAddress;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof(text));
    return StringA(text);
}

} // namespace

StringW AddrPort::ToText() const {
    char text[64];
    std::snprintf(text, sizeof(text), "%s:%d", DottedText(m_binaryAddress).GetString(),
                  static_cast<int>(m_port));
    return StringA2W(text);
}

StringW AddrPort::AddressToText() const {
    return StringA2W(DottedText(m_binaryAddress).GetString());
}

// Sets three fields only; the rest of the structure stays as the caller left it.
void AddrPort::ToSockAddr(sockaddr_in& out) const {
    out.sin_family = AF_INET;
    out.sin_port = htons(m_port);
    out.sin_addr.s_addr = m_binaryAddress;
}

void AddrPort::FromSockAddr(const sockaddr_in& in) {
    m_binaryAddress = in.sin_addr.s_addr;
    m_port = ntohs(in.sin_port);
}

AddrPort AddrPort::FromText(const char* text, uint16_t port) {
    // inet_addr must not be given null. Text that is no IPv4 address yields INADDR_NONE, which
    // looks the same as 255.255.255.255.
    return AddrPort(inet_addr(text != nullptr ? text : ""), port);
}

AddrPort AddrPort::FromText(const wchar_t* text, uint16_t port) {
    if (text == nullptr)
        return FromText(static_cast<const char*>(nullptr), port);
    return FromText(StringW2A(text).GetString(), port);
}

AddrPort AddrPort::FromResolvedName(const HostNamePort& name) {
    return FromText(ResolveHostNameToIPText(name.m_hostName.GetString()).GetString(), name.m_port);
}

} // namespace Netkit
