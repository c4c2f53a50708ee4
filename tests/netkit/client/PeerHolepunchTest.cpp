#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "KitClientTestSupport.h"
#include "OfflineClient.h"
#include "client/FallbackableUdpLayer_C.h"
#include "client/MessageType.h"
#include "client/P2PConnectionTrialContext.h"
#include "netkit/SendContext.h"
#include "transport/FragHeader.h"
#include "transport/Kqueue_Reactor.h"
#include "transport/UdpSocket_C.h"

using namespace Netkit;
using KitClientTest::OfflineClient;

namespace PeerHolepunchTests {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr uint32_t Loopback = 0x0100007F;      // 127.0.0.1
constexpr uint32_t OtherLoopback = 0x0200007F; // 127.0.0.2
constexpr int64_t Interval = 7300;
constexpr int64_t Lifetime = 30 * 7300;
const Guid Instance{0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
const Guid OtherInstance{0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 9}};
const Guid Magic{0xAABBCCDD, 0x1111, 0x2222, {9, 9, 9, 9, 9, 9, 9, 9}};
const Guid OtherMagic{0xAABBCCDD, 0x1111, 0x2222, {9, 9, 9, 9, 9, 9, 9, 8}};

Bytes Build(const std::function<void(CMessage&)>& write) {
    CMessage message;
    message.UseInternalBuffer();
    write(message);
    return Bytes(message.GetData(), message.GetData() + message.GetLength());
}

CMessage Reader(const Bytes& bytes) {
    CMessage message;
    message.UseInternalBuffer();
    if (!bytes.empty())
        message.Write(bytes.data(), static_cast<int>(bytes.size()));
    message.SetReadOffset(0);
    return message;
}

struct Received {
    Bytes bytes;
    AddrPort from;
};

// A kit client whose UDP sockets the test drives itself: they sit on a reactor that never runs.
class Host {
public:
    explicit Host(HostID local) : client(true) {
        CriticalSectionLock lock(client.GetCriticalSection());
        client.m_reactor = &reactor;
        client.m_localHostID = local;
        client.m_serverInstanceGuid = Instance;
        client.m_P2PHolepunchInterval = Interval;
        client.m_P2PConnectionTrialEndTime = Lifetime;
    }
    virtual ~Host() = default;

    // A socket of the client on 127.0.0.1, for the peer or (without one) for nobody in particular.
    RefCount<IHasAsyncIo> NewSocket(CRemotePeer_C* peer) {
        CriticalSectionLock lock(client.GetCriticalSection());
        RefCount<IHasAsyncIo> socket(new CUdpSocket_C(&client, peer, peer));
        EXPECT_TRUE(static_cast<CUdpSocket_C*>(socket.get())->CreateSocket(AddrPort(Loopback, 0)));
        return socket;
    }

    // Puts what the socket has queued on the wire; the number of datagrams.
    int64_t Flush(CUdpSocket_C& socket) {
        CriticalSectionLock lock(client.GetCriticalSection());
        const int64_t before = client.m_stats.m_totalUdpSendCount;
        socket.NonBlockSendUntilWouldBlock();
        return client.m_stats.m_totalUdpSendCount - before;
    }

    // The kit messages that reached the socket, once at least count of them have come.
    std::vector<CReceivedMessage> Receive(CUdpSocket_C& socket, size_t count) {
        std::vector<CReceivedMessage> out;
        KitClientTest::WaitUntil(
            [&] {
                CriticalSectionLock lock(client.GetCriticalSection());
                socket.NonBlockRecvUntilWouldBlock();
                while (!client.m_receivedMessageList.IsEmpty())
                    out.push_back(client.m_receivedMessageList.RemoveHead());
                return out.size() >= count;
            },
            5000);
        return out;
    }

    static Received Plain(const CReceivedMessage& message) {
        const CMessage& m = message.m_unsafeMessage;
        return Received{Bytes(m.GetData(), m.GetData() + m.GetLength()), message.m_remoteUdpAddr};
    }

    // Dispatches as the networker does for a message that arrived on the socket.
    bool Dispatch(CUdpSocket_C* socket, CReceivedMessage message) {
        CriticalSectionLock lock(client.GetCriticalSection());
        message.m_unsafeMessage.SetReadOffset(0);
        return client.ProcessMessage_DodozIzoLayer(nullptr, socket, message);
    }
    bool Dispatch(CUdpSocket_C* socket, const Bytes& bytes, const AddrPort& from, HostID sender) {
        CReceivedMessage message;
        message.m_unsafeMessage = Reader(bytes);
        message.m_remoteUdpAddr = from;
        message.m_remoteHostID = sender;
        return Dispatch(socket, message);
    }

