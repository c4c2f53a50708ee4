// Peers and P2P groups of the client, their session keys and counters, the UDP sockets the client binds
// for them and for the server, and the server UDP path's fallback. Everything here runs under the client
// lock.

#include "client/NetClientImpl.h"

#include <cerrno>
#include <limits>

#include "client/FallbackableUdpLayer_C.h"
#include "client/P2PConnectionTrialContext.h"
#include "client/RemotePeer_C.h"
#include "netkit/ErrorInfo.h"
#include "netkit/Exception.h"
#include "netkit/SendContext.h"
#include "platform/log/Log.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/GlobalTimerThread.h"
#include "netkit/NetConfig.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

// Three server hole-punch intervals after the first loss of the server UDP path, one more attempt.
constexpr int64_t ServerUdpRetryDelayMs = 3 * 7300;
// Number of losses that still earn a retry. With 1, the first loss schedules a new attempt and the
// second ends them.
constexpr uint32_t ServerUdpLossLimit = 1;

// Rejects the wildcard address and the all-ones address. Both read the same in either byte order,
// so no conversion is needed.
bool IsUsableIp(uint32_t ip) {
    return ip != 0 && ip != 0xFFFFFFFFu;
}

} // namespace

// Returns a counted reference, so the record survives a removal from the map while the caller
// holds it. Records marked m_garbaged are returned too; callers that need a live peer must test
// the flag themselves.
RefCount<CRemotePeer_C> CNetClientImpl::FindRemotePeer(HostID peerHostID) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CRemotePeer_C> peer;
    if (peerHostID != HostID_None)
        m_remotePeers.Lookup(peerHostID, peer);
    return peer;
}

RefCount<CP2PGroup_C> CNetClientImpl::FindP2PGroup(HostID groupHostID) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CP2PGroup_C> group;
    if (groupHostID != HostID_None)
        m_p2pGroups.Lookup(groupHostID, group);
    return group;
}

// Meant for an ID that FindP2PGroup did not find, as in ProcessMemberJoin. If the ID is already in
// the map, that entry is kept and the returned group is not the stored one.
RefCount<CP2PGroup_C> CNetClientImpl::CreateP2PGroup(HostID groupHostID) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CP2PGroup_C> group(new CP2PGroup_C());
    group->m_groupHostID = groupHostID;
    if (!m_p2pGroups.ContainsKey(groupHostID))
        m_p2pGroups.SetAt(groupHostID, group);
    return group;
}

// Takes a socket out of service: a UDP socket is closed and cut off from its peer, then queued.
// The reference in the list keeps the object alive after its former holder lets go.
void CNetClientImpl::CollectSocket(const RefCount<IHasAsyncIo>& socket) {
    if (!socket)
        return;
    if (CUdpSocket_C* udp = dynamic_cast<CUdpSocket_C*>(socket.get())) {
        udp->CloseSocketOnly();
        // A collected socket belongs to no peer any more; the peer may go before it does.
        if (udp->GetOwnerPeer() != nullptr)
            udp->ResetForNewOwnerPeer(nullptr, nullptr);
    }
    m_socketsToCollect.AddTail(socket);
}

// The caller must take the peer out of the group it left before calling this, since one remaining
// membership keeps the peer. Otherwise the server is told first and the record is then retired.
void CNetClientImpl::RemovePeerIfNoCommonGroup(CRemotePeer_C* peer) {
    if (peer == nullptr)
        return;
    for (auto it = m_p2pGroups.begin(); it != m_p2pGroups.end(); ++it)
        if (it->m_value && it->m_value->m_members.ContainsKey(peer->m_HostID))
            return;
    m_c2sProxy.NotifyDirectP2PDisconnect(HostID_Server, g_CoreReliable, peer->m_HostID,
                                         ErrorCode_NoCommonGroup);
    if (IsLoggingOn())
        Log(1, L"[Client %d]: Disconnected direct p2p to Client %d.\n", static_cast<int>(m_localHostID),
            static_cast<int>(peer->m_HostID));
    GarbageRemotePeer(peer);
}

