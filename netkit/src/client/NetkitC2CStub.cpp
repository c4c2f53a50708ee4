#include "client/NetkitC2CStub.h"

#include "client/RmiMarshal.h"

namespace NetkitC2C {

using namespace Netkit;

const int32_t Stub::RmiIdList[Stub::RmiIdListCount] = {NETKIT_C2C_CALLS(NETKIT_RMI_ID_ENTRY)};

bool Stub::DispatchMessage(CReceivedMessage& message, void* hostTag) {
    RmiID id = 0;
    if (!RmiMarshal::ReadId(message.m_unsafeMessage, RmiIdList[0], RmiIdListCount, id))
        return false;
    SendContext context = RmiMarshal::MakeReceiveContext(message, hostTag);
    HostID remote = message.m_remoteHostID;
    switch (id) {
        NETKIT_C2C_CALLS(NETKIT_RMI_STUB_CASE)
    default:
        break;
    }
    return true;
}

} // namespace NetkitC2C
