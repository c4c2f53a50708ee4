#pragma once

#include "netkit/AddrPort.h"
#include "transport/CriticalSection.h"

namespace Netkit {

// This machine's first IPv4 address, looked up once per process (port 0).
class CLocalIPPreserve {
public:
    // Looks the machine's own name up: as slow as the name server.
    CLocalIPPreserve();

    // Creates the process-wide record, and so looks the address up, on the calling thread unless that is
    // done or under way elsewhere; never waits for another thread's lookup. Callers hold none of the kit's
    // locks: a slow name server then holds up only them.
    static void Preserve();

    // The preserved address. Never looks up and never waits, so it may be read under the lock every client
    // shares: before Preserve has finished, and when the lookup found nothing, it reads as
    // 255.255.255.255.
    static AddrPort GetPreservedLocalAddr();

private:
    CriticalSection m_cs;
    AddrPort m_localAddr;
};

} // namespace Netkit
