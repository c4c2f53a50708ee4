// The client's send path below the secure layer: one copy per destination, to itself, to the server, to a
// peer directly or through the server relay.

#include "client/NetClientImpl.h"

#include <algorithm>

#include "client/FallbackableUdpLayer_C.h"
#include "client/MessageType.h"
#include "client/NetClientWorker.h"
#include "client/ReliableUdpHost.h"
#include "client/RemotePeer_C.h"
#include "netkit/SendContext.h"
#include "transport/ArrayAlgorithms.h"
#include "transport/GlobalTimerThread.h"
#include "transport/LowFragMemArray.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/TcpLayer_C.h"
#include "transport/TcpLayer_Common.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

// The kit's own parameters for what goes straight to the server's TCP stream.
SendParams InternalTcpParams() {
    SendParams params;
    params.m_reliability = SendReliability_Internal;
    params.m_priority = 6;
    params.m_encryptMode = 3;
    params.m_compressMode = 0;
    params.m_coreMessage = false;
    params.m_directSendLimit = 0;
    return params;
}

// A peer whose direct ping is short is never sent through the relay for being slow.
constexpr int32_t RelayRatioMinDirectPingMs = 21;
// Peers behind the client's own public address are reached directly whatever the direct-send limit.
constexpr bool SameAddressTestOn = true;

// The client whose Send runs on this thread.
thread_local CNetClientImpl* t_sendingClient = nullptr;

} // namespace

bool CNetClientImpl::SendUserMessage(const HostID* remotes, int remoteCount, const SendContext& context,
                                     const uint8_t* payload, int length) {
    SendContext::CheckPriority(context);
    CSmallStackAllocMessage header;
    header.Write(static_cast<uint8_t>(MessageType::UserMessage));
    CSendFragRefs fragments;
    fragments.Add(header);
    if (length > 0 && payload != nullptr)
        fragments.Add(payload, length);
    int compressedLength = 0;
    return Send(fragments, context.ToSendParams(), remotes, remoteCount, compressedLength);
}

bool CNetClientImpl::Send(const CSendFragRefs& fragments, const SendParams& params, const HostID* sendTo,
                          int count, int& compressedLength) {
    compressedLength = 0;
    if (!IsConnectionObjectAlive())
        return false;
    // A message for the server leaves from here rather than after a wake of the networker: a hand-off
    // between threads costs more than the send itself.
    CNetClientImpl* const outer = t_sendingClient;
    t_sendingClient = this;
    struct Restore {
        CNetClientImpl* outer;
        ~Restore() { t_sendingClient = outer; }
    } restore{outer};
    const bool sent = Send_CompressLayer(fragments, params, sendTo, count, compressedLength);
    if (outer != this)
        SendTcpQueuedBySend();
    return sent;
}

void CNetClientImpl::OnTcpSendQueued() {
    if (t_sendingClient == this)
        m_tcpQueuedBySend.store(true, std::memory_order_relaxed);
    else
        OnSendQueued();
}

void CNetClientImpl::SendTcpQueuedBySend() {
    if (!m_tcpQueuedBySend.exchange(false, std::memory_order_relaxed))
        return;
    {
        CriticalSectionLock lock(GetCriticalSection());
        CNetClientWorker* worker = GetWorker();
        CTcpLayer_C* tcp = Get_ToServerTcp();
        if (worker != nullptr && worker->GetState() == CNetClientWorker::State_Connected && tcp != nullptr) {
            // In queue order, under the lock that every other send of this connection holds.
            tcp->NonBlockSendUntilWouldBlock();
            if (tcp->GetSendQueue().GetTotal() == 0)
                return;
        }
    }
    OnSendQueued();
}

void CNetClientImpl::ExpandHostIDs(const HostID* sendTo, int count, HostIDArray& out) {
    CriticalSectionLock lock(GetCriticalSection());
    out.SetCount(0);
    auto addOnce = [&out](HostID id) {
        for (int i = 0; i < out.GetCount(); ++i)
            if (out[i] == id)
                return;
        out.Add(id);
    };
    for (int i = 0; i < count && sendTo != nullptr; ++i) {
        HostID id = sendTo[i];
        RefCount<CP2PGroup_C> group = FindP2PGroup(id);
        if (group) {
            for (auto it = group->m_members.begin(); it != group->m_members.end(); ++it)
                addOnce(it->m_key);
            continue;
        }
        if (id == HostID_Server || (id != HostID_None && id == m_localHostID)) {
            addOnce(id);
            continue;
        }
        RefCount<CRemotePeer_C> peer = FindRemotePeer(id);
        addOnce(peer && !peer->m_garbaged ? id : HostID_None);
    }
}

