// The send path below the secure layer: the server, loopback and relay branches.

#include <gtest/gtest.h>

#include <algorithm>

#include "client/MessageType.h"
#include "client/ReliableUdpHost.h"
#include "netkit/SendContext.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/OfflineClient.h"
#include "transport/SendFragRefs.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpSocket_C.h"

using namespace Netkit;
using namespace KitClientTest;
using TestSupport::KitServerPeer;

namespace SendPathTests {

namespace {

// Sends one message as a single fragment through the layer below the public SendUserMessage, so a
// test sees which branch takes the copy. The destinations come by value because the call gets a
// plain pointer and a count; group ids and host ids can be mixed in the list.
bool Broadcast(OfflineClient& client, const Bytes& message, const SendContext& context,
               std::vector<HostID> destinations) {
    CSendFragRefs fragments;
    fragments.Add(message.data(), static_cast<int>(message.size()));
    return client.Send_BroadcastLayer(fragments, context.ToSendParams(), destinations.data(),
                                      static_cast<int>(destinations.size()));
}

// Builds the four bytes by shifting, so the expected bytes don't depend on the byte order of the
// machine running the test: 500 is 0x1F4 and gives F4 01 00 00.
Bytes Le32(uint32_t value) {
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

// Joins the parts in the order given, so an expected message can be written field by field as it
// appears on the wire.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A call is the byte 1 followed by a 16-bit little-endian id. Here 0x10, 0xFA reads as 0xFA10,
// which is 64016, and no arguments follow.
const Bytes RequestServerUdp = {1, 0x10, 0xFA};

} // namespace

// The server is addressed three times, twice by id and once as a member of group 100. One copy on
// the stream proves that the destinations are expanded and their duplicates removed before
// anything is sent.
TEST(SendPath, ServerCopiesGoToTheTcpStreamOnce) {
    OfflineClient client;
    client.AddGroup(100, {HostID_Server, OfflineClient::LocalHostID});
    Bytes message = {2, 1, 2, 3};
    SendContext noLoopback = SendContext::Reliable;
    // The group holds the local host too. Without this line its copy would land in
    // m_pendingMessageList, as the next test shows.
    noLoopback.m_allowLoopback = false;
    ASSERT_TRUE(Broadcast(client, message, noLoopback, {1, 1, 100}));
    std::vector<Bytes> sent = client.TakeServerMessages();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(message, sent[0]);
    // The own copy was not asked for.
    EXPECT_TRUE(client.m_pendingMessageList.IsEmpty());
}

// A copy for the local host does not travel through the server: it is queued in
// m_pendingMessageList, and the call returns true with the copy still waiting there.
TEST(SendPath, LoopbackCopiesWaitForTheWorker) {
    OfflineClient client;
    Bytes message = {2, 9, 9};
    ASSERT_TRUE(Broadcast(client, message, SendContext::Reliable, {OfflineClient::LocalHostID}));
    ASSERT_EQ(1, client.m_pendingMessageList.GetCount());
    const CMessage& copy = client.m_pendingMessageList.GetHead();
    // Compares the whole queued copy, the leading type byte 2 included, so nothing was stripped or
    // added on the way into the list.
    EXPECT_EQ(message, Bytes(copy.GetData(), copy.GetData() + copy.GetLength()));
    EXPECT_TRUE(client.TakeServerMessages().empty());
}

// A send alarm that would not fire for a day leaves only the wake-up of a queued send: the handshake and
// the echoed messages go out because something was queued, not because an interval passed.
TEST(SendPath, AQueuedSendWakesTheNetworkerWithoutItsSendAlarm) {
    KitServerPeer::Config config = PeerConfig();
    // The echo is what makes a successful send visible here: a payload comes back as a UserMessage
    // event, which the loop below waits for.
    config.echo = KitServerPeer::EchoMode::SameMode;
    KitServerPeer peer(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    CNetConnectionParam param = Param(peer.Port());
    // One day is 86,400,000 ms, which still fits a signed 32-bit integer. The value has to be in
    // the parameters before connecting, since the handshake is part of what is tested.
    param.m_sendStepIntervalMs = 24 * 3600 * 1000;
    ASSERT_TRUE(ConnectAndPump(client.get(), sink, param));
    ASSERT_EQ(ErrorCode_Ok, sink.First(Event::ConnectComplete)->errorType);

    struct Case {
        const char* name;
        const SendContext& context;
        Bytes payload;
    } cases[] = {
        {"reliable", SendContext::Reliable, {0x10, 0x11}},
        {"strong cipher reliable", SendContext::StrongCipherReliable, Bytes(3000, 0x22)},
        {"unreliable, over TCP without a server UDP path", SendContext::Unreliable, {0x30}},
    };
    // SendUserMessage takes a pointer to a list of ids and its length, so the single destination
    // needs a variable whose address can be passed.
    HostID server = HostID_Server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sink keeps the events of earlier cases. Waiting for the count to pass this value
        // makes sure that the last UserMessage is the echo of this case and not the one before.
        const size_t before = sink.Count(Event::UserMessage);
        ASSERT_TRUE(client->SendUserMessage(&server, 1, c.context, c.payload.data(),
                                            static_cast<int>(c.payload.size())));
        ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::UserMessage) > before; }));
        EXPECT_EQ(c.payload, sink.Last(Event::UserMessage).bytes);
    }
    client->Disconnect();
}

