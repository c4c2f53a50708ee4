// The kit client against the kit server peer on 127.0.0.1: connect, user messages in every game send
// mode (also compressed), remote calls both ways, a graceful disconnect and a server that closes.

#include <gtest/gtest.h>

#include <cstring>

#include "netkit/SendContext.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/TestAppProtocol.h"

using namespace Netkit;
using namespace KitClientTest;
using TestSupport::KitServerPeer;

namespace KitClientMilestoneTests {

namespace {

Bytes Payload(size_t size, bool compressible) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = compressible ? static_cast<unsigned char>("kit client payload "[i % 19])
                                : static_cast<unsigned char>((i * 131 + 7) ^ (i >> 3));
    return bytes;
}

} // namespace

TEST(KitClientMilestone, MessagesAndCallsEchoInEveryModeThenAGracefulDisconnect) {
    KitServerPeer::Config config = PeerConfig();
    config.echo = KitServerPeer::EchoMode::SameMode;
    config.echoApplicationRmi = true;
    config.onGracefulDisconnect = KitServerPeer::OnGracefulDisconnect::AckAndCloseOnConfirm;
    config.connectReply = {9, 8, 7};
    KitServerPeer peer(config);

    RecordingSink sink;
    TestApp::Proxy proxy;
    TestApp::RecordingStub stub;
    ClientPtr client(CNetClient::Create());
    client->AttachProxy(&proxy);
    client->AttachStub(&stub);
    client->SetEventSink(&sink);

    client->Connect(Param(peer.Port()));
    // Nothing reaches the sink outside FrameMove.
    ASSERT_TRUE(WaitUntil([&] { return StateOf(client.get()) == ConnectionState_Connected; }));
    EXPECT_EQ(0u, sink.events.size());
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > 0; }));
    const Event* connected = sink.First(Event::ConnectComplete);
    EXPECT_EQ(ErrorCode_Ok, connected->errorType);
    EXPECT_EQ((Bytes{9, 8, 7}), connected->bytes);

    struct Case {
        const char* name;
        const SendContext& context;
        bool compress;
        int wireType;
    } cases[] = {
        {"reliable", SendContext::Reliable, false, 2},
        {"fast cipher", SendContext::FastCipherReliable, false, 38},
        {"strong cipher", SendContext::StrongCipherReliable, false, 38},
        {"reliable, compressed", SendContext::Reliable, true, 40},
        {"fast cipher, compressed", SendContext::FastCipherReliable, true, 38},
        {"strong cipher, compressed", SendContext::StrongCipherReliable, true, 38},
    };
    HostID server = HostID_Server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendContext context = c.context;
        context.m_compressMode = c.compress ? CompressMode_Zlib : CompressMode_None;
        Bytes payload = Payload(c.compress ? 4096 : 300, c.compress);
        size_t before = sink.Count(Event::UserMessage);
        size_t wireBefore = peer.Snapshot(0).messages.size();
        ASSERT_TRUE(
            client->SendUserMessage(&server, 1, context, payload.data(), static_cast<int>(payload.size())));
        ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::UserMessage) > before; }));
        const Event& echoed = sink.Last(Event::UserMessage);
        EXPECT_EQ(payload, echoed.bytes);
        EXPECT_EQ(1u, echoed.remote);
        KitServerPeer::ClientView view = peer.Snapshot(0);
        ASSERT_GT(view.messages.size(), wireBefore);
        const Bytes& wire = view.messages[wireBefore];
        ASSERT_GE(wire.size(), 2u);
        EXPECT_EQ(c.wireType, wire[0]);
        if (c.compress) {
            EXPECT_LT(wire.size(), payload.size() / 4);
        }
        if (c.wireType == 38) {
            EXPECT_EQ(context.m_encryptMode, wire[1]);
        }
    }
    EXPECT_EQ(0u, sink.Count(Event::Error));

    // Remote calls both ways: the peer sends the application's calls back as they came.
    ASSERT_TRUE(
        proxy.Hello(HostID_Server, SendContext::FastCipherReliable, 42, StringW(L"abc"), ByteArray()));
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return !stub.calls.empty(); }));
    EXPECT_EQ(2000, stub.calls[0].id);
    EXPECT_EQ(42, stub.calls[0].number);
    EXPECT_EQ(L"abc", stub.calls[0].text);
    EXPECT_EQ(1u, stub.calls[0].remote);
    ASSERT_EQ(1u, proxy.sentTo.size());
    EXPECT_EQ(1u, proxy.sentTo[0]);
    peer.SendRmi(0, 2002, [](CMessage& m) { m.Write(static_cast<int64_t>(-5)); });
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return stub.calls.size() > 1; }));
    EXPECT_EQ(2002, stub.calls[1].id);
    EXPECT_EQ(-5, stub.calls[1].value);

    DisconnectArgs args;
    args.m_gracefulDisconnectTimeoutMs = 10000;
    client->Disconnect(args);
    EXPECT_EQ(ConnectionState_Disconnected, StateOf(client.get()));
    ASSERT_TRUE(peer.WaitForRmi(0, 64007));
    KitServerPeer::ClientView view = peer.Snapshot(0);
    int requestAt = -1;
    int confirmAt = -1;
    for (size_t i = 0; i < view.opened.size(); ++i) {
        const Bytes& m = view.opened[i];
        if (m.size() >= 3 && m[0] == 1) {
            int id = m[1] | (m[2] << 8);
            if (id == 64006)
                requestAt = static_cast<int>(i);
            if (id == 64007)
                confirmAt = static_cast<int>(i);
        }
    }
    ASSERT_GE(requestAt, 0);
    EXPECT_GT(confirmAt, requestAt);
    client->DetachProxy(&proxy);
    client->DetachStub(&stub);
}