bool CNetClientImpl::Send_BroadcastLayer(const CSendFragRefs& fragments, const SendParams& params,
                                         const HostID* sendTo, int count) {
    CriticalSectionLock lock(GetCriticalSection());
    if (!m_ToServerTcp || m_localHostID == HostID_None) {
        ReportError(ErrorInfo::From(ErrorCode_PermissionDenied, HostID_None,
                                    StringW(L"Cannot send messages unless connection to server exists!")));
        return false;
    }

    CLowFragMemArray<100, HostID> ids;
    for (int i = 0; i < count && sendTo != nullptr; ++i)
        ids.Add(sendTo[i]);
    UnionDuplicates(ids);

    // Destinations: a group stands for its members; each destination gets one copy.
    CLowFragMemArray<100, ISendDest*> destinations;
    auto addMember = [&](HostID id) {
        if (id == HostID_Server)
            destinations.Add(static_cast<ISendDest*>(&m_serverAsSendDest));
        else if (id == m_localHostID)
            destinations.Add(static_cast<ISendDest*>(this));
        else if (RefCount<CRemotePeer_C> peer = FindRemotePeer(id); peer && !peer->m_garbaged)
            destinations.Add(static_cast<ISendDest*>(peer.get()));
    };
    for (int i = 0; i < ids.GetCount(); ++i) {
        HostID id = ids.GetData()[i];
        if (id == HostID_None)
            continue;
        if (RefCount<CP2PGroup_C> group = FindP2PGroup(id)) {
            for (auto it = group->m_members.begin(); it != group->m_members.end(); ++it)
                addMember(it->m_key);
        } else {
            addMember(id);
        }
    }
    // One copy each, in host id order (the order of the ids above) rather than by address, so what goes on
    // the wire does not depend on the heap (a host id names one destination, so equal ids sort next to each
    // other).
    {
        ISendDest** first = destinations.GetData();
        ISendDest** last = first + destinations.GetCount();
        std::sort(first, last,
                  [](ISendDest* a, ISendDest* b) { return HostIDLess(a->GetHostID(), b->GetHostID()); });
        destinations.SetCount(static_cast<int>(std::unique(first, last) - first));
    }

    const bool reliable = params.m_reliability != SendReliability_Unreliable;
    const int64_t now = KitCurrentTimeMs();
    CTcpLayer_C* tcp = Get_ToServerTcp();
    const uint32_t ownPublicIp = tcp != nullptr ? tcp->m_reportedAddr.m_binaryAddress : 0xFFFFFFFFu;
    int directCount = 0;
    RelayDestList_C relayList;
    CFastMap2<HostID, P2PGroupSubset_C> subsets;
    HostIDArray individuals;

    for (int d = 0; d < destinations.GetCount(); ++d) {
        ISendDest* destination = destinations.GetData()[d];
        if (destination == static_cast<ISendDest*>(this)) {
            if (params.m_allowLoopback) {
                CMessage copy;
                copy.UseInternalBuffer();
                fragments.ToAssembledMessage(copy);
                m_pendingMessageList.AddTail(copy);
            }
            continue;
        }
        if (destination == static_cast<ISendDest*>(&m_serverAsSendDest)) {
            SendToServer(fragments, params, reliable);
            continue;
        }
        CRemotePeer_C* peer = destination->GetRemotePeer();
        if (peer == nullptr)
            continue;
        // The groups of this send that the peer belongs to.
        auto forEachDestinationGroup = [&](auto&& action) {
            for (int i = 0; i < ids.GetCount(); ++i) {
                HostID id = ids.GetData()[i];
                if (peer->m_joinedP2PGroups.ContainsKey(id) && m_p2pGroups.ContainsKey(id))
                    action(id);
            }
        };
        // Unassigned addresses match each other but name no common place.
        const bool local = SameAddressTestOn && peer->m_udpSocket && ownPublicIp != 0 &&
                           ownPublicIp != 0xFFFFFFFFu &&
                           ownPublicIp == peer->m_UdpAddrFromServer.m_binaryAddress;
        bool relayByRatio = false;
        {
            const double ratio = params.m_forceRelayRatio;
            const int32_t s = static_cast<int32_t>(m_serverUdpPingMs);
            const int32_t p = peer->m_serverPingOfPeerMs;
            const int32_t direct = peer->m_directPingMs;
            relayByRatio = ratio > 0 && s >= 1 && p >= 1 && direct >= RelayRatioMinDirectPingMs &&
                           static_cast<double>(p + s) * ratio < static_cast<double>(direct);
        }
        const bool direct = !peer->m_relayed && !peer->m_forceRelay && !relayByRatio &&
                            (directCount < params.m_directSendLimit || local);
        if (direct) {
            if (!local)
                ++directCount;
            if (!params.m_coreMessage)
                ++peer->m_directSendCount;
            if (reliable) {
                peer->m_ToPeerReliableUdp.m_host->Send(fragments);
            } else {
                peer->SendWithSplitter_Copy(fragments, params);
                forEachDestinationGroup(
                    [&](HostID group) { subsets[group].m_directMemberHostIDs.Add(peer->m_HostID); });
            }
            continue;
        }
        if (peer->m_HostID != m_localHostID) {
            if (reliable) {
                relayList.Add(RelayDest_C{peer, peer->m_ToPeerReliableUdp.m_host->NextRelayFrameNumber(now)});
            } else if (params.m_allowRelay) {
                relayList.Add(RelayDest_C{peer, 0});
                bool inGroup = false;
                forEachDestinationGroup([&](HostID group) {
                    inGroup = true;
                    (void)subsets[group];
                });
                if (!inGroup)
                    individuals.Add(peer->m_HostID);
            }
        }
        if (params.m_triggerDirectP2P && !peer->m_forceRelay)
            peer->m_directP2PWanted = true;
    }

    if (!relayList.IsEmpty())
        SendRelayRequest(fragments, params, relayList, subsets, individuals);
    return true;
}