    // The remote calls the client sent with this id.
    std::vector<OfflineClient::Captured> Calls(uint16_t id) const {
        std::vector<OfflineClient::Captured> out;
        for (const OfflineClient::Captured& c : client.m_captured)
            if (c.bytes.size() >= 3 && c.bytes[0] == static_cast<uint8_t>(MessageType::Rmi) &&
                (c.bytes[1] | (c.bytes[2] << 8)) == id)
                out.push_back(c);
        return out;
    }

    CKqueue_Reactor reactor;
    OfflineClient client;
};

// A client with one peer that has its own socket and a trial in the server phase.
class Side : public Host {
public:
    Side(HostID local, HostID peerID) : Host(local) {
        CriticalSectionLock lock(client.GetCriticalSection());
        peer = client.AddPeer(peerID, false);
        peer->m_magicNumber = Magic;
        peer->m_udpSocket = NewSocket(peer.get());
        StartTrial();
    }
    ~Side() override {
        CriticalSectionLock lock(client.GetCriticalSection());
        peer.Reset();
    }

    void StartTrial() {
        CriticalSectionLock lock(client.GetCriticalSection());
        peer->m_p2pConnectionTrialContext =
            RefCount<CP2PConnectionTrialContext>(new CP2PConnectionTrialContext(peer.get()));
    }
    CUdpSocket_C& Socket() { return *peer->Get_ToPeerUdpSocket(); }
    AddrPort Address() { return Socket().m_localAddr; }
    CP2PConnectionTrialContext* Trial() { return peer->m_p2pConnectionTrialContext.get(); }
    bool Heartbeat() {
        CriticalSectionLock lock(client.GetCriticalSection());
        return Trial()->Heartbeat();
    }
    // The server's order to punch: the peer's internal and public address.
    void OrderPunch(const AddrPort& internal, const AddrPort& external) {
        SendContext context;
        client.m_s2cStub.RequestP2PHolepunch(HostID_Server, context, peer->m_HostID, internal, external);
    }
    void SetServerAddr(const AddrPort& address) {
        CriticalSectionLock lock(client.GetCriticalSection());
        client.m_ToServerUdp_fallbackable->m_serverAddr = address;
    }

    RefCount<CRemotePeer_C> peer;
};

// A host with a bare socket: the server's UDP port or an address a punch may aim at.
class Catcher : public Host {
public:
    Catcher() : Host(HostID_None) { socket = NewSocket(nullptr); }
    CUdpSocket_C& Socket() { return *static_cast<CUdpSocket_C*>(socket.get()); }
    AddrPort Address() { return Socket().m_localAddr; }
    // The payloads that came, waiting for count of them.
    std::vector<Received> Take(size_t count) {
        std::vector<Received> out;
        for (const CReceivedMessage& m : Receive(Socket(), count))
            out.push_back(Plain(m));
        return out;
    }
    // Sends one kit message from this socket, as the server (host 1) would.
    void SendAsServer(const AddrPort& to, HostID toHost, const Bytes& bytes) {
        CriticalSectionLock lock(client.GetCriticalSection());
        CMessage message = Reader(bytes);
        Socket().AddToSendQueueWithSplitterAndSignal_Copy(toHost, MakeRouteTag(HostID_Server, toHost), to,
                                                          message, KitCurrentTimeMs(), UdpSendOpt());
        Socket().NonBlockSendUntilWouldBlock();
    }
    ~Catcher() override {
        CriticalSectionLock lock(client.GetCriticalSection());
        socket.Reset();
    }

    RefCount<IHasAsyncIo> socket;
};

struct Punch {
    HostID sender = 0;
    Guid magic{};
    Guid instance{};
    AddrPort destination;
};

Punch ReadPunch(const Bytes& bytes) {
    CMessage m = Reader(bytes);
    uint8_t type = 0;
    Punch punch;
    EXPECT_TRUE(m.Read(type) && m.Read(punch.sender) && m.Read(punch.magic) && m.Read(punch.instance) &&
                m.Read(punch.destination));
    EXPECT_EQ(static_cast<uint8_t>(MessageType::PeerUdp_PeerHolepunch), type);
    return punch;
}

Bytes ServerAck(const Guid& tag, const AddrPort& atServer, HostID peer) {
    return Build([&](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::PeerUdp_ServerHolepunchAck));
        m.Write(tag);
        m.Write(atServer);
        m.Write(peer);
    });
}

