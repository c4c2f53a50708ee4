// Real kit clients against the kit server peer on 127.0.0.1 with its UDP endpoint and P2P role: the server
// UDP path and its fallback, and two clients in one group going from the relay to a direct path and back.

#include <gtest/gtest.h>

#include <algorithm>

#include "SendContext.h"
#include "tests/netkit/KitClientTestSupport.h"

using namespace Netkit;
using namespace KitClientTest;
using TestSupport::KitServerPeer;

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
    EXPECT_EQ(StateOf(client.get()), ConnectionState_Connected);
    client->Disconnect();
}
