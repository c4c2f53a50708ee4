#include "client/NetkitC2SProxy.h"

#include "client/RmiMarshal.h"

namespace NetkitC2S {

using namespace Netkit;

const int32_t Proxy::RmiIdList[Proxy::RmiIdListCount] = {NETKIT_C2S_CALLS(NETKIT_RMI_ID_ENTRY)};

Proxy::Proxy() {
    RmiMarshal::CheckGeneratorVersion(*this);
}

#define NETKIT_RMI_X(id, name, ...) NETKIT_RMI_PROXY_DEFINITIONS(Proxy, id, name, __VA_ARGS__)
NETKIT_C2S_CALLS(NETKIT_RMI_X)
#undef NETKIT_RMI_X

} // namespace NetkitC2S
