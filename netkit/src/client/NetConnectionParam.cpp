#include "netkit/NetConnectionParam.h"

namespace Netkit {

CNetConnectionParam::CNetConnectionParam()
    : m_serverPort(0), m_protocolVersion(), m_slowUdpTimers(false), m_sendStepIntervalMs(0),
      m_plainPacketMode(false) {}

} // namespace Netkit