Bytes PeerPunch(HostID sender, const Guid& magic, const Guid& instance, const AddrPort& destination) {
    return Build([&](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::PeerUdp_PeerHolepunch));
        m.Write(sender);
        m.Write(magic);
        m.Write(instance);
        m.Write(destination);
    });
}

Bytes PeerAck(const Guid& magic, HostID sender, const AddrPort& abs, const AddrPort& abr,
              const AddrPort& bas) {
    return Build([&](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::PeerUdp_PeerHolepunchAck));
        m.Write(magic);
        m.Write(sender);
        m.Write(abs);
        m.Write(abr);
        m.Write(bas);
    });
}

} // namespace

TEST(PeerHolepunch, ServerPhaseAsksEvery7300MsUntilTheServerAnswersOnce) {
    KitClientTest::ClockOffset clock;
    Catcher server;
    Side a(5, 6);
    a.SetServerAddr(server.Address());
    const Guid tag = a.Trial()->GetState()->m_tag;

    auto ask = [&]() {
        EXPECT_TRUE(a.Heartbeat());
        return a.Flush(a.Socket());
    };
    ASSERT_EQ(1, ask());
    std::vector<Received> got = server.Take(1);
    ASSERT_EQ(1u, got.size());
    CMessage m = Reader(got[0].bytes);
    uint8_t type = 0;
    Guid sentTag{};
    HostID peer = 0;
    ASSERT_TRUE(m.Read(type) && m.Read(sentTag) && m.Read(peer));
    EXPECT_EQ(static_cast<uint8_t>(MessageType::PeerUdp_ServerHolepunch), type);
    EXPECT_EQ(tag, sentTag);
    EXPECT_EQ(6u, peer);
    EXPECT_EQ(a.Address(), got[0].from);
    clock.Advance(7000);
    EXPECT_EQ(0, ask());
    clock.Advance(400);
    EXPECT_EQ(1, ask());
    ASSERT_EQ(1u, server.Take(1).size());

    // The server answers on the socket with the address it saw; the client reports it over TCP once.
    const AddrPort seen(Loopback, 40001);
    for (int i = 0; i < 2; ++i) {
        server.SendAsServer(a.Address(), 5, ServerAck(tag, seen, 6));
        std::vector<CReceivedMessage> acks = a.Receive(a.Socket(), 1);
        ASSERT_EQ(1u, acks.size());
        EXPECT_EQ(HostID_Server, acks[0].m_remoteHostID);
        EXPECT_TRUE(a.Dispatch(&a.Socket(), acks[0]));
        std::vector<Bytes> tcp = a.client.TakeServerMessages();
        if (i == 1) {
            EXPECT_TRUE(tcp.empty()) << "a second acknowledgement is ignored";
            break;
        }
        ASSERT_EQ(1u, tcp.size());
        CMessage success = Reader(tcp[0]);
        AddrPort local;
        AddrPort atServer;
        ASSERT_TRUE(success.Read(type) && success.Read(local) && success.Read(atServer) &&
                    success.Read(peer));
        EXPECT_EQ(static_cast<uint8_t>(MessageType::PeerUdp_NotifyHolepunchSuccess), type);
        EXPECT_EQ(a.Address(), local);
        EXPECT_EQ(seen, atServer);
        EXPECT_EQ(6u, peer);
        EXPECT_EQ(seen, a.Socket().m_secondAddr);
    }
    // Answered: no more asking while the server's order to punch is awaited.
    clock.Advance(7400);
    EXPECT_EQ(0, ask());
}

