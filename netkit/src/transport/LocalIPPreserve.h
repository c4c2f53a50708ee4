#pragma once

#include "netkit/AddrPort.h"
#include "transport/CriticalSection.h"

namespace Netkit {

// This machine's first IPv4 address, looked up once per process (port 0).
class CLocalIPPreserve {
public:
    CLocalIPPreserve();

    // Creates the process-wide record on first use. An address that could not be looked up reads as
    // 255.255.255.255.
    static AddrPort GetPreservedLocalAddr();

private:
    CriticalSection m_cs;
    AddrPort m_localAddr;
};

} // namespace Netkit
