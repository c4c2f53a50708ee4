#include "transport/LocalIPPreserve.h"

#include "transport/Singleton.h"
#include "transport/SocketUtil.h"

namespace Netkit {

CLocalIPPreserve::CLocalIPPreserve() {
    CriticalSectionLock lock(m_cs);
    StringW text = LookupLocalIPText();
    m_localAddr = AddrPort::FromText(text.GetString(), 0);
    // A machine whose name resolves to nothing usable has no preserved address rather than a wrong one.
    if (m_localAddr.m_binaryAddress == 0)
        m_localAddr.m_binaryAddress = AddrPort::NotSet.m_binaryAddress;
}

void CLocalIPPreserve::Preserve() {
    CSingleton<CLocalIPPreserve>::CreateUnlessUnderway();
}

AddrPort CLocalIPPreserve::GetPreservedLocalAddr() {
    RefCount<CLocalIPPreserve> preserve = CSingleton<CLocalIPPreserve>::GetIfReady();
    if (!preserve)
        return AddrPort(AddrPort::NotSet.m_binaryAddress, 0);
    return preserve->m_localAddr;
}

} // namespace Netkit
