#include "client/NetkitC2CProxy.h"

#include "client/RmiMarshal.h"

namespace NetkitC2C {

using namespace Netkit;

const int32_t Proxy::RmiIdList[Proxy::RmiIdListCount] = {NETKIT_C2C_CALLS(NETKIT_RMI_ID_ENTRY)};

Proxy::Proxy() {
    RmiMarshal::CheckGeneratorVersion(*this);
}

#define NETKIT_RMI_X(id, name, ...) NETKIT_RMI_PROXY_DEFINITIONS(Proxy, id, name, __VA_ARGS__)
NETKIT_C2C_CALLS(NETKIT_RMI_X)
#undef NETKIT_RMI_X

} // namespace NetkitC2C
