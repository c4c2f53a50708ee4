// The connected client's periodic duties: server time and ticks, peer pings, reports, and the send-queue
// and slow-consumer warnings. The networker thread runs them with the client lock held.

#include "client/NetClientImpl.h"

#include "client/FallbackableUdpLayer_C.h"
#include "client/MessageType.h"
#include "client/RemotePeer_C.h"
#include "netkit/SendContext.h"
#include "transport/GlobalTimerThread.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

// The kit's own unreliable traffic to the server: not the application's to count.
SendParams CoreUnreliableParams() {
    SendParams params = g_CoreUnreliable.ToSendParams();
    params.m_coreMessage = true;
    return params;
}

constexpr int64_t PeerReportIntervalMs = 30000;
constexpr int64_t BacklogCheckIntervalMs = 5000;
constexpr int32_t BacklogLimit = 100;

} // namespace

int64_t CNetClientImpl::DividedIntervalMs(int64_t interval) const {
    const int64_t divisor = m_intervalDivisor.load();
    return divisor > 0 ? interval / divisor : 0;
}

void CNetClientImpl::Heartbeat_EveryRemotePeer() {
    const int64_t now = KitCurrentTimeMs();
    int64_t trials = 0;
    for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it) {
        // Held for the call: the peer's work may send, and sending may look peers up.
        RefCount<CRemotePeer_C> peer = it->m_value;
        if (!peer || peer->m_garbaged)
            continue;
        peer->Heartbeat(now);
        if (peer->m_p2pConnectionTrialContext)
            ++trials;
    }
    // Every running trial punches in turn, so each one's pace slows with their number.
    if (trials < 1)
        trials = 1;
    m_P2PHolepunchInterval = CNetConfig::P2PHolepunchIntervalMs * trials;
    m_P2PConnectionTrialEndTime =
        CNetConfig::P2PHolepunchIntervalMs * CNetConfig::P2PHolepunchMaxTurnCount * trials;
}

void CNetClientImpl::ConditionalRequestServerTime() {
    const int64_t now = KitCurrentTimeMs();
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    if (m_localHostID == HostID_None) {
        if (layer != nullptr)
            layer->m_lastUdpReceiveTime = now;
        return;
    }
    if (layer != nullptr &&
        now - m_lastServerTimeRequest > DividedIntervalMs(CNetConfig::UnreliablePingIntervalMs)) {
        ++m_serverTimeRequestCount;
        m_lastServerTimeRequest = now;
        CSmallStackAllocMessage request;
        request.Write(static_cast<uint8_t>(MessageType::RequestServerTime));
        request.Write(now);
        request.Write(static_cast<int32_t>(m_serverUdpPingMs));
        SendParams params = CoreUnreliableParams();
        layer->Send(params.m_priority, CSendFragRefs(request), params);
    }
    if (m_requestPingAlarm.IsTimeToDo(now))
        m_c2sProxy.RequestPing(HostID_Server, g_CoreReliable, m_applicationValue.load(),
                               static_cast<int32_t>(now));
}

void CNetClientImpl::ConditionalServerUdpTick() {
    const int64_t now = KitCurrentTimeMs();
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    if (m_localHostID == HostID_None || layer == nullptr || now < m_nextServerUdpTickTime)
        return;
    m_nextServerUdpTickTime = now + DividedIntervalMs(590);
    CSmallStackAllocMessage tick;
    tick.Write(static_cast<uint8_t>(MessageType::ServerUdpTick));
    SendParams params = CoreUnreliableParams();
    layer->Send(params.m_priority, CSendFragRefs(tick), params);
}

void CNetClientImpl::P2PPingOnNeed() {
    const int64_t now = KitCurrentTimeMs();
    for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it) {
        CRemotePeer_C* peer = it->m_value.get();
        if (peer == nullptr || peer->m_garbaged || peer->m_HostID == HostID_Server)
            continue;
        if (now >= peer->m_nextReliablePingTime) {
            peer->m_nextReliablePingTime = now + CNetConfig::ReliablePingIntervalMs;
            CSmallStackAllocMessage ping;
            ping.Write(static_cast<uint8_t>(MessageType::P2PReliablePing));
            ping.Write(now);
            HostID to = peer->m_HostID;
            int packed = 0;
            Send(CSendFragRefs(ping), g_CoreReliable.ToSendParams(), &to, 1, packed);
        }
        if (now < peer->m_nextUnreliablePingTime)
            continue;
        peer->m_nextUnreliablePingTime = now + CNetConfig::UnreliablePingIntervalMs;
        if (peer->m_relayed) {
            // Through the relay the ping is the two legs the parties measured to the server.
            if (now - peer->m_lastUdpReceiveTime >= 1)
                peer->m_lastUdpReceiveIntervalMs = now - peer->m_lastUdpReceiveTime;
            peer->m_lastUdpReceiveTime = now;
            ++peer->m_udpReceiveCount;
            peer->m_peerClockOffsetMs = 0;
            int32_t ping = static_cast<int32_t>(m_serverUdpPingMs) + peer->m_serverPingOfPeerMs;
            if (ping < 1)
                ping = 1;
            peer->m_recentUnreliablePingMs = ping;
            peer->m_unreliablePingMeasured = true;
            if (peer->m_relayStateChanged) {
                peer->m_directPingMs = ping;
                peer->m_relayStateChanged = false;
            } else {
                peer->m_directPingMs = SmoothPing(peer->m_directPingMs, ping);
            }
            continue;
        }
        CSmallStackAllocMessage ping;
        ping.Write(static_cast<uint8_t>(MessageType::P2PUnreliablePing));
        ping.Write(now);
        peer->SendWithSplitter_Copy(CSendFragRefs(ping), CoreUnreliableParams());
    }
}