// Retires a peer without deleting its record, so that a later join can revive it. The guard makes
// a second call harmless and leaves alone a peer that belongs to another client or to none.
void CNetClientImpl::GarbageRemotePeer(CRemotePeer_C* peer) {
    if (peer == nullptr || peer->m_garbaged || peer->m_owner != this)
        return;
    if (peer->m_udpSocket) {
        CUdpSocket_C* udp = peer->Get_ToPeerUdpSocket();
        uint16_t port = udp->m_localAddr.m_port;
        // The socket is closed for good if it gives no direct path worth keeping, if another
        // socket is already kept for the same port, or if as many sockets are kept as a connection
        // may have peers. The last test bounds what departed peers can hold open.
        if (peer->m_relayed || udp->IsSocketClosed() || m_udpSocketsByPort.ContainsKey(port) ||
            m_udpSocketsByPort.GetCount() >= CNetConfig::MaxRemotePeersPerConnection) {
            CollectSocket(peer->m_udpSocket);
        } else {
            // A socket that reached the peer directly is kept a while: the server may hand the same pair
            // the same port again.
            udp->ResetForNewOwnerPeer(nullptr, nullptr);
            UdpSocketKeep& kept = m_udpSocketsByPort[port];
            kept.m_socket = peer->m_udpSocket;
            kept.m_keptTime = KitCurrentTimeMs();
        }
        // Comes after the socket was handed to the collect list or the kept map, either of which
        // now holds its own reference.
        peer->DropUdpSocket();
    }
    peer->m_owner = nullptr;
    peer->m_garbaged = true;
    peer->m_p2pConnectionTrialContext.Reset();
    peer->SetRelayedP2P(true);
    // The parameter is a plain pointer, so the map is asked for the counted reference that the
    // recycle list needs. The record also stays in m_remotePeers, where ProcessMemberJoin finds it
    // with m_garbaged set.
    RefCount<CRemotePeer_C> shared = FindRemotePeer(peer->m_HostID);
    if (shared && !m_recycledRemotePeers.ContainsKey(peer->m_HostID))
        m_recycledRemotePeers.SetAt(peer->m_HostID, shared);
}

// Drops the peers at once, with no reuse: their sockets are collected even if they were direct.
// Peers and groups are unlinked before the records are released, since a record can die with its
// last reference.
void CNetClientImpl::RemoveAllRemotePeers() {
    for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it) {
        CRemotePeer_C* peer = it->m_value.get();
        if (peer == nullptr)
            continue;
        if (peer->m_udpSocket)
            CollectSocket(peer->m_udpSocket);
        peer->DropUdpSocket();
        peer->m_p2pConnectionTrialContext.Reset();
        peer->m_owner = nullptr;
        // Groups hold plain pointers to their members.
        for (auto group = m_p2pGroups.begin(); group != m_p2pGroups.end(); ++group)
            if (group->m_value)
                group->m_value->m_members.RemoveKey(it->m_key);
    }
    // Cleared only after the loop, because removing entries inside it would disturb the iteration.
    // The recycle list holds references to the same records and must be emptied as well.
    m_remotePeers.RemoveAll();
    m_recycledRemotePeers.RemoveAll();
}

// Tries the ports of the application's pool in turn and falls back to one chosen by the system.
// With 7000 and 7001 in the pool and 7000 taken by another program, 7001 is bound and moves to the
// used pool, while 7000 stays for a later try.
bool CNetClientImpl::BindUdpSocketToAddrAndAnyUnusedPort(CUdpSocket_C* socket, uint32_t ip) {
    for (auto it = m_unusedUdpPortPool.begin(); it != m_unusedUdpPortPool.end(); ++it) {
        uint16_t port = it->m_key;
        if (socket->CreateSocket(AddrPort(ip, port))) {
            // The port was copied from the iterator beforehand and the function returns right
            // after, so the iterator is not touched again once its entry is gone.
            m_unusedUdpPortPool.RemoveKey(port);
            m_usedUdpPortPool.SetAt(port, 0);
            return true;
        }
    }
    // Port 0 lets the system pick a free port.
    bool bound = socket->CreateSocket(AddrPort(ip, 0));
    // With both pools empty the application never asked for particular ports, so there is nothing
    // to warn about.
    if (!m_unusedUdpPortPool.IsEmpty() || !m_usedUdpPortPool.IsEmpty()) {
        StringW comment;
        comment.Format(L"Arbitary port number used: %d", static_cast<int>(socket->m_localAddr.m_port));
        ReportWarning(ErrorInfo::From(ErrorCode_PortPoolBindFailure, m_localHostID, comment));
    }
    return bound;
}