TEST(KitClientMilestone, APeerThatClosesGivesOneServerDisconnected) {
    KitServerPeer peer(PeerConfig());
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndPump(client.get(), sink, Param(peer.Port())));
    peer.Close(0);
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ServerDisconnected) > 0; }));
    ASSERT_TRUE(WaitUntil([&] { return StateOf(client.get()) == ConnectionState_Disconnected; }));
    for (int i = 0; i < 20; ++i)
        client->FrameMove();
    EXPECT_EQ(1u, sink.Count(Event::ServerDisconnected));
    EXPECT_EQ(ErrorCode_RemoteDisconnected, sink.First(Event::ServerDisconnected)->errorType);
}

TEST(KitClientMilestone, TheManagerBroadcastsAValueToTheServerOfEveryClient) {
    KitServerPeer first(PeerConfig());
    KitServerPeer second(PeerConfig());
    RecordingSink sinkA;
    RecordingSink sinkB;
    ClientPtr a(CNetClient::Create());
    ClientPtr b(CNetClient::Create());
    a->SetEventSink(&sinkA);
    b->SetEventSink(&sinkB);
    ASSERT_TRUE(ConnectAndPump(a.get(), sinkA, Param(first.Port())));
    ASSERT_TRUE(ConnectAndPump(b.get(), sinkB, Param(second.Port())));

    CNetClientManager::GetSharedPtr()->BroadcastToServers(-2.75);
    for (KitServerPeer* server : {&first, &second}) {
        Bytes arguments;
        ASSERT_TRUE(server->WaitForRmi(0, 64014, 10000, &arguments));
        ASSERT_EQ(8u, arguments.size());
        double value = 0;
        std::memcpy(&value, arguments.data(), sizeof value);
        EXPECT_EQ(-2.75, value);
        EXPECT_EQ(1u, server->CountRmi(0, 64014)) << "one call per client";
    }
    a->Disconnect();
    b->Disconnect();
}

} // namespace KitClientMilestoneTests