TEST(SendPath, UnreliableServerCopiesAskForTheUdpPathOnce) {
    OfflineClient client;
    Bytes message = {2, 4};
    ASSERT_TRUE(Broadcast(client, message, SendContext::Unreliable, {1}));
    ASSERT_TRUE(Broadcast(client, message, SendContext::Unreliable, {1}));
    std::vector<Bytes> sent = client.TakeServerMessages();
    // Real UDP is off, so the copies travel over TCP after the one request.
    ASSERT_EQ(3u, sent.size());
    // The order matters as well as the count: the request goes ahead of the copy that caused it,
    // and the second Broadcast adds its copy without a further request.
    EXPECT_EQ(RequestServerUdp, sent[0]);
    EXPECT_EQ(message, sent[1]);
    EXPECT_EQ(message, sent[2]);

    // No request when the server's settings rule UDP out or a socket could not be made.
    OfflineClient refused;
    // With this setting one message is expected, the copy itself. A request would have made it
    // two. The same count serves the socket failure below.
    refused.m_settings.m_fallbackMethod = 2;
    Broadcast(refused, message, SendContext::Unreliable, {1});
    EXPECT_EQ(1u, refused.TakeServerMessages().size());
    OfflineClient failed;
    failed.m_serverUdpSocketFailed = true;
    Broadcast(failed, message, SendContext::Unreliable, {1});
    EXPECT_EQ(1u, failed.TakeServerMessages().size());
}