// Makes the client's UDP socket to the server once. A success is reused by later calls; a failure
// is remembered in m_serverUdpSocketFailed, so they return false without trying or warning again.
bool CNetClientImpl::CreateServerUdpSocket() {
    if (m_serverUdpSocketFailed)
        return false;
    if (m_toServerUdpSocket)
        return true;
    RefCount<IHasAsyncIo> socket(new CUdpSocket_C(this, nullptr));
    m_toServerUdpSocket = socket;
    // Binds to the local address of the TCP connection, so that UDP uses the same network
    // interface on a machine with several.
    uint32_t ip = GetTcpLocalAddr().m_binaryAddress;
    if (!IsUsableIp(ip) ||
        !BindUdpSocketToAddrAndAnyUnusedPort(static_cast<CUdpSocket_C*>(socket.get()), ip)) {
        // The member was set before the bind, so it must be cleared again, or the next reader
        // would take an unbound socket for a working one.
        m_toServerUdpSocket.Reset();
        m_serverUdpSocketFailed = true;
        ReportWarning(ErrorInfo::From(ErrorCode_ClientListenFailure, m_localHostID,
                                      StringW(L"UDP socket for server connection")));
        return false;
    }
    return true;
}

// Handles the server's word that a host joined a group: it checks the limits, finds or makes the
// group and the peer, acknowledges, and queues an event. The host may be the server, this client
// or a remote peer, and only the last needs keys and perhaps a socket.
void CNetClientImpl::ProcessMemberJoin(HostID groupHostID, HostID memberHostID, const ByteArray& customField,
                                       int32_t eventID, const ByteArray& strongKey, const ByteArray& fastKey,
                                       int32_t firstFrameNumber, const Guid& magicNumber, bool allowDirectP2P,
                                       int32_t recyclePort) {
    CriticalSectionLock lock(GetCriticalSection());
    // A join that arrives while the client is still connecting or already leaving is dropped
    // without an acknowledgement.
    if (!m_worker || m_worker->GetState() != CNetClientWorker::State_Connected)
        return;
    RefCount<CP2PGroup_C> group = FindP2PGroup(groupHostID);
    // Every group and peer costs memory and a peer may cost a UDP socket: a server that announces more
    // than any flow needs gets its further joins refused.
    const bool newPeer =
        memberHostID != HostID_Server && memberHostID != m_localHostID && !FindRemotePeer(memberHostID);
    const wchar_t* refusal = nullptr;
    int32_t limit = 0;
    // Only a join that would add a record can be refused. At the group limit, a further member of
    // a known group still gets in; a retired peer that is still in the map does not count as new.
    if (!group && m_p2pGroups.GetCount() >= CNetConfig::MaxP2PGroupsPerConnection) {
        refusal = L"P2P groups";
        limit = CNetConfig::MaxP2PGroupsPerConnection;
    } else if (newPeer && m_remotePeers.GetCount() >= CNetConfig::MaxRemotePeersPerConnection) {
        refusal = L"remote peers";
        limit = CNetConfig::MaxRemotePeersPerConnection;
    }
    if (refusal != nullptr) {
        StringW comment;
        comment.Format(L"The server asked for more than %d %ls; the join of host %u to group %u is refused.",
                       static_cast<int>(limit), refusal, static_cast<unsigned>(memberHostID),
                       static_cast<unsigned>(groupHostID));
        Platform::Log(Platform::LogLevel::Error, "Netkit", "%s", StringW2A(comment.GetString()).GetString());
        ReportError(ErrorInfo::From(ErrorCode_DangerousParameters, HostID_Server, comment));
        return;
    }
    if (!group)
        group = CreateP2PGroup(groupHostID);
    bool recycled = false;
    // Keeps the low 16 bits as the port. Zero means that the server offers no port to take up
    // again.
    const uint16_t port = static_cast<uint16_t>(recyclePort & 0xFFFF);

    if (memberHostID == HostID_Server) {
        if (!group->m_members.ContainsKey(memberHostID))
            group->m_members.SetAt(memberHostID, static_cast<IP2PGroupMember*>(&m_serverAsSendDest));
    } else if (memberHostID == m_localHostID) {
        if (!group->m_members.ContainsKey(memberHostID))
            group->m_members.SetAt(memberHostID, static_cast<IP2PGroupMember*>(this));
    } else {
        RefCount<CRemotePeer_C> peer = FindRemotePeer(memberHostID);
        // Prepares the pair's state for a new or revived peer: relayed at first, fresh keys, a
        // restarted reliable UDP engine and, if offered, the earlier port.
        auto pairSetUp = [&](CRemotePeer_C& p) {
            p.SetRelayedP2P(true);
            auto fail = [] { throw Exception(L"Failed to create SessionKey"); };
            if (strongKey.IsEmpty()) {
                p.m_p2pSessionKey.m_aesKey.ClearKey();
            } else {
                // The session's setting decides the key length: 128 bits take the first 16 bytes
                // of strongKey. Fewer bytes than that throw, as a shortened key could not match
                // the other side's.
                int bytes = static_cast<int>(m_settings.m_sessionKeyBits / 8);
                if (bytes > strongKey.GetCount() ||
                    !p.m_p2pSessionKey.m_aesKey.MakeKey(strongKey.GetData(), bytes, 16))
                    fail();
            }
            // Gives SetKey a valid pointer to pass along with a length of zero.
            static const unsigned char none = 0;
            if (fastKey.IsEmpty()) {
                p.m_p2pSessionKey.m_fastKey.SetKey(&none, 0);
            } else {
                int bytes = static_cast<int>(m_settings.m_streamKeyBits / 8);
                if (bytes > fastKey.GetCount() ||
                    !p.m_p2pSessionKey.m_fastKey.SetKey(bytes > 0 ? fastKey.GetData() : &none, bytes))
                    fail();
            }
            // Set for an empty fast key as well. Whether the pair can encrypt then depends on the
            // AES key, which GetCryptSessionKey also tests.
            p.m_p2pSessionKey.m_fastKeyUsable = true;
            // The numbering restarts at the frame number the server gave with this join, so frames
            // from an earlier life of the pair do not carry over.
            p.m_ToPeerReliableUdp.ResetEngine(static_cast<uint32_t>(firstFrameNumber));
            // True only if a socket could be set up for the offered port. The acknowledgement
            // below passes this on, so the server learns whether the port is in use again.
            if (port != 0 && allowDirectP2P)
                recycled = p.CreateUdpSocketForGroupJoin(port);
        };
        if (!peer) {
            peer = RefCount<CRemotePeer_C>(new CRemotePeer_C(this));
            peer->m_HostID = memberHostID;
            peer->m_magicNumber = magicNumber;
            peer->m_directP2PEnabled = allowDirectP2P;
            if (!m_remotePeers.ContainsKey(memberHostID))
                m_remotePeers.SetAt(memberHostID, peer);
            pairSetUp(*peer);
        } else if (peer->m_garbaged) {
            // Revives the same object in place, so references held elsewhere stay valid. The
            // identity is written again after InitObject, and m_garbaged is cleared only once the
            // keys are in place. A peer that is already live skips both branches and keeps its
            // keys and counters when it joins a further group.
            peer->InitObject(this);
            peer->m_HostID = memberHostID;
            peer->m_magicNumber = magicNumber;
            peer->m_directP2PEnabled = allowDirectP2P;
            pairSetUp(*peer);
            peer->m_garbaged = false;
            m_recycledRemotePeers.RemoveKey(memberHostID);
        }
        if (!peer->m_joinedP2PGroups.ContainsKey(groupHostID))
            peer->m_joinedP2PGroups.SetAt(groupHostID, 0);
        if (!group->m_members.ContainsKey(memberHostID))
            group->m_members.SetAt(memberHostID, static_cast<IP2PGroupMember*>(peer.get()));
    }

    // Sent for a repeated join too, where the maps are left as they were. For the server and the
    // client itself recycled stays false.
    m_c2sProxy.P2PGroup_MemberJoinAck(HostID_Server, g_CoreReliable, groupHostID, memberHostID, eventID,
                                      recycled);
    // The application is told through the event queue, not by a direct call under the lock. The
    // member count is read after the insertion, so it includes the new member.
    LocalEvent event;
    event.m_type = LocalEventType_P2PMemberJoined;
    event.m_groupHostID = groupHostID;
    event.m_memberHostID = memberHostID;
    event.m_remoteHostID = memberHostID;
    event.m_memberCount = static_cast<int32_t>(group->m_members.GetCount());
    event.m_customField = customField;
    EnqueLocalEvent(event);
}

