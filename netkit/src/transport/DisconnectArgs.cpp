#include "netkit/DisconnectArgs.h"

#include "transport/NetConfig.h"

namespace Netkit {

DisconnectArgs::DisconnectArgs() : m_gracefulDisconnectTimeoutMs(CNetConfig::DefaultDisconnectTimeoutMs) {}

} // namespace Netkit