// Compares whole relay requests with hand-built bytes. Counts, lengths and the queue key are
// compact scalars, a byte count followed by that many little-endian bytes, so {1, 3} is a length
// of 3. Host ids, group ids and frame numbers take a fixed four bytes.
TEST(SendPath, RelayRequestsByteForByte) {
    const Bytes message = {2, 0xA1, 0xA2};
    struct Case {
        const char* name;
        std::vector<HostID> groupMembers;
        std::vector<HostID> destinations;
        SendContext context;
        Bytes expected;
    };
    SendContext unreliable = SendContext::Unreliable;
    // A key that needs two bytes shows the byte order of the compact form: 0x1234 is written as 2,
    // 0x34, 0x12, straight after the priority byte 3.
    unreliable.m_queueKey = 0x1234;
    SendContext reliable = SendContext::Reliable;
    // The expected bytes also fix the choice of type. Two unreliable targets are listed by id in a
    // 22, even when named through a group, while a group of three goes out as a 23 carrying the
    // group id 100. In the reliable 21 a frame number follows each host id, and the length 7
    // covers the four bytes of stream frame header plus the three of the message.
    std::vector<Case> cases = {
        {"a relayed pair: 22",
         {7, 8},
         {100},
         unreliable,
         Concat({{22, 3, 2, 0x34, 0x12, 1, 2}, Le32(7), Le32(8), {1, 3}, message})},
        {"a relayed triple: 23 with the group and no served members",
         {7, 8, 9},
         {100},
         unreliable,
         Concat({{23, 3, 2, 0x34, 0x12, 1, 0, 1, 1}, Le32(100), {1, 0}, {1, 3}, message})},
        {"a peer alone and in its group is relayed once",
         {7, 8},
         {7, 100},
         unreliable,
         Concat({{22, 3, 2, 0x34, 0x12, 1, 2}, Le32(7), Le32(8), {1, 3}, message})},
        {"individuals outside the destination groups",
         {7},
         {8, 9},
         unreliable,
         Concat({{22, 3, 2, 0x34, 0x12, 1, 2}, Le32(8), Le32(9), {1, 3}, message})},
        {"individuals in signed host id order: a negative id goes first",
         {7},
         {9, 0xFFFFFFF9u},
         unreliable,
         Concat({{22, 3, 2, 0x34, 0x12, 1, 2}, Le32(0xFFFFFFF9u), Le32(9), {1, 3}, message})},
        {"reliable: 21 with frame numbers and the stream frame",
         {7, 8},
         {100},
         reliable,
         Concat({{21, 1, 2}, Le32(7), Le32(0), Le32(8), Le32(0), {1, 7}, {0x13, 0x57, 1, 3}, message})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfflineClient client;
        // The same four peers exist in each case, so the ones that are not addressed can be
        // checked for staying untouched.
        for (HostID peer : {7u, 8u, 9u, 0xFFFFFFF9u})
            client.AddPeer(peer, false);
        client.AddGroup(100, c.groupMembers);
        // The server UDP path is not to be asked for here.
        client.m_ToServerUdp_fallbackable->m_udpRequested = true;
        ASSERT_TRUE(Broadcast(client, message, c.context, c.destinations));
        std::vector<Bytes> sent = client.TakeServerMessages();
        // One request carries the message for the whole set of destinations; the server does the
        // copying.
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(c.expected, sent[0]);
        // Every relayed peer now wants a direct path.
        for (HostID peer : {7u, 8u, 9u, 0xFFFFFFF9u}) {
            // Works out from the case whether this peer was addressed, by its own id or through
            // group 100. Membership alone is not enough: with group {7} and destinations {8, 9},
            // peer 7 must not want a direct path.
            bool relayed = false;
            for (HostID id : c.destinations)
                relayed = relayed || id == peer ||
                          (id == 100 && std::find(c.groupMembers.begin(), c.groupMembers.end(), peer) !=
                                            c.groupMembers.end());
            EXPECT_EQ(relayed, client.FindRemotePeer(peer)->m_directP2PWanted) << peer;
        }
    }
}

// Two sends to one peer use the frame numbers 500 and 501: a message moves the number by one here,
// whatever its length. The change of frame layout between the sends does not restart it.
TEST(SendPath, ReliableRelayFrameNumbersAdvanceAndPlainPacketFramesAreFixed) {
    OfflineClient client;
    client.AddPeer(7, false);
    // Sets the first frame number to a value other than zero, so the expected bytes can't match by
    // accident. It has to happen before the first send, which already uses it.
    client.FindRemotePeer(7)->m_ToPeerReliableUdp.ResetEngine(500);
    const Bytes message = {2, 1};
    Broadcast(client, message, SendContext::Reliable, {7});
    std::vector<Bytes> sent = client.TakeServerMessages();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(Concat({{21, 1, 1}, Le32(7), Le32(500), {1, 6}, {0x13, 0x57, 1, 2}, message}), sent[0]);
    // The two layouts differ in how they give the length. The first frame has two marker bytes, a
    // compact length of two bytes and the two message bytes, 6 in all. The plain one has two
    // marker bytes, a fixed four-byte length and the message, 8 in all.
    client.m_plainPacketMode = true;
    Broadcast(client, message, SendContext::Reliable, {7});
    sent = client.TakeServerMessages();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(Concat({{21, 1, 1}, Le32(7), Le32(501), {1, 8}, {0x09, 0x09}, Le32(2), message}), sent[0]);
}

// Dropping an unreliable copy is not a failure: Broadcast still returns true, both for peer 7,
// which would need the relay, and for the ids 0 and 55, which name nobody this client knows.
TEST(SendPath, UnreliableCopiesWithoutRelayPermissionAreDropped) {
    OfflineClient client;
    client.AddPeer(7, false);
    client.m_ToServerUdp_fallbackable->m_udpRequested = true;
    SendContext context = SendContext::Unreliable;
    context.m_allowRelay = false;
    // Without this flag the attempt leaves no trace on the peer, so m_directP2PWanted stays false
    // although the copy could not be delivered.
    context.m_triggerDirectP2P = false;
    EXPECT_TRUE(Broadcast(client, {2, 1}, context, {7, 0, 55}));
    EXPECT_TRUE(client.TakeServerMessages().empty());
    EXPECT_FALSE(client.FindRemotePeer(7)->m_directP2PWanted);
    // A forced relay never asks for a direct path.
    client.FindRemotePeer(7)->m_forceRelay = true;
    // This context does permit the relay and the wish for a direct path, as the relay table above
    // shows, so the peer's m_forceRelay is what suppresses the wish. The copy itself is still
    // relayed.
    Broadcast(client, {2, 1}, SendContext::Unreliable, {7});
    EXPECT_FALSE(client.FindRemotePeer(7)->m_directP2PWanted);
    EXPECT_EQ(1u, client.TakeServerMessages().size());
}

TEST(SendPath, NoServerConnectionMeansType18) {
    // Without a worker the host's Send refuses silently.
    {
        RecordingSink sink;
        ClientPtr client(CNetClient::Create());
        client->SetEventSink(&sink);
        HostID server = HostID_Server;
        const uint8_t payload[] = {1};
        EXPECT_FALSE(client->SendUserMessage(&server, 1, SendContext::Reliable, payload, 1));
        // FrameMove hands queued events to the sink, so the empty sink after it means that no
        // error was queued either.
        client->FrameMove();
        EXPECT_TRUE(sink.events.empty());
    }
    // While connecting (a worker, no host id yet) every send is refused with type 18.
    KitServerPeer::Config config = PeerConfig();
    // A server that leaves the key request unanswered holds the client in the middle of connecting
    // for as long as the test needs.
    config.onKeyRequest = KitServerPeer::OnKeyRequest::Silent;
    KitServerPeer peer(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    client->Connect(Param(peer.Port()));
    // Connect returns before the connection exists. Once message 48 has reached the server, the
    // worker is known to be running and the send below meets the connecting state.
    ASSERT_TRUE(peer.WaitForMessage(0, 48));
    HostID server = HostID_Server;
    const uint8_t payload[] = {1, 2};
    EXPECT_FALSE(client->SendUserMessage(&server, 1, SendContext::Reliable, payload, 2));
    // The caller learns of the refusal twice: by the false return value at once, and by an error
    // event that arrives when the client is pumped.
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::Error) > 0; }));
    const Event* error = sink.First(Event::Error);
    EXPECT_EQ(ErrorCode_PermissionDenied, error->errorType);
    EXPECT_EQ(0u, error->remote);
    EXPECT_EQ("Cannot send messages unless connection to server exists!", error->comment);
}

