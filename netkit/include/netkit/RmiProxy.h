#pragma once

#include <cstdint>

#include "netkit/HostID.h"
#include "netkit/RmiID.h"

namespace Netkit {

class CMessage;
class IRmiHost;
struct SendContext;

// What a proxy reports to its send hook about one send.
struct SendRecord {
    int32_t m_totalLength;
    int32_t m_compressedLength;
    RmiID m_rmiID;
    const wchar_t* m_rmiName;
    uint32_t m_encryptMode;
    uint32_t m_compressMode;
};

// Base of the generated proxies, which send remote calls.
class IRmiProxy {
public:
    IRmiProxy() : m_host(nullptr), m_ownedByKit(false), m_generatorVersion(1), m_notifySend(true) {}
    // A proxy still attached reports the misuse and is destroyed anyway.
    virtual ~IRmiProxy();

    // The ids the class sends, and their number.
    virtual const int32_t* RmiIdTable() = 0;
    virtual int RmiIdCount() = 0;
    virtual void OnProxySend(HostID, const SendRecord&, const SendContext&) {}
    // The common send of every generated method: type byte 1, then the body (id and arguments).
    virtual bool SendRmi(const HostID* sendTo, int count, const SendContext& context, const CMessage& body,
                         const wchar_t* name, RmiID id);

    // The host attached to; null while detached.
    IRmiHost* m_host;
    // The client's own proxies build no send record and call no hook.
    bool m_ownedByKit;
    uint32_t m_generatorVersion;
    // Call the send hook once per destination after each send.
    bool m_notifySend;
};

} // namespace Netkit