void CNetClientImpl::SendRelayRequest(const CSendFragRefs& fragments, const SendParams& params,
                                      const RelayDestList_C& relayList,
                                      CFastMap2<HostID, P2PGroupSubset_C>& subsets,
                                      const HostIDArray& individuals) {
    const int payloadLength = fragments.GetTotalLength();
    CMessage header;
    header.UseInternalBuffer();
    CSendFragRefs request;

    if (params.m_reliability != SendReliability_Unreliable) {
        // The payload travels as one stream frame, as the server passes it into the peers' streams.
        CSmallStackAllocMessage frameHeader;
        CSendFragRefs frame;
        CTcpLayer_Common::AddSplitterHeader(fragments, frame, frameHeader, m_plainPacketMode);
        header.Write(static_cast<uint8_t>(MessageType::ReliableRelay1));
        header.WriteScalar(relayList.GetCount());
        for (int i = 0; i < relayList.GetCount(); ++i) {
            header.Write(relayList[i].m_peer->m_HostID);
            header.Write(relayList[i].m_frameNumber);
        }
        header.WriteScalar(frame.GetTotalLength());
        request.Add(header);
        request.Add(frame);
        SendToServer(request, params, true);
        return;
    }

    int64_t listed = subsets.GetCount() + individuals.GetCount();
    for (auto it = subsets.begin(); it != subsets.end(); ++it)
        listed += it->m_value.m_directMemberHostIDs.GetCount();
    if (relayList.GetCount() <= listed + 1) {
        header.Write(static_cast<uint8_t>(MessageType::UnreliableRelay1));
        header.Write(static_cast<uint8_t>(params.m_priority & 0xFF));
        header.WriteScalar(params.m_queueKey);
        header.WriteScalar(relayList.GetCount());
        for (int i = 0; i < relayList.GetCount(); ++i)
            header.Write(relayList[i].m_peer->m_HostID);
    } else {
        header.Write(static_cast<uint8_t>(MessageType::UnreliableRelay1_GroupedDestList));
        header.Write(static_cast<uint8_t>(params.m_priority & 0xFF));
        header.WriteScalar(params.m_queueKey);
        header.WriteScalar(individuals.GetCount());
        for (int i = 0; i < individuals.GetCount(); ++i)
            header.Write(individuals[i]);
        header.WriteScalar(subsets.GetCount());
        for (auto it = subsets.begin(); it != subsets.end(); ++it) {
            header.Write(it->m_key);
            const CFastArray<HostID, true, int>& direct = it->m_value.m_directMemberHostIDs;
            header.WriteScalar(direct.GetCount());
            for (int i = 0; i < direct.GetCount(); ++i)
                header.Write(direct[i]);
        }
    }
    header.WriteScalar(payloadLength);
    request.Add(header);
    request.Add(fragments);
    SendParams relayParams = params;
    relayParams.m_coreMessage = true;
    SendToServer(request, relayParams, false);
}

void CNetClientImpl::SendToServer(const CSendFragRefs& fragments, const SendParams& params, bool reliable) {
    CTcpLayer_C* tcp = Get_ToServerTcp();
    if (reliable) {
        if (tcp != nullptr)
            tcp->AddToSendQueueWithSplitter(fragments, InternalTcpParams(), m_plainPacketMode);
        return;
    }
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    if (layer == nullptr) {
        if (tcp != nullptr)
            tcp->AddToSendQueueWithSplitter(fragments, params, m_plainPacketMode);
        return;
    }
    // Once per connection the server is asked for a UDP path, unless it cannot give one.
    if (!m_toServerUdpSocket && !layer->m_udpRequested && m_settings.m_fallbackMethod <= 1 &&
        !m_serverUdpSocketFailed) {
        layer->m_udpRequested = true;
        m_c2sProxy.RequestServerUdp(HostID_Server, g_CoreReliable);
    }
    layer->Send(params.m_priority, fragments, params);
}

void CNetClientImpl::SendToServerTcpInternal(const CMessage& message) {
    CSendFragRefs fragments(message);
    SendToServerTcpInternal(fragments);
}

void CNetClientImpl::SendToServerTcpInternal(const CSendFragRefs& fragments) {
    CTcpLayer_C* tcp = Get_ToServerTcp();
    if (tcp == nullptr)
        return;
    tcp->AddToSendQueueWithSplitter(fragments, InternalTcpParams(), m_plainPacketMode);
}

void CNetClientImpl::SendRequestServerKey() {
    CSmallStackAllocMessage message;
    message.Write(static_cast<uint8_t>(MessageType::RequestServerKey));
    if (!m_plainPacketMode)
        message.Write(RequestServerKeyMagic);
    SendToServerTcpInternal(message);
}

} // namespace Netkit