namespace {

// A client whose server sees it at 203.0.113.1, with direct peers 7, 8, 9 (each on its own socket, seen by
// the server at 198.51.100.x) and peer 10 behind the client's own public address.
struct DirectPeers {
    // Brings the four peers into the state of an established direct path without any handshake.
    // The expectation inside is an EXPECT because the ASSERT macros return from the function,
    // which a constructor does not allow.
    DirectPeers() {
        // The peer sockets made below are bound on the local address of the TCP connection, so it
        // must be set before CreateUdpSocketForGroupJoin is called.
        client.Get_ToServerTcp()->m_localAddr = AddrPort::FromText("127.0.0.1", 40000);
        client.Get_ToServerTcp()->m_reportedAddr = AddrPort::FromText("203.0.113.1", 40000);
        // Keeps the client from asking for the server UDP path. That request would be a second
        // message to the server, and RelayedPeers expects exactly one.
        client.m_ToServerUdp_fallbackable->m_udpRequested = true;
        for (HostID id : {7u, 8u, 9u, 10u}) {
            RefCount<CRemotePeer_C> peer = client.AddPeer(id, false);
            EXPECT_TRUE(peer->CreateUdpSocketForGroupJoin(0));
            peer->SetRelayedP2P(false);
            // Each peer gets its own port, 9007 to 9010, so the bytes queued for one address
            // belong to one peer.
            peer->m_P2PSendAddr = AddrPort::FromText("127.0.0.1", static_cast<uint16_t>(9000 + id));
            // For peer 10 the host part equals the client's reported address and just the port
            // differs, so the host is what makes two addresses common.
            peer->m_UdpAddrFromServer =
                AddrPort::FromText(id == 10 ? "203.0.113.1" : "198.51.100.1", static_cast<uint16_t>(id));
        }
    }
    // Whether the copy went straight to the peer (its socket or its reliable stream).
    bool ServedDirectly(HostID id) {
        // Looks at what is queued, not at what arrives: unreliable copies lie on the socket's
        // fragment board under the peer's address, reliable ones in the peer's send stream.
        // Testing both lets one helper serve both kinds of context.
        RefCount<CRemotePeer_C> peer = client.FindRemotePeer(id);
        return peer->Get_ToPeerUdpSocket()->GetFragBoard()->GetTotalLength(peer->m_P2PSendAddr) > 0 ||
               peer->m_ToPeerReliableUdp.m_host->GetSendStreamLength() > 0;
    }

