#include "client/RemotePeerReliableUdp.h"

#include "client/ReliableUdpHost.h"

namespace Netkit {

CRemotePeerReliableUdp::CRemotePeerReliableUdp(CRemotePeer_C* owner)
    : m_owner(owner), m_host(new ReliableUdpHost(owner, 0)), m_failed(false) {}

CRemotePeerReliableUdp::~CRemotePeerReliableUdp() {
    delete m_host;
}

void CRemotePeerReliableUdp::ResetEngine(uint32_t firstFrameNumber) {
    ReliableUdpHost* fresh = new ReliableUdpHost(m_owner, firstFrameNumber);
    delete m_host;
    m_host = fresh;
    m_failed = false;
}

} // namespace Netkit