void CNetClientImpl::ConditionalReportPeerPing() {
    const int64_t now = KitCurrentTimeMs();
    if (!m_settings.m_peerPingReportOn || now - m_lastReportedPeerPingTime <= PeerReportIntervalMs)
        return;
    for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it) {
        m_lastReportedPeerPingTime = now;
        CRemotePeer_C* peer = it->m_value.get();
        if (peer == nullptr || peer->m_HostID <= m_localHostID || peer->m_garbaged || peer->m_relayed)
            continue;
        const int32_t direct = peer->m_directPingMs;
        const int32_t other = peer->m_serverPingOfPeerMs;
        const int32_t viaServer = static_cast<int32_t>(m_serverUdpPingMs) + other;
        const int32_t report = direct >= 1 && other >= 1 && viaServer < direct ? viaServer : direct;
        m_c2sProxy.ReportPeerPingToServer(HostID_Server, g_CoreReliable, peer->m_HostID, report);
    }
}

void CNetClientImpl::ConditionalReportUdpCounts() {
    const int64_t now = KitCurrentTimeMs();
    if (!CNetConfig::PeriodicServerReportOn || m_localHostID == HostID_None || m_lastUdpCountReportTime < 1 ||
        now - m_lastUdpCountReportTime <= CNetConfig::PeriodicServerReportIntervalMs)
        return;
    m_lastUdpCountReportTime = now;
    m_c2sProxy.ReportServerUnreliableCount(HostID_Server, g_CoreReliable,
                                           static_cast<int32_t>(m_udpSendCountSinceReport));
    for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it) {
        CRemotePeer_C* peer = it->m_value.get();
        if (peer == nullptr || peer->m_garbaged)
            continue;
        m_c2cProxy.ReportUnreliableReceiveCount(peer->m_HostID, g_CoreReliable,
                                                static_cast<int32_t>(peer->m_unreliableReceiveCount));
    }
}

void CNetClientImpl::CheckSendQueueWarning() {
    const int64_t now = KitCurrentTimeMs();
    CTcpLayer_C* tcp = Get_ToServerTcp();
    if (tcp == nullptr || now - m_sendQueueCheckTime <= CNetConfig::SendQueueCheckIntervalMs)
        return;
    int64_t total = tcp->GetSendQueue().GetTotal();
    CUdpSocket_C* udp = Get_ToServerUdpSocket();
    if (udp != nullptr && udp->GetFragBoard() != nullptr && m_ToServerUdp_fallbackable)
        total += udp->GetFragBoard()->GetTotalLength(m_ToServerUdp_fallbackable->m_serverAddr);
    const int64_t limit = CNetConfig::SendQueueWarningBytes;
    if (m_sendQueueOverLimitStart == 0) {
        if (total > limit)
            m_sendQueueOverLimitStart = now;
    } else if (total <= limit) {
        m_sendQueueOverLimitStart = 0;
    } else if (now - m_sendQueueOverLimitStart > CNetConfig::SendQueueWarningDelayMs) {
        m_sendQueueOverLimitStart = now;
        StringW comment;
        comment.Format(L"%d bytes in send queue", static_cast<int>(total));
        ReportWarning(ErrorInfo::From(ErrorCode_SendQueueOverflow, HostID_Server, comment));
    }
    m_sendQueueCheckTime = now;
}

void CNetClientImpl::CheckSlowConsumerWarning() {
    const int64_t now = KitCurrentTimeMs();
    if (now - m_backlogCheckTime <= BacklogCheckIntervalMs)
        return;
    m_backlogCheckTime = now;
    const int64_t waiting = m_finalUserWorkItemList.GetCount();
    if (!m_backlogFlag) {
        if (waiting >= BacklogLimit) {
            m_backlogFlag = true;
            m_backlogSince = now;
        }
        return;
    }
    if (waiting < BacklogLimit) {
        m_backlogFlag = false;
        return;
    }
    if (now - m_backlogSince >= BacklogCheckIntervalMs) {
        ReportWarning(ErrorInfo::From(ErrorCode_ProcessTooSlow, m_localHostID, StringW()));
        m_backlogSince = now;
    }
}

} // namespace Netkit
