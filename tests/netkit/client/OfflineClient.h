#pragma once

// A kit client that looks connected without a server: it has a TCP layer (never connected), a host id, a
// server UDP layer and session keys, so the send path, the secure layer and the dispatch run as they do
// in a connection. What goes to the server stays in the TCP layer's send queue.

#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "client/FallbackableUdpLayer_C.h"
#include "client/NetClientImpl.h"
#include "client/NetClientManager.h"
#include "client/RemotePeer_C.h"
#include "netkit/SendContext.h"
#include "devworld/KitServerPeer.h"
#include "transport/FastSocket.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/TcpLayer_C.h"

namespace KitClientTest {

class OfflineClient : public Netkit::CNetClientImpl {
public:
    using Bytes = std::vector<unsigned char>;

    struct Captured {
        Bytes bytes;
        std::vector<Netkit::HostID> destinations;
        Netkit::SendParams params;
    };

    static constexpr Netkit::HostID LocalHostID = 5;

    // With capture, the broadcast layer only records what it is given.
    explicit OfflineClient(bool capture = false) : m_capture(capture) {
        Netkit::CriticalSectionLock lock(GetCriticalSection());
        m_ToServerTcp = Netkit::RefCount<Netkit::IHasAsyncIo>(new Netkit::CTcpLayer_C(this));
        m_localHostID = LocalHostID;
        m_ToServerUdp_fallbackable =
            Netkit::RefCount<Netkit::CFallbackableUdpLayer_C>(new Netkit::CFallbackableUdpLayer_C(this));
        SetKeys(m_toServerSessionKey, 1);
        SetKeys(m_selfSessionKey, 2);
    }

    // A usable strong (16 bytes) and fast (128 bytes) key, different per seed.
    static void SetKeys(Netkit::CCryptoSessionKey& key, int seed) {
        unsigned char strong[16];
        unsigned char fast[128];
        for (int i = 0; i < 16; ++i)
            strong[i] = static_cast<unsigned char>(i * 7 + seed);
        for (int i = 0; i < 128; ++i)
            fast[i] = static_cast<unsigned char>(i * 13 + seed * 3);
        key.m_aesKey.MakeKey(strong, 16, 16);
        key.m_fastKey.SetKey(fast, 128);
        key.m_fastKeyUsable = true;
    }

    bool Send_BroadcastLayer(const Netkit::CSendFragRefs& fragments, const Netkit::SendParams& params,
                             const Netkit::HostID* sendTo, int count) override {
        if (!m_capture)
            return CNetClientImpl::Send_BroadcastLayer(fragments, params, sendTo, count);
        Captured captured;
        captured.bytes.resize(static_cast<size_t>(fragments.GetTotalLength()));
        if (!captured.bytes.empty())
            fragments.CopyBytesTo(captured.bytes.data());
        captured.destinations.assign(sendTo, sendTo + count);
        captured.params = params;
        m_captured.push_back(captured);
        return true;
    }

    // The kit's own sends need a live connection object; this one has none but behaves as if.
    bool IsConnectionObjectAlive() override { return m_pretendAlive; }
    void SetSinkOffline(Netkit::INetClientEvent* sink) { m_eventSink = sink; }

    bool NextEncryptCount(Netkit::HostID remote, uint16_t& count) override {
        if (m_failEncryptCount)
            return false;
        return CNetClientImpl::NextEncryptCount(remote, count);
    }

    // A peer of the client, relayed, with or without keys, in the given groups.
    Netkit::RefCount<Netkit::CRemotePeer_C> AddPeer(Netkit::HostID id, bool keys, int seed = 3) {
        Netkit::CriticalSectionLock lock(GetCriticalSection());
        Netkit::RefCount<Netkit::CRemotePeer_C> peer(new Netkit::CRemotePeer_C(this));
        peer->m_HostID = id;
        if (keys)
            SetKeys(peer->m_p2pSessionKey, seed);
        m_remotePeers.SetAt(id, peer);
        return peer;
    }

    void AddGroup(Netkit::HostID groupID, const std::vector<Netkit::HostID>& members) {
        Netkit::CriticalSectionLock lock(GetCriticalSection());
        Netkit::RefCount<Netkit::CP2PGroup_C> group = CreateP2PGroup(groupID);
        for (Netkit::HostID member : members) {
            Netkit::IP2PGroupMember* pointer = nullptr;
            if (member == Netkit::HostID_Server)
                pointer = &m_serverAsSendDest;
            else if (member == m_localHostID)
                pointer = this;
            else if (Netkit::RefCount<Netkit::CRemotePeer_C> peer = FindRemotePeer(member)) {
                pointer = peer.get();
                peer->m_joinedP2PGroups.SetAt(groupID, 0);
            }
            group->m_members.SetAt(member, pointer);
        }
    }

    // The kit messages queued for the server's TCP stream, oldest first; the queue is emptied.
    std::vector<Bytes> TakeServerMessages() {
        Netkit::CriticalSectionLock lock(GetCriticalSection());
        Netkit::CTcpPacketQueue& queue = Get_ToServerTcp()->GetSendQueue();
        Netkit::CSendFragBuffer buffer;
        queue.PeekSendBuf(buffer);
        Bytes stream(buffer.m_bytes.GetData(), buffer.m_bytes.GetData() + buffer.m_length);
        queue.PopFront(buffer.m_length);
        return TestSupport::KitServerPeer::DecodeFrames(stream, m_plainPacketMode);
    }

    // Dispatches one received message as the networker thread would.
    bool Receive(const Bytes& message, Netkit::HostID sender) {
        Netkit::CriticalSectionLock lock(GetCriticalSection());
        Netkit::CReceivedMessage received;
        received.m_unsafeMessage.UseInternalBuffer();
        if (!message.empty())
            received.m_unsafeMessage.Write(message.data(), static_cast<int>(message.size()));
        received.m_remoteHostID = sender;
        m_lastReadOffset = 0;
        bool handled = ProcessMessage_DodozIzoLayer(nullptr, nullptr, received);
        m_lastReadOffset = received.m_unsafeMessage.GetReadOffset();
        return handled;
    }

    // The queued work items, taken out.
    std::vector<Netkit::CFinalUserWorkItem> TakeItems() {
        Netkit::CriticalSectionLock lock(GetCriticalSection());
        std::vector<Netkit::CFinalUserWorkItem> items;
        while (!m_finalUserWorkItemList.IsEmpty())
            items.push_back(m_finalUserWorkItemList.RemoveHead());
        return items;
    }

    // A kit remote call the capturing client was given: id, the one destination and the arguments.
    struct Rmi {
        int id;
        Netkit::HostID to;
        Bytes arguments;
    };

    // The kit remote calls captured, oldest first; the capture is emptied.
    std::vector<Rmi> TakeRmis() {
        std::vector<Rmi> calls;
        for (const Captured& c : m_captured)
            if (c.bytes.size() >= 3 && c.bytes[0] == 1 && c.destinations.size() == 1)
                calls.push_back({c.bytes[1] | (c.bytes[2] << 8), c.destinations[0],
                                 Bytes(c.bytes.begin() + 3, c.bytes.end())});
        m_captured.clear();
        return calls;
    }

    bool m_capture;
    bool m_failEncryptCount = false;
    bool m_pretendAlive = true;
    std::vector<Captured> m_captured;
    int m_lastReadOffset = 0;
};

// A UDP port on 127.0.0.1 that was free a moment ago.
inline uint16_t FreeUdpPort() {
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

} // namespace KitClientTest
