// Real kit clients against the kit server peer on 127.0.0.1 with its UDP endpoint and P2P role: the server
// UDP path and its fallback, and two clients in one group going from the relay to a direct path and back.

#include <gtest/gtest.h>

#include <algorithm>

#include "netkit/SendContext.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/KitPeerPair.h"

using namespace Netkit;
using namespace KitClientTest;
using TestSupport::KitServerPeer;

namespace KitP2PEndToEndTests {

namespace {

bool HasType(const std::vector<Bytes>& messages, int type) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const Bytes& m) { return !m.empty() && m[0] == type; });
}

bool SendTo(CNetClient* client, HostID to, const SendContext& context, const Bytes& payload) {
    return client->SendUserMessage(&to, 1, context, payload.data(), static_cast<int>(payload.size()));
}

} // namespace

TEST(KitP2PEndToEnd, ServerUdpPathComesUpCarriesUnreliableCopiesAndFallsBackWhenTheServerFallsSilent) {
    ClockOffset clock;
    KitServerPeer::Config config = PeerConfig();
    config.udp = true;
    KitServerPeer server(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndPump(client.get(), sink, Param(server.Port())));
    ASSERT_EQ(ErrorCode_Ok, sink.First(Event::ConnectComplete)->errorType);

    // 63018 makes the socket, 12 starts the punch, 13 and 14 cross over UDP, 15 and 16 over TCP.
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ServerUdpState) > 0; }));
    EXPECT_EQ(ErrorCode_Ok, sink.First(Event::ServerUdpState)->errorType);
    Bytes arguments;
    ASSERT_TRUE(server.WaitForRmi(0, 64017, 1000, &arguments));
    EXPECT_EQ(Bytes{1}, arguments);
    EXPECT_GE(server.CountUdpMessages(0, 13), 1u);
    Bytes success;
    ASSERT_TRUE(server.WaitForMessage(0, 15, 1000, &success));
    // Magic, then the socket's local address: its port is the one the server saw the punch from.
    ASSERT_EQ(1u + 16 + 6 + 6, success.size());
    const uint16_t localPort = static_cast<uint16_t>(success[21] | (success[22] << 8));
    EXPECT_EQ(client->GetLocalUdpAddr().m_port, localPort);
    EXPECT_EQ(localPort, static_cast<uint16_t>(success[27] | (success[28] << 8)));

    // The next time request goes over UDP and its answer comes back over UDP.
    const size_t synced = sink.Count(Event::TimeSynced);
    clock.Advance(4400);
    ASSERT_TRUE(PumpUntil(client.get(), [&] {
        return server.CountUdpMessages(0, 28) > 0 && sink.Count(Event::TimeSynced) > synced;
    }));

    const Bytes payload = {0x51, 0x52, 0x53};
    ASSERT_TRUE(SendTo(client.get(), HostID_Server, SendContext::Unreliable, payload));
    ASSERT_TRUE(
        server.WaitForView(0, [](const KitServerPeer::ClientView& v) { return HasType(v.udpMessages, 2); }));
    EXPECT_EQ(0u, server.CountMessages(0, 2));

    // The server stops answering on UDP; a request that it leaves unanswered shows that the client is
    // still on UDP, then the silence limit passes.
    server.SetUdpSilent(true);
    const size_t requests = server.CountUdpMessages(0, 28);
    clock.Advance(4400);
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return server.CountUdpMessages(0, 28) > requests; }));
    EXPECT_EQ(1u, sink.Count(Event::ServerUdpState));
    clock.Advance(17300);
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ServerUdpState) > 1; }));
    EXPECT_EQ(ErrorCode_ServerUdpBlocked, sink.Last(Event::ServerUdpState).errorType);
    ASSERT_TRUE(server.WaitForRmi(0, 64003));

    // Unreliable copies now take the TCP connection.
    ASSERT_TRUE(SendTo(client.get(), HostID_Server, SendContext::Unreliable, payload));
    Bytes overTcp;
    ASSERT_TRUE(server.WaitForMessage(0, 2, 10000, &overTcp));
    EXPECT_EQ((Bytes{2, 0x51, 0x52, 0x53}), overTcp);

    // One more punch 21900 ms after the loss brings the path back once the server answers again.
    server.SetUdpSilent(false);
    clock.Advance(22000);
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ServerUdpState) > 2; }));
    EXPECT_EQ(ErrorCode_Ok, sink.Last(Event::ServerUdpState).errorType);
    EXPECT_EQ(2u, server.CountMessages(0, 15));
    EXPECT_EQ(StateOf(client.get()), ConnectionState_Connected);
    client->Disconnect();
}

namespace {

size_t Received(const RecordingSink& sink, HostID from, const Bytes& payload) {
    size_t n = 0;
    for (const Event& e : sink.events)
        n += e.kind == Event::UserMessage && e.remote == from && e.bytes == payload ? 1 : 0;
    return n;
}

// Relay requests (21-24) the server got from the client, over TCP or UDP.
size_t RelayRequests(KitServerPeer& server, size_t client) {
    size_t n = 0;
    for (int type = 21; type <= 24; ++type)
        n += server.CountMessages(client, type) + server.CountUdpMessages(client, type);
    return n;
}

} // namespace

