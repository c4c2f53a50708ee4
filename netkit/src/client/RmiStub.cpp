#include "netkit/RmiStub.h"

#include "client/NetCoreImpl.h"
#include "transport/Console.h"

namespace Netkit {

IRmiStub::~IRmiStub() {
    if (m_host == nullptr)
        return;
    ReportUserMisuse(L"RMI Stub which is still in use by DodozIzo core cannot be destroyed! Destroy "
                     L"CNetClient or CNetServer instance first.");
    // The host would otherwise offer calls to a destroyed object.
    if (CNetCoreImpl* core = dynamic_cast<CNetCoreImpl*>(m_host))
        core->ForgetStub(this);
    m_host = nullptr;
}

} // namespace Netkit