// Moves the server traffic from UDP to TCP, then tells the application and the server. It does
// nothing if real UDP is already off, so one loss is announced once even when several causes
// report it.
void CNetClientImpl::FallbackServerUdpToTcp(ErrorCode reason) {
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    if (layer == nullptr || !layer->m_realUdpEnabled)
        return;
    const int64_t now = KitCurrentTimeMs();
    layer->SetRealUdpEnabled(false);
    LocalEvent event;
    event.m_type = LocalEventType_ServerUdpChanged;
    // The application hears 28 whatever made the client give the path up.
    event.m_errorInfo = ErrorInfo::From(ErrorCode_ServerUdpBlocked, HostID_Server);
    event.m_remoteHostID = HostID_Server;
    EnqueLocalEvent(event);
    // The first loss finds a count of 0 and plans a retry: at time 100000 the next hole punch is
    // due at 100000 + 21900 = 121900. With the count at 1, the next loss sets a time that is never
    // reached, which ends the attempts.
    if (layer->m_lossCount >= ServerUdpLossLimit) {
        layer->m_nextHolepunchTime = std::numeric_limits<int64_t>::max();
    } else {
        layer->m_nextHolepunchTime = now + ServerUdpRetryDelayMs;
        ++layer->m_lossCount;
        layer->m_holepunchAttempts = 0;
    }
    // The report is built only if it will be sent. It reads the layer after the update above, so a
    // first loss shows a recurrence count of 1.
    if (IsLoggingOn() && m_enableLogToServer) {
        CUdpSocket_C* socket = Get_ToServerUdpSocket();
        AddrPort local = socket != nullptr ? socket->m_localAddr : AddrPort::NotSet;
        // Without a socket, now stands in for the last receive, so the reported silence is 0 and
        // not the whole clock value.
        int64_t lastReceive = socket != nullptr ? socket->GetLastReceivedTime() : now;
        bool behindNat = false;
        bool connected = IsBehindNat(behindNat);
        StringW statistics;
        // The totals are the whole traffic record's: TCP and UDP bytes together.
        statistics.Format(
            L"TotalSend=%lld TotalRecv=%lld PeerCount=%d/%d NAT Name=%ls",
            static_cast<long long>(m_stats.m_totalTcpSendBytes + m_stats.m_totalUdpSendBytes),
            static_cast<long long>(m_stats.m_totalTcpReceiveBytes + m_stats.m_totalUdpReceiveBytes),
            static_cast<int>(m_remotePeers.GetCount()), static_cast<int>(m_remotePeers.GetCount()), L"");
        StringW text;
        text.Format(
            L"(first chance) to-server UDP punch lost##Reason:%d##CliInstCount=%d##DisconnedCount=%d##"
            L"recv count=%d##last ok recv interval=%3.3lf##Recurred:%d##LocalIP:%ls##UDP kept time:%3.3lf##"
            L"Time diff since RecvIssue:%3.3lf##NAT name=%ls##%ls##Process=%s",
            static_cast<int>(reason), 1, static_cast<int>(m_disconnectCallCount.load()),
            static_cast<int>(layer->m_udpReceiveCount),
            static_cast<double>(layer->m_lastUdpReceiveIntervalMs) / 1000.0,
            static_cast<int>(layer->m_lossCount), local.ToText().GetString(),
            static_cast<double>(now - layer->m_realUdpEnabledTime) / 1000.0,
            static_cast<double>(now - lastReceive) / 1000.0, L"", statistics.GetString(),
            program_invocation_short_name != nullptr ? program_invocation_short_name : "");
        // A client that is connected and not behind a NAT reports with 2, others with 1. If
        // IsBehindNat fails, connected is false and behindNat keeps its initial value.
        m_c2sProxy.NotifyDiagnosticLog(HostID_Server, g_CoreReliable, connected && !behindNat ? 2 : 1, text);
    }
    m_c2sProxy.NotifyUdpToTcpFallback(HostID_Server, g_CoreReliable);
}

