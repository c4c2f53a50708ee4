#pragma once

// A client of the networking kit that looks connected, with one direct peer (its own UDP socket, pair keys)
// and one relayed peer in a group, for the kit's fuzz targets. One client serves a whole run: each input
// starts from Canonicalise, which puts back what the previous input changed (keys, addresses, peers and
// the group), so a UDP socket is opened once and not per input, and leak checking can stay on.
#include "client/FallbackableUdpLayer_C.h"
#include "client/HlaDelegate.h"
#include "client/HlaEntity.h"
#include "client/HlaEntityManagerBase.h"
#include "client/NetClientImpl.h"
#include "client/NetClientManager.h"
#include "client/P2PGroup_C.h"
#include "client/RemotePeer_C.h"
#include "netkit/Exception.h"
#include "netkit/Message.h"
#include "netkit/ReceivedMessage.h"
#include "transport/CriticalSection.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpSocket_C.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>

namespace KitFuzz {

using namespace Netkit;

constexpr HostID LocalHostID = 5;
constexpr HostID DirectPeer = 7;
constexpr HostID RelayedPeer = 8;
constexpr HostID Group = 100;

inline void SetKeys(CCryptoSessionKey& key, int seed) {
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

class Entity : public CHlaEntity_C {
public:
    void ReadInitialState(CMessage& message) override {
        if (!message.Read(m_value))
            throw Exception(L"bad initial state");
    }
    void ApplyUpdate(CMessage& message) override {
        if (!message.Read(m_value))
            throw Exception(L"bad update");
    }
    int32_t m_value = 0;
};

class Manager : public CHlaEntityManagerBase_C {
public:
    CHlaEntity_C* CreateEntity(uint16_t classID) override { return classID == 3 ? new Entity() : nullptr; }
    uint16_t GetFirstClassID() override { return 1; }
    uint16_t GetLastClassID() override { return 5; }
};

class Delegate : public IHlaDelegate_C {
public:
    void Lock() override { m_mutex.lock(); }
    void Unlock() override { m_mutex.unlock(); }
    // The application owns every entity it is told about, a second one for a mirrored instance too: the
    // kit never reports that one as gone, so it is kept here.
    void OnEntityAppeared(CHlaEntity_C* entity) override { m_entities.insert(entity); }
    void OnEntityDisappeared(CHlaEntity_C* entity) override {
        m_entities.erase(entity);
        delete entity;
    }

private:
    std::recursive_mutex m_mutex;
    std::set<CHlaEntity_C*> m_entities;
};

class Client : public CNetClientImpl {
public:
    Client() {
        // Entity types are attached before anything looks connected.
        HlaSetDelegate(&m_delegate);
        HlaAttachEntityTypes(&m_manager);
        CriticalSectionLock lock(GetCriticalSection());
        CTcpLayer_C* tcp = new CTcpLayer_C(this);
        m_ToServerTcp = RefCount<IHasAsyncIo>(tcp);
        tcp->m_localAddr = AddrPort::FromText("127.0.0.1", 40000);
        m_ToServerUdp_fallbackable = RefCount<CFallbackableUdpLayer_C>(new CFallbackableUdpLayer_C(this));
        Canonicalise();
        m_alive = true;
    }

    ~Client() override {
        CriticalSectionLock lock(GetCriticalSection());
        RemoveAllRemotePeers();
    }

    // The one client of the run, made on first use and kept to the end (still reachable, so no leak; and
    // not torn down after the kit's own process-wide state at exit).
    static Client& Get() {
        static Client* client = new Client();
        return *client;
    }

    // The kit's own sends need a live connection object; this one has none but behaves as if.
    bool IsConnectionObjectAlive() override { return m_alive; }

    // Puts back the state every input starts from.
    void Canonicalise() {
        CriticalSectionLock lock(GetCriticalSection());
        m_localHostID = LocalHostID;
        m_ToServerUdp_fallbackable->m_serverAddr = ServerAddr();
        SetKeys(m_toServerSessionKey, 1);
        SetKeys(m_selfSessionKey, 2);
        RefCount<CP2PGroup_C> group = FindP2PGroup(Group);
        if (!group)
            group = CreateP2PGroup(Group);
        for (HostID id : {DirectPeer, RelayedPeer}) {
            RefCount<CRemotePeer_C> peer = FindRemotePeer(id);
            if (!peer || peer->m_garbaged) {
                peer = RefCount<CRemotePeer_C>(new CRemotePeer_C(this));
                peer->m_HostID = id;
                m_remotePeers.SetAt(id, peer);
            }
            SetKeys(peer->m_p2pSessionKey, static_cast<int>(id));
            peer->m_magicNumber = Guid{0x01020304, 0x0506, 0x0708, {1, 2, 3, 4, 5, 6, 7, 8}};
            peer->m_UdpAddrFromServer = PeerAddr(id);
            peer->m_UdpAddrInternal = peer->m_UdpAddrFromServer;
            peer->m_joinedP2PGroups.SetAt(Group, 0);
            group->m_members.SetAt(id, peer.get());
        }
        RefCount<CRemotePeer_C> direct = FindRemotePeer(DirectPeer);
        // A socket parked by the kit when the peer left is taken back by its port.
        if (direct->Get_ToPeerUdpSocket() != nullptr || direct->CreateUdpSocketForGroupJoin(m_directPort)) {
            if (m_directPort == 0)
                m_directPort = direct->Get_ToPeerUdpSocket()->m_localAddr.m_port;
            direct->SetRelayedP2P(false);
            direct->m_P2PSendAddr = direct->m_UdpAddrFromServer;
            direct->m_P2PRecvAddr = direct->m_UdpAddrFromServer;
        }
        FindRemotePeer(RelayedPeer)->SetRelayedP2P(true);
    }

    static AddrPort ServerAddr() { return AddrPort::FromText("127.0.0.1", 7000); }
    static AddrPort PeerAddr(HostID id) {
        return AddrPort::FromText("127.0.0.1", static_cast<uint16_t>(9000 + id));
    }

    // Hands one received message to the dispatch: the control byte's low bits pick the sender (server,
    // either peer, nobody), bit 2 the direct peer's socket.
    void Dispatch(uint8_t control, const uint8_t* message, size_t size) {
        CriticalSectionLock lock(GetCriticalSection());
        RefCount<CRemotePeer_C> direct = FindRemotePeer(DirectPeer);
        CReceivedMessage received;
        received.m_unsafeMessage.UseInternalBuffer();
        if (size > 0)
            received.m_unsafeMessage.Write(message, static_cast<int>(size));
        const HostID senders[] = {HostID_Server, DirectPeer, RelayedPeer, HostID_None};
        received.m_remoteHostID = senders[control & 3];
        received.m_remoteUdpAddr = (control & 3) == 0 ? ServerAddr() : direct->m_P2PRecvAddr;
        CUdpSocket_C* socket = (control & 4) != 0 ? direct->Get_ToPeerUdpSocket() : nullptr;
        Dispatch(socket, received);
    }

    void Dispatch(CUdpSocket_C* socket, CReceivedMessage& received) {
        try {
            ProcessMessage_DodozIzoLayer(nullptr, socket, received);
        } catch (const Exception&) {
            // The kit's own error form for bad input; the networker reports these.
        }
    }

    // Runs one frame so queued entity messages and events are handled too; then what the input made the
    // client send leaves as the networker would send it, so no input hands its queued sends to the next
    // (which libFuzzer would count as a leak of this one and check the heap for).
    void Frame() {
        try {
            FrameMove();
        } catch (const Exception&) {
        }
        CriticalSectionLock lock(GetCriticalSection());
        CTcpPacketQueue& toServer = static_cast<CTcpLayer_C*>(m_ToServerTcp.get())->GetSendQueue();
        toServer.PopFront(toServer.GetTotal());
        RefCount<CRemotePeer_C> direct = FindRemotePeer(DirectPeer);
        if (direct && direct->Get_ToPeerUdpSocket() != nullptr)
            direct->Get_ToPeerUdpSocket()->NonBlockSendUntilWouldBlock();
    }

    using CNetClientImpl::ExtractMessageFromUdpRecvQueue;
    using CNetClientImpl::FindRemotePeer;
    using CNetClientImpl::GetCriticalSection;

private:
    Delegate m_delegate;
    Manager m_manager;
    bool m_alive = false;
    uint16_t m_directPort = 0;
};

} // namespace KitFuzz
