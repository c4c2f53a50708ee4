#include "RmiStub.h"

#include "Console.h"

namespace Netkit {

IRmiStub::~IRmiStub() {
    if (m_host != nullptr)
        ReportUserMisuse(L"RMI Stub which is still in use by DodozIzo core cannot be destroyed! Destroy "
                         L"CNetClient or CNetServer instance first.");
}

} // namespace Netkit