// Finds a dead UDP path by silence, so it has to be called regularly. The silence must be longer
// than the timeout; a gap exactly as long still passes.
void CNetClientImpl::CheckServerUdpFallback() {
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    if (layer == nullptr || !layer->m_realUdpEnabled)
        return;
    if (KitCurrentTimeMs() - layer->m_lastUdpReceiveTime > CNetConfig::GetFallbackServerUdpToTcpTimeoutMs())
        FallbackServerUdpToTcp(ErrorCode_ServerUdpBlocked);
}

// ---------------------------------------------------------------------------------------------------------
// Session keys and encrypt counts of the parties: the server, the client itself and each peer.

CCryptoSessionKey* CNetClientImpl::GetCryptSessionKey(HostID remote, StringW& errorText) {
    // Picks the key by party: a live peer first, then the client itself, then the server. The
    // result points into the owning record and carries no reference, so the caller must keep the
    // lock or the peer for as long as it uses the key.
    CriticalSectionLock lock(GetCriticalSection());
    CCryptoSessionKey* key = nullptr;
    RefCount<CRemotePeer_C> peer = FindRemotePeer(remote);
    if (peer && !peer->m_garbaged)
        key = &peer->m_p2pSessionKey;
    else if (remote != HostID_None && remote == m_localHostID)
        key = &m_selfSessionKey;
    else if (remote == HostID_Server)
        key = &m_toServerSessionKey;
    if (key == nullptr) {
        // A retired peer also ends here, as its key must not be used any more. The text then says
        // "not NULL", which tells this case from an unknown host.
        errorText.Format(L"%d remote rp is %ls in netclient!", static_cast<int>(remote),
                         peer ? L"not NULL" : L"NULL");
        return nullptr;
    }
    // Both ciphers must be ready. A join with an empty strongKey cleared the AES key, so such a
    // peer gets this error.
    if (!key->m_aesKey.IsKeySet() || !key->m_fastKeyUsable) {
        errorText = L"Key does not exist. Note that P2P encryption can be enabled on NetServer.Start().";
        return nullptr;
    }
    return key;
}

