#include "DisconnectArgs.h"

#include "NetConfig.h"

namespace Netkit {

DisconnectArgs::DisconnectArgs() : m_gracefulDisconnectTimeoutMs(CNetConfig::DefaultDisconnectTimeoutMs) {}

} // namespace Netkit