    // The peer sockets are registered with the process's reactor; the networker holds this lock for them.
    CriticalSectionLock lock{CNetClientManager::GetCriticalSection()};
    // Declared after the lock, so it is destroyed first and the peer sockets go away while the
    // lock is still held.
    OfflineClient client;
};

// The peers listed by the one relay request the server received (21 or 22); {HostID_None} when there is
// not exactly one, or it ends before its list does.
std::vector<HostID> RelayedPeers(OfflineClient& client) {
    std::vector<Bytes> sent = client.TakeServerMessages();
    if (sent.size() != 1)
        return {HostID_None};
    const Bytes& m = sent[0];
    size_t at = 0;
    bool cut = false;
    // Reading past the end sets cut and yields 0, so the parsing code needs no check at each field
    // and tests cut once at the end. The 64-bit result lets the callers shift a byte beyond the
    // width of an int.
    auto byte = [&]() -> uint64_t {
        if (at >= m.size()) {
            cut = true;
            return 0;
        }
        return m[at++];
    };
    // A compact scalar: its byte count, then the bytes, little-endian.
    auto compact = [&] {
        // For the bytes 2, 0x34, 0x12 the loop gives 0x34 | 0x12 << 8, which is 0x1234. A count of
        // 0 gives 0.
        uint64_t value = 0;
        const uint64_t bytes = byte();
        for (uint64_t i = 0; i < bytes && !cut; ++i)
            value |= byte() << (8 * i);
        return value;
    };
    // 21: count, then (host id, frame number) pairs; 22: priority, queue key, count, then host ids.
    const bool reliable = byte() == 21;
    // A type other than 21 is read with the layout of 22. That fits the callers here, which
    // address single peers and no groups.
    if (!reliable) {
        byte();
        compact();
    }
    const uint64_t count = compact();
    std::vector<HostID> peers;
    // Stopping at cut also bounds the loop when the count is larger than the bytes that follow.
    for (uint64_t i = 0; i < count && !cut; ++i) {
        HostID peer = 0;
        for (int b = 0; b < 4; ++b)
            peer |= static_cast<HostID>(byte()) << (8 * b);
        if (reliable)
            for (int b = 0; b < 4; ++b)
                byte();
        peers.push_back(peer);
    }
    if (cut)
        return {HostID_None};
    return peers;
}

} // namespace

