/*
 * Gives new disconnect arguments the configured default graceful timeout in milliseconds.
 */
#include "netkit/DisconnectArgs.h"

#include "netkit/NetConfig.h"

namespace Netkit {

DisconnectArgs::DisconnectArgs() : m_gracefulDisconnectTimeoutMs(CNetConfig::DefaultDisconnectTimeoutMs) {}

} // namespace Netkit