TEST(PeerHolepunch, ServerAckCountsOnlyWithTheTagFromTheServerOnThePeersSocket) {
    struct Case {
        const char* name;
        bool rightTag;
        int fromPortDelta;
        bool otherSocket;
        AddrPort seen;
        int localPort; // -1 keeps the bound port
        bool peerPhase;
        bool reported;
    } cases[] = {
        {"right", true, 0, false, AddrPort(Loopback, 40001), -1, false, true},
        {"wrong tag", false, 0, false, AddrPort(Loopback, 40001), -1, false, false},
        {"other server port", true, 1, false, AddrPort(Loopback, 40001), -1, false, false},
        {"another socket", true, 0, true, AddrPort(Loopback, 40001), -1, false, false},
        {"seen address 0.0.0.0", true, 0, false, AddrPort(0, 40001), -1, false, false},
        {"seen port 65535", true, 0, false, AddrPort(Loopback, 0xFFFF), -1, false, false},
        {"local port 65535", true, 0, false, AddrPort(Loopback, 40001), 0xFFFF, false, false},
        {"local port 0", true, 0, false, AddrPort(Loopback, 40001), 0, false, false},
        {"peer phase", true, 0, false, AddrPort(Loopback, 40001), -1, true, false},
    };
    const AddrPort server(Loopback, 39000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side a(5, 6);
        a.SetServerAddr(server);
        const Guid tag = a.Trial()->GetState()->m_tag;
        if (c.localPort >= 0)
            a.Socket().m_localAddr.m_port = static_cast<uint16_t>(c.localPort);
        if (c.peerPhase)
            a.OrderPunch(AddrPort(Loopback, 41000), AddrPort(Loopback, 41000));
        Catcher other;
        CUdpSocket_C* on = c.otherSocket ? &other.Socket() : &a.Socket();
        AddrPort from(server.m_binaryAddress, static_cast<uint16_t>(server.m_port + c.fromPortDelta));
        Bytes ack = ServerAck(c.rightTag ? tag : OtherMagic, c.seen, 6);
        EXPECT_TRUE(a.Dispatch(on, ack, from, HostID_Server));
        EXPECT_EQ(c.reported ? 1u : 0u, a.client.TakeServerMessages().size());
        // From a peer it is taken without effect.
        EXPECT_TRUE(a.Dispatch(&a.Socket(), ack, AddrPort(Loopback, 41000), 6));
        EXPECT_TRUE(a.client.TakeServerMessages().empty());
    }
}

TEST(PeerHolepunch, PeerPhasePunchesThePublicAddressAndTheInternalOneBehindTheSameNat) {
    KitClientTest::ClockOffset clock;
    struct Case {
        uint32_t seenIp;
        bool internalPunched;
    } cases[] = {{Loopback, true}, {OtherLoopback, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.internalPunched ? "same public address" : "other public address");
        Catcher publicSide;
        Catcher internalSide;
        Side a(5, 6);
        a.Socket().m_secondAddr = AddrPort(c.seenIp, 40001);
        a.OrderPunch(internalSide.Address(), publicSide.Address());
        ASSERT_TRUE(a.Trial()->IsPeerPhase());
        const int64_t perTurn = c.internalPunched ? 2 : 1;
        // Twelve turns: past the shotgun start, still one punch per address and turn.
        for (int turn = 1; turn <= 12; ++turn) {
            SCOPED_TRACE(turn);
            ASSERT_TRUE(a.Heartbeat());
            EXPECT_EQ(perTurn, a.Flush(a.Socket()));
            ASSERT_TRUE(a.Heartbeat());
            EXPECT_EQ(0, a.Flush(a.Socket())) << "nothing more before the interval";
            clock.Advance(Interval + 50);
        }
        EXPECT_EQ(12, a.Trial()->GetState()->m_turnCount);
        std::vector<Received> atPublic = publicSide.Take(12);
        ASSERT_EQ(12u, atPublic.size());
        Punch punch = ReadPunch(atPublic[0].bytes);
        EXPECT_EQ(5u, punch.sender);
        EXPECT_EQ(Magic, punch.magic);
        EXPECT_EQ(Instance, punch.instance);
        EXPECT_EQ(publicSide.Address(), punch.destination);
        EXPECT_EQ(a.Address(), atPublic[0].from);
        if (c.internalPunched) {
            std::vector<Received> atInternal = internalSide.Take(12);
            ASSERT_EQ(12u, atInternal.size());
            EXPECT_EQ(internalSide.Address(), ReadPunch(atInternal[11].bytes).destination);
        }
    }
}