// Hands out the number for the next encrypted message to that party. Each party has its own
// counter, which GetExpectedDecryptCount mirrors for the receiving direction. Without a TCP
// connection or a host ID nothing is counted.
bool CNetClientImpl::NextEncryptCount(HostID remote, uint16_t& count) {
    CriticalSectionLock lock(GetCriticalSection());
    if (!m_ToServerTcp || m_localHostID == HostID_None)
        return false;
    RefCount<CRemotePeer_C> peer = FindRemotePeer(remote);
    uint16_t* counter = nullptr;
    if (peer)
        counter = &peer->m_encryptCount;
    else if (remote == m_localHostID)
        counter = &m_selfEncryptCount;
    else if (remote == HostID_Server)
        counter = &m_toServerEncryptCount;
    if (counter == nullptr)
        return false;
    // The old value is returned and the counter moves on: at 5 the caller gets 5 and 6 is stored.
    // After 65535 the 16-bit counter starts again at 0.
    count = (*counter)++;
    return true;
}

// Takes back the latest NextEncryptCount for a message that will not go out. It must be called
// before another number is drawn for the same party; otherwise a number already in use would be
// handed out twice.
void CNetClientImpl::RollbackEncryptCount(HostID remote) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CRemotePeer_C> peer = FindRemotePeer(remote);
    if (peer)
        --peer->m_encryptCount;
    else if (remote != HostID_None && remote == m_localHostID)
        --m_selfEncryptCount;
    else if (remote == HostID_Server)
        --m_toServerEncryptCount;
}

// Reads the count without moving it. The step is left to IncreaseDecryptCount, so a message that
// is turned down need not shift the sequence. For an unknown host count is left untouched.
bool CNetClientImpl::GetExpectedDecryptCount(HostID remote, uint16_t& count) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CRemotePeer_C> peer = FindRemotePeer(remote);
    if (peer)
        count = peer->m_decryptCount;
    else if (remote != HostID_None && remote == m_localHostID)
        count = m_selfDecryptCount;
    else if (remote == HostID_Server)
        count = m_toServerDecryptCount;
    else
        return false;
    return true;
}

// Steps the counter that GetExpectedDecryptCount reads, choosing the party in the same order:
// peer, client, server. The two must keep that order alike, or one party's count would be checked
// and another's advanced. An unknown host is ignored.
void CNetClientImpl::IncreaseDecryptCount(HostID remote) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CRemotePeer_C> peer = FindRemotePeer(remote);
    if (peer)
        ++peer->m_decryptCount;
    else if (remote != HostID_None && remote == m_localHostID)
        ++m_selfDecryptCount;
    else if (remote == HostID_Server)
        ++m_toServerDecryptCount;
}

} // namespace Netkit