TEST(KitP2PEndToEnd, TwoClientsGoFromTheRelayToADirectPathAndBack) {
    KitPeerPair pair;
    ASSERT_TRUE(pair.Join());
    KitServerPeer& server = pair.server;
    RecordingSink& sinkA = pair.sinkA;
    RecordingSink& sinkB = pair.sinkB;
    CNetClient* a = pair.a.get();
    CNetClient* b = pair.b.get();
    const HostID hostA = pair.hostA;
    const HostID hostB = pair.hostB;
    for (const RecordingSink* sink : {&sinkA, &sinkB}) {
        for (const Event& e : sink->events) {
            if (e.kind == Event::MemberJoined) {
                EXPECT_EQ(KitServerPeer::GroupHostID, e.group);
            }
        }
    }
    EXPECT_EQ(2, sinkA.Last(Event::MemberJoined).memberCount);

    struct Case {
        const char* name;
        const SendContext& context;
    } cases[] = {
        {"reliable", SendContext::Reliable},
        {"unreliable", SendContext::Unreliable},
        {"strong cipher reliable", SendContext::StrongCipherReliable},
        {"fast cipher unreliable", SendContext::FastCipherUnreliable},
    };
    // Every case both ways; the payload names the phase, the case and the direction.
    auto exchange = [&](unsigned char phase) {
        for (unsigned char i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            const Bytes toB = {phase, i, 0xAB, 0x01};
            const Bytes toA = {phase, i, 0xBA, 0x02};
            ASSERT_TRUE(SendTo(a, hostB, cases[i].context, toB));
            ASSERT_TRUE(SendTo(b, hostA, cases[i].context, toA));
            ASSERT_TRUE(pair.Pump(
                [&] { return Received(sinkB, hostA, toB) == 1 && Received(sinkA, hostB, toA) == 1; }));
        }
    };

    // Relayed: the copies go to the server as relay requests.
    exchange(1);
    EXPECT_GE(server.CountMessages(0, 21), 2u);
    EXPECT_GE(server.CountMessages(1, 21), 2u);
    EXPECT_GE(server.CountMessages(0, 22) + server.CountUdpMessages(0, 22), 2u);

    ASSERT_TRUE(pair.GoDirect()) << "direct-path requests "
                                 << server.CountRmi(0, 64012) + server.CountRmi(1, 64012)
                                 << ", peer socket punches " << server.PeerSocketPunches()
                                 << ", socket reports "
                                 << server.CountMessages(0, 19) + server.CountMessages(1, 19)
                                 << ", punch reports "
                                 << server.CountRmi(0, 64005) + server.CountRmi(1, 64005)
                                 << ", peer socket ports " << a->GetPeerUdpLocalAddr(hostB).m_port << " and "
                                 << b->GetPeerUdpLocalAddr(hostA).m_port;
    // Both per-peer sockets punched the server; a side that got the other's answer reported the punch.
    EXPECT_GE(server.PeerSocketPunches(), 2u);
    EXPECT_GE(server.CountRmi(0, 64005) + server.CountRmi(1, 64005), 1u);

    // A relay request sent just before the switch may still be on its way; one reliable message to the
    // server behind it (the TCP stream keeps the order) lets it arrive first.
    for (size_t index : {size_t(0), size_t(1)}) {
        const size_t before = server.CountMessages(index, 2);
        ASSERT_TRUE(SendTo(index == 0 ? a : b, HostID_Server, SendContext::Reliable, {0x5A}));
        ASSERT_TRUE(pair.Pump([&] { return server.CountMessages(index, 2) > before; }));
    }

    // Direct: nothing more passes through the server.
    const size_t relayedA = RelayRequests(server, 0);
    const size_t relayedB = RelayRequests(server, 1);
    exchange(2);
    EXPECT_EQ(relayedA, RelayRequests(server, 0));
    EXPECT_EQ(relayedB, RelayRequests(server, 1));

    // The application gives up A's socket to B: A falls back at once, B on the server's order.
    AddrPort local;
    AddrPort send;
    AddrPort receive;
    EXPECT_TRUE(a->InvalidatePeerUdp(hostB, local, send, receive));
    ASSERT_TRUE(pair.Pump([&] {
        return KitPeerPair::HasRelayState(sinkA, hostB, ErrorCode_UserRequest) &&
               KitPeerPair::HasRelayState(sinkB, hostA, ErrorCode_UserRequest);
    }));
    exchange(3);
    EXPECT_GT(RelayRequests(server, 0), relayedA);
    EXPECT_GT(RelayRequests(server, 1), relayedB);

    a->Disconnect();
    b->Disconnect();
}

} // namespace KitP2PEndToEndTests