TEST(PeerHolepunch, UnusableValuesEndTheTrialInsteadOfPunching) {
    KitClientTest::ClockOffset clock;
    const AddrPort good(Loopback, 41000);
    struct Case {
        const char* name;
        std::function<void(Side&)> spoil;
        bool peerPhase;
    } cases[] = {
        {"local port 0", [](Side& s) { s.Socket().m_localAddr.m_port = 0; }, false},
        {"local port 65535", [](Side& s) { s.Socket().m_localAddr.m_port = 0xFFFF; }, true},
        {"no socket",
         [](Side& s) {
             s.client.CollectSocket(s.peer->m_udpSocket);
             s.peer->DropUdpSocket();
         },
         false},
        {"public address 255.255.255.255",
         [](Side& s) { s.peer->m_UdpAddrFromServer = AddrPort(0xFFFFFFFFu, 41000); }, true},
        {"internal port 0", [](Side& s) { s.peer->m_UdpAddrInternal.m_port = 0; }, true},
        {"zero magic", [](Side& s) { s.peer->m_magicNumber = Guid{}; }, true},
        {"lifetime over", [](Side& s) { s.client.m_P2PConnectionTrialEndTime = -1; }, false},
        {"towards the client itself", [](Side& s) { s.peer->m_HostID = s.client.m_localHostID; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side a(5, 6);
        a.SetServerAddr(good);
        if (c.peerPhase)
            a.OrderPunch(good, good);
        {
            CriticalSectionLock lock(a.client.GetCriticalSection());
            c.spoil(a);
        }
        EXPECT_FALSE(a.Heartbeat());
        if (a.peer->Get_ToPeerUdpSocket() != nullptr) {
            EXPECT_EQ(0, a.Flush(a.Socket()));
        }
    }
    // Without a server UDP address the server phase waits and sends nothing.
    Side a(5, 6);
    EXPECT_TRUE(a.Heartbeat());
    EXPECT_EQ(0, a.Flush(a.Socket()));
}

TEST(PeerHolepunch, PunchIsAnsweredThreeTimesOnlyWithTheRightInstanceAndMagic) {
    Catcher internalSide;
    Side a(5, 6);
    Side b(6, 5);
    // b's peer record of a: behind the same public IPv4 as b's socket, with an internal address of its own.
    b.Socket().m_secondAddr = AddrPort(Loopback, 40002);
    b.OrderPunch(internalSide.Address(), a.Address());
    struct Case {
        const char* name;
        Bytes punch;
        CUdpSocket_C* on;
        int64_t acks;
    } cases[] = {
        {"other server instance", PeerPunch(5, Magic, OtherInstance, b.Address()), &b.Socket(), 0},
        {"other magic", PeerPunch(5, OtherMagic, Instance, b.Address()), &b.Socket(), 0},
        {"unknown sender", PeerPunch(7, Magic, Instance, b.Address()), &b.Socket(), 0},
        {"destination 0.0.0.0", PeerPunch(5, Magic, Instance, AddrPort(0, 5)), &b.Socket(), 0},
        {"cut short", Bytes{static_cast<uint8_t>(MessageType::PeerUdp_PeerHolepunch), 5, 0}, &b.Socket(), 0},
        {"not on a peer socket", PeerPunch(5, Magic, Instance, b.Address()), nullptr, 0},
        {"right", PeerPunch(5, Magic, Instance, b.Address()), &b.Socket(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.Dispatch(c.on, c.punch, a.Address(), HostID_None);
        // Internal and public address go out apart; the public one and the source are the same here.
        EXPECT_EQ(c.acks == 0 ? 0 : 2, b.Flush(b.Socket()));
    }
    std::vector<CReceivedMessage> atA = a.Receive(a.Socket(), 2);
    ASSERT_EQ(2u, atA.size());
    std::vector<Received> atInternal = internalSide.Take(1);
    ASSERT_EQ(1u, atInternal.size());
    // Each answer names where it went; the one at the internal address too.
    std::vector<std::pair<Received, AddrPort>> answers = {{Host::Plain(atA[0]), a.Address()},
                                                          {Host::Plain(atA[1]), a.Address()},
                                                          {atInternal[0], internalSide.Address()}};
    for (const auto& [r, to] : answers) {
        CMessage m = Reader(r.bytes);
        uint8_t type = 0;
        Guid magic{};
        HostID sender = 0;
        AddrPort abs, abr, bas;
        ASSERT_TRUE(m.Read(type) && m.Read(magic) && m.Read(sender) && m.Read(abs) && m.Read(abr) &&
                    m.Read(bas));
        EXPECT_EQ(static_cast<uint8_t>(MessageType::PeerUdp_PeerHolepunchAck), type);
        EXPECT_EQ(Magic, magic);
        EXPECT_EQ(6u, sender);
        EXPECT_EQ(b.Address(), abs);
        EXPECT_EQ(a.Address(), abr);
        EXPECT_EQ(to, bas);
        EXPECT_EQ(b.Address(), r.from);
    }
    // A peer without a trial gets no answer either.
    b.peer->m_p2pConnectionTrialContext.Reset();
    b.Dispatch(&b.Socket(), PeerPunch(5, Magic, Instance, b.Address()), a.Address(), HostID_None);
    EXPECT_EQ(0, b.Flush(b.Socket()));
}

TEST(PeerHolepunch, AckEndsOnlyAPeerPhaseTrialAndReportsTheFourAddresses) {
    const AddrPort abs(Loopback, 41001);
    const AddrPort abr(Loopback, 41002);
    const AddrPort bas(Loopback, 41003);
    const AddrPort bar(Loopback, 41004);
    struct Case {
        const char* name;
        bool peerPhase;
        Bytes ack;
        AddrPort from;
        bool ends;
    } cases[] = {
        {"server phase", false, PeerAck(Magic, 6, abs, abr, bas), bar, false},
        {"other magic", true, PeerAck(OtherMagic, 6, abs, abr, bas), bar, false},
        {"zero magic", true, PeerAck(Guid{}, 6, abs, abr, bas), bar, false},
        {"unknown sender", true, PeerAck(Magic, 7, abs, abr, bas), bar, false},
        {"ABS port 0", true, PeerAck(Magic, 6, AddrPort(Loopback, 0), abr, bas), bar, false},
        {"BAS 0.0.0.0", true, PeerAck(Magic, 6, abs, abr, AddrPort(0, 41003)), bar, false},
        {"cut short", true, Bytes{static_cast<uint8_t>(MessageType::PeerUdp_PeerHolepunchAck), 1, 2}, bar,
         false},
        {"peer phase", true, PeerAck(Magic, 6, abs, abr, bas), bar, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side a(5, 6);
        if (c.peerPhase)
            a.OrderPunch(abs, abs);
        EXPECT_TRUE(a.Dispatch(&a.Socket(), c.ack, c.from, HostID_None));
        EXPECT_EQ(!c.ends, a.Trial() != nullptr);
        std::vector<OfflineClient::Captured> end = a.Calls(65001);
        std::vector<OfflineClient::Captured> ok = a.Calls(64005);
        if (!c.ends) {
            EXPECT_TRUE(a.client.m_captured.empty());
            continue;
        }
        ASSERT_EQ(1u, end.size());
        EXPECT_EQ(std::vector<HostID>{6}, end[0].destinations);
        EXPECT_EQ(0, end[0].params.m_directSendLimit);
        EXPECT_EQ(g_CoreReliable.ToSendParams().m_reliability, end[0].params.m_reliability);
        EXPECT_EQ(3u, end[0].bytes.size());
        ASSERT_EQ(1u, ok.size());
        EXPECT_EQ(std::vector<HostID>{HostID_Server}, ok[0].destinations);
        CMessage m = Reader(ok[0].bytes);
        m.SetReadOffset(3);
        HostID hostA = 0, hostB = 0;
        AddrPort got[4];
        ASSERT_TRUE(m.Read(hostA) && m.Read(hostB) && m.Read(got[0]) && m.Read(got[1]) && m.Read(got[2]) &&
                    m.Read(got[3]));
        EXPECT_EQ(5u, hostA);
        EXPECT_EQ(6u, hostB);
        EXPECT_EQ(abs, got[0]);
        EXPECT_EQ(abr, got[1]);
        EXPECT_EQ(bas, got[2]);
        EXPECT_EQ(bar, got[3]);
        // Later copies find no trial.
        a.client.m_captured.clear();
        a.Dispatch(&a.Socket(), c.ack, c.from, HostID_None);
        EXPECT_TRUE(a.client.m_captured.empty());
    }
}

TEST(PeerHolepunch, TwoClientsOnLoopbackPunchEachOtherAndOneReportsTheHole) {
    KitClientTest::ClockOffset clock;
    Catcher server;
    Side a(5, 6);
    Side b(6, 5);
    a.client.m_enableLogToServer = true;
    // Server phase on both sides: the server reports what it saw and orders the punch with it.
    AddrPort internal[2];
    AddrPort seen[2];
    Side* sides[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        Side& s = *sides[i];
        s.SetServerAddr(server.Address());
        ASSERT_TRUE(s.Heartbeat());
        ASSERT_EQ(1, s.Flush(s.Socket()));
        std::vector<Received> asked = server.Take(1);
        ASSERT_EQ(1u, asked.size());
        seen[i] = asked[0].from;
        server.SendAsServer(seen[i], s.client.m_localHostID,
                            ServerAck(s.Trial()->GetState()->m_tag, seen[i], s.peer->m_HostID));
        std::vector<CReceivedMessage> acks = s.Receive(s.Socket(), 1);
        ASSERT_EQ(1u, acks.size());
        s.Dispatch(&s.Socket(), acks[0]);
        std::vector<Bytes> tcp = s.client.TakeServerMessages();
        ASSERT_EQ(1u, tcp.size());
        CMessage m = Reader(tcp[0]);
        m.SetReadOffset(1);
        ASSERT_TRUE(m.Read(internal[i]));
    }
    a.OrderPunch(internal[1], seen[1]);
    b.OrderPunch(internal[0], seen[0]);

    // a punches b at both addresses, which on one machine are the same.
    ASSERT_TRUE(a.Heartbeat());
    a.Flush(a.Socket());
    std::vector<CReceivedMessage> punches = b.Receive(b.Socket(), 2);
    ASSERT_EQ(2u, punches.size());
    for (const CReceivedMessage& p : punches)
        EXPECT_EQ(b.Address(), ReadPunch(Host::Plain(p).bytes).destination);
    b.Dispatch(&b.Socket(), punches[0]);
    b.Flush(b.Socket());
    std::vector<CReceivedMessage> acks = a.Receive(a.Socket(), 3);
    ASSERT_EQ(3u, acks.size());
    for (const CReceivedMessage& ack : acks)
        a.Dispatch(&a.Socket(), ack);
    EXPECT_EQ(nullptr, a.Trial());
    EXPECT_EQ(1u, a.Calls(65001).size());
    EXPECT_EQ(1u, a.Calls(64005).size());
    // Only the side the server asked for logs sends them.
    EXPECT_FALSE(a.Calls(64008).empty());
    EXPECT_TRUE(b.Calls(64008).empty());
    // b's trial ends through the relayed call; its own punches would stay unanswered.
    EXPECT_NE(nullptr, b.Trial());
}

TEST(PeerHolepunch, ThreeTrialsStretchTheIntervalAndTheLifetime) {
    KitClientTest::ClockOffset clock;
    Side a(5, 6);
    {
        CriticalSectionLock lock(a.client.GetCriticalSection());
        for (HostID id : {7u, 8u}) {
            RefCount<CRemotePeer_C> peer = a.client.AddPeer(id, false);
            peer->m_udpSocket = a.NewSocket(peer.get());
            peer->m_p2pConnectionTrialContext =
                RefCount<CP2PConnectionTrialContext>(new CP2PConnectionTrialContext(peer.get()));
        }
        a.client.Heartbeat_EveryRemotePeer();
    }
    EXPECT_EQ(3 * Interval, a.client.m_P2PHolepunchInterval);
    EXPECT_EQ(3 * Lifetime, a.client.m_P2PConnectionTrialEndTime);

    const AddrPort target(Loopback, 41000);
    a.StartTrial();
    a.OrderPunch(target, target);
    ASSERT_TRUE(a.Heartbeat());
    EXPECT_EQ(1, a.Flush(a.Socket()));
    clock.Advance(Interval + 100);
    ASSERT_TRUE(a.Heartbeat());
    EXPECT_EQ(0, a.Flush(a.Socket()));
    clock.Advance(2 * Interval);
    ASSERT_TRUE(a.Heartbeat());
    EXPECT_EQ(1, a.Flush(a.Socket()));
    clock.Advance(Lifetime);
    EXPECT_TRUE(a.Heartbeat()) << "one trial's lifetime is not the end with three";
    clock.Advance(2 * Lifetime);
    EXPECT_FALSE(a.Heartbeat());
}

} // namespace PeerHolepunchTests
