// Feeds one received kit message of arbitrary bytes to a client that looks connected, with one direct peer
// (its own UDP socket, pair keys) and one relayed peer in a group, as from the server, from either peer, on
// the direct peer's socket or not, then runs one frame so queued entity messages are handled too. Nothing
// may read past the message or stop the program.
#include "client/FallbackableUdpLayer_C.h"
#include "client/HlaDelegate.h"
#include "client/HlaEntity.h"
#include "client/HlaEntityManagerBase.h"
#include "client/NetClientImpl.h"
#include "client/NetClientManager.h"
#include "client/P2PGroup_C.h"
#include "client/RemotePeer_C.h"
#include "transport/CriticalSection.h"
#include "netkit/Exception.h"
#include "netkit/Message.h"
#include "netkit/ReceivedMessage.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpSocket_C.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace {

using namespace Netkit;

constexpr HostID LocalHostID = 5;
constexpr HostID DirectPeer = 7;
constexpr HostID RelayedPeer = 8;
constexpr HostID Group = 100;

void SetKeys(CCryptoSessionKey& key, int seed) {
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
    void OnEntityAppeared(CHlaEntity_C*) override {}
    void OnEntityDisappeared(CHlaEntity_C* entity) override { delete entity; }

private:
    std::recursive_mutex m_mutex;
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
        m_localHostID = LocalHostID;
        m_ToServerUdp_fallbackable = RefCount<CFallbackableUdpLayer_C>(new CFallbackableUdpLayer_C(this));
        m_ToServerUdp_fallbackable->m_serverAddr = AddrPort::FromText("127.0.0.1", 7000);
        SetKeys(m_toServerSessionKey, 1);
        SetKeys(m_selfSessionKey, 2);

        RefCount<CP2PGroup_C> group = CreateP2PGroup(Group);
        for (HostID id : {DirectPeer, RelayedPeer}) {
            RefCount<CRemotePeer_C> peer(new CRemotePeer_C(this));
            peer->m_HostID = id;
            SetKeys(peer->m_p2pSessionKey, static_cast<int>(id));
            peer->m_magicNumber = Guid{0x01020304, 0x0506, 0x0708, {1, 2, 3, 4, 5, 6, 7, 8}};
            peer->m_UdpAddrFromServer = AddrPort::FromText("127.0.0.1", static_cast<uint16_t>(9000 + id));
            peer->m_UdpAddrInternal = peer->m_UdpAddrFromServer;
            peer->m_joinedP2PGroups.SetAt(Group, 0);
            m_remotePeers.SetAt(id, peer);
            group->m_members.SetAt(id, peer.get());
        }
        RefCount<CRemotePeer_C> direct = FindRemotePeer(DirectPeer);
        if (direct->CreateUdpSocketForGroupJoin(0)) {
            direct->SetRelayedP2P(false);
            direct->m_P2PSendAddr = direct->m_UdpAddrFromServer;
            direct->m_P2PRecvAddr = direct->m_UdpAddrFromServer;
        }
        m_alive = true;
    }

    ~Client() override {
        CriticalSectionLock lock(GetCriticalSection());
        RemoveAllRemotePeers();
    }

    // The kit's own sends need a live connection object; this one has none but behaves as if.
    bool IsConnectionObjectAlive() override { return m_alive; }

    void Feed(const uint8_t* data, size_t size) {
        const uint8_t control = data[0];
        CriticalSectionLock lock(GetCriticalSection());
        RefCount<CRemotePeer_C> direct = FindRemotePeer(DirectPeer);
        CReceivedMessage received;
        received.m_unsafeMessage.UseInternalBuffer();
        if (size > 1)
            received.m_unsafeMessage.Write(data + 1, static_cast<int>(size - 1));
        const HostID senders[] = {HostID_Server, DirectPeer, RelayedPeer, HostID_None};
        received.m_remoteHostID = senders[control & 3];
        received.m_remoteUdpAddr =
            (control & 3) == 0 ? m_ToServerUdp_fallbackable->m_serverAddr : direct->m_P2PRecvAddr;
        CUdpSocket_C* socket = (control & 4) != 0 ? direct->Get_ToPeerUdpSocket() : nullptr;
        try {
            ProcessMessage_DodozIzoLayer(nullptr, socket, received);
        } catch (const Exception&) {
            // The kit's own error form for bad input; the networker reports these.
        }
    }

private:
    Delegate m_delegate;
    Manager m_manager;
    bool m_alive = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 1 << 16)
        return 0;
    Client client;
    client.Feed(data, size);
    try {
        client.FrameMove();
    } catch (const Exception&) {
    }
    return 0;
}