// The limit caps how many copies leave directly for peers elsewhere, and the remainder goes out in
// a single relay request. With a limit of 2, the destinations 7, 8, 9 give two direct copies and
// one relayed. Peer 10 shares the client's public address and does not use up the limit, so adding
// it gives three.
TEST(SendPath, DirectSendLimitCountsOnlyPeersElsewhere) {
    struct Case {
        const char* name;
        SendContext context;
        std::vector<HostID> destinations;
        size_t direct;
        bool ownAddressUnassigned = false;
    };
    SendContext unreliable = SendContext::Unreliable;
    unreliable.m_directSendLimit = 2;
    SendContext reliable = SendContext::Reliable;
    reliable.m_directSendLimit = 2;
    const std::vector<Case> cases = {
        {"unreliable, three peers elsewhere", unreliable, {7, 8, 9}, 2},
        {"reliable, three peers elsewhere", reliable, {7, 8, 9}, 2},
        {"a peer behind the own address goes direct beyond the limit", unreliable, {7, 8, 9, 10}, 3},
        // Unassigned public addresses are no common address.
        {"own public address unassigned", unreliable, {7, 8, 9, 10}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, since the send queues and m_directSendCount would
        // otherwise carry over.
        DirectPeers f;
        if (c.ownAddressUnassigned) {
            // Both addresses are cleared, so they compare equal. Peer 10 must still count against
            // the limit, which leaves two direct copies and two relayed ones.
            f.client.Get_ToServerTcp()->m_reportedAddr = AddrPort::NotSet;
            f.client.FindRemotePeer(10)->m_UdpAddrFromServer = AddrPort::NotSet;
        }
        ASSERT_TRUE(Broadcast(f.client, {2, 0x11}, c.context, c.destinations));
        std::vector<HostID> direct;
        std::vector<HostID> others;
        for (HostID id : c.destinations) {
            (f.ServedDirectly(id) ? direct : others).push_back(id);
            // The application's direct copies are counted per peer.
            EXPECT_EQ(f.ServedDirectly(id) ? 1u : 0u, f.client.FindRemotePeer(id)->m_directSendCount) << id;
        }
        EXPECT_EQ(c.direct, direct.size());
        std::vector<HostID> relayed = RelayedPeers(f.client);
        // The destinations are written in ascending order, so others is ascending too. Sorting the
        // relayed list makes the comparison independent of the order in the request.
        std::sort(relayed.begin(), relayed.end());
        EXPECT_EQ(others, relayed);
    }
}

// The relay is taken when the direct ping is above 20 ms and the sum of both server pings times
// the ratio is below it: (100 + 99) x 1.0 = 199 beats 200, while 200 against 200 stays direct.
TEST(SendPath, RelayRatioPrefersTheRelayOnlyForSlowDirectPaths) {
    struct Case {
        const char* name;
        double ratio;
        uint32_t serverPing;
        int32_t peerServerPing;
        int32_t directPing;
        bool relayed;
    };
    // A zero in the ratio or in a server ping has to be handled apart. Taken as a number it would
    // make the relay estimate tiny, such as (0 + 1) x 1.0 against 500, and the relay would win on
    // a value nobody measured.
    const std::vector<Case> cases = {
        {"20 ms direct is never slow", 0.1, 1, 1, 20, false},
        {"21 ms against 2 x 0.1", 0.1, 1, 1, 21, true},
        {"no ratio", 0.0, 1, 1, 500, false},
        {"own server ping unknown", 1.0, 0, 1, 500, false},
        {"peer's server ping unknown", 1.0, 1, 0, 500, false},
        {"relay estimate equal to the direct ping", 1.0, 100, 100, 200, false},
        {"relay estimate below the direct ping", 1.0, 100, 99, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DirectPeers f;
        SendContext context = SendContext::Unreliable;
        context.m_forceRelayRatio = c.ratio;
        f.client.m_serverUdpPingMs = c.serverPing;
        RefCount<CRemotePeer_C> peer = f.client.FindRemotePeer(7);
        peer->m_serverPingOfPeerMs = c.peerServerPing;
        peer->m_directPingMs = c.directPing;
        ASSERT_TRUE(Broadcast(f.client, {2, 0x22}, context, {7}));
        EXPECT_EQ(!c.relayed, f.ServedDirectly(7));
        // {HostID_None} stands for the direct case, where the server received no request at all.
        EXPECT_EQ(c.relayed ? std::vector<HostID>{7} : std::vector<HostID>{HostID_None},
                  RelayedPeers(f.client));
    }
}

} // namespace SendPathTests
