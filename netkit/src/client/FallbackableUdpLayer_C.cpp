#include "client/FallbackableUdpLayer_C.h"

#include <limits>

#include "client/NetClientImpl.h"
#include "transport/FragHeader.h"
#include "transport/GlobalTimerThread.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpSendOpt.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

CFallbackableUdpLayer_C::CFallbackableUdpLayer_C(CNetClientImpl* owner)
    : m_owner(owner), m_holepunchMagicNumber(), m_udpRequested(false), m_realUdpEnabled(false),
      m_realUdpEnabledTime(0), m_serverAddr(AddrPort::NotSet),
      m_nextHolepunchTime(std::numeric_limits<int64_t>::max()), m_holepunchAttempts(0), m_lossCount(0),
      m_lastUdpReceiveTime(KitCurrentTimeMs()), m_udpReceiveCount(0), m_lastUdpReceiveIntervalMs(-1) {}

bool CFallbackableUdpLayer_C::Send(uint32_t priority, const CSendFragRefs& fragments,
                                   const SendParams& params) {
    CUdpSocket_C* udp = m_owner->Get_ToServerUdpSocket();
    if (m_realUdpEnabled && udp != nullptr && !udp->IsSocketClosed()) {
        // The kit's own unreliable traffic (time requests, ticks) is not the application's to count.
        if (!params.m_coreMessage)
            ++m_owner->m_udpSendCountSinceReport;
        UdpSendOpt options;
        options.m_priority = static_cast<int32_t>(priority);
        options.m_uniqueId = params.m_queueKey;
        options.m_fragmentOnNeed = params.m_INTERNAL_USE_fraggingOnNeed;
        udp->AddToSendQueueWithSplitterAndSignal_Copy(HostID_Server,
                                                      MakeRouteTag(m_owner->m_localHostID, HostID_Server),
                                                      m_serverAddr, fragments, KitCurrentTimeMs(), options);
        return true;
    }
    CTcpLayer_C* tcp = m_owner->Get_ToServerTcp();
    if (tcp == nullptr)
        return false;
    tcp->AddToSendQueueWithSplitter(fragments, params, m_owner->m_plainPacketMode);
    return true;
}

void CFallbackableUdpLayer_C::SetRealUdpEnabled(bool on) {
    if (m_realUdpEnabled == on)
        return;
    m_realUdpEnabled = on;
    int64_t now = KitCurrentTimeMs();
    m_lastUdpReceiveTime = now;
    m_udpReceiveCount = 0;
    m_lastUdpReceiveIntervalMs = -1;
    if (on)
        m_realUdpEnabledTime = now;
}

} // namespace Netkit
