#pragma once

#include <cstdint>

#include "RmiID.h"

namespace Netkit {

class IRmiHost;

// Base of the generated proxies, which send remote calls.
class IRmiProxy {
public:
    IRmiProxy() : m_host(nullptr), m_ownedByKit(false), m_generatorVersion(1), m_notifySend(true) {}
    virtual ~IRmiProxy() {}

    // The ids the class sends, and their number.
    virtual const int32_t* RmiIdTable() = 0;
    virtual int RmiIdCount() = 0;

    // The host attached to; null while detached.
    IRmiHost* m_host;
    // The client's own proxies build no send record and call no hook.
    bool m_ownedByKit;
    uint32_t m_generatorVersion;
    // Call the send hook once per destination after each send.
    bool m_notifySend;
};

} // namespace Netkit
