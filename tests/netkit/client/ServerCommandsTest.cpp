// The client's reactions to the server's commands and to its peers' calls.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "client/P2PConnectionTrialContext.h"
#include "client/ReliableUdpHost.h"
#include "netkit/SendContext.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/OfflineClient.h"
#include "transport/GlobalTimerThread.h"
#include "transport/UdpSocket_C.h"

using namespace Netkit;
using namespace KitClientTest;
using TestSupport::KitServerPeer;

namespace {

// Counts up from the seed, so keys made from different seeds differ in each byte: Array(2, 0xC0)
// is C0 C1. The cast wraps values above 255.
ByteArray Array(size_t count, unsigned char seed) {
    ByteArray array;
    for (size_t i = 0; i < count; ++i)
        array.Add(static_cast<unsigned char>(seed + i));
    return array;
}

// The arguments of one join command. An empty strong or fast array is still sent as an array of
// length 0, which is not the same as leaving the keys out through withKeys.
struct Join {
    HostID group;
    HostID member;
    int32_t eventId;
    ByteArray strong;
    ByteArray fast;
    bool direct;
    int32_t port;
    // Picks the command: 63001 with both key arrays, or 63002, whose arguments lack them.
    bool withKeys = true;
};

// The order of the writes is the order in which the client reads the arguments, so a field moved
// here would shift what follows it. The lambda holds its own copy of the join, because callers
// pass temporaries.
void SendJoin(KitServerPeer& peer, const Join& join) {
    peer.SendRmi(0, join.withKeys ? 63001 : 63002, [join](CMessage& m) {
        m.Write(join.group);
        m.Write(join.member);
        // These two bytes come back in the MemberJoined event, where MemberJoins compares them.
        m.Write(Array(2, 0xC0));
        m.Write(join.eventId);
        if (join.withKeys) {
            m.Write(join.strong);
            m.Write(join.fast);
        }
        // The first frame number of the reliable stream with this peer; MemberJoins finds it again
        // in the peer's host.
        m.Write(static_cast<int32_t>(300));
        m.Write(Guid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}});
        m.Write(join.direct);
        m.Write(join.port);
    });
}

// The arguments of the n-th 64004 the server received.
bool AckNumber(KitServerPeer& peer, size_t n, Bytes& arguments) {
    // Works on a snapshot, so messages arriving during the search don't disturb it. A later call
    // takes a new one, which is what lets WaitAck poll.
    KitServerPeer::ClientView view = peer.Snapshot(0);
    size_t seen = 0;
    // n counts from 0. The increment of seen stands last in the condition and so runs just for
    // messages that are a 64004. The arguments begin after the type byte and the two id bytes, and
    // the output is left unchanged when there is no such answer.
    for (const Bytes& m : view.opened)
        if (m.size() >= 3 && m[0] == 1 && (m[1] | (m[2] << 8)) == 64004 && seen++ == n) {
            arguments.assign(m.begin() + 3, m.end());
            return true;
        }
    return false;
}

size_t CountRmi(KitServerPeer& peer, int id) {
    size_t count = 0;
    // Binding the loop to a member of the returned temporary keeps the whole snapshot alive until
    // the loop ends.
    for (const Bytes& m : peer.Snapshot(0).opened)
        if (m.size() >= 3 && m[0] == 1 && (m[1] | (m[2] << 8)) == id)
            ++count;
    return count;
}

// Takes two parts, so longer expectations are nested calls that read from left to right.
Bytes Concat(const Bytes& a, const Bytes& b) {
    Bytes all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

// Little-endian by shifts, as the call arguments are laid out: 29 gives 1D 00 00 00.
Bytes Le32(uint32_t value) {
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

// Gives each test a client that has completed a real handshake with its own server. Commands sent
// by m_peer are handled on the client's side without pumping, while the events they cause reach
// m_sink when the client is pumped. That is why the tests wait for answers and for events
// separately.
class ConnectedClient : public testing::Test {
protected:
    void SetUp() override {
        m_peer.reset(new KitServerPeer(PeerConfig()));
        m_client.reset(CNetClient::Create());
        // The sink has to be in place before connecting, because SetUp waits for the
        // ConnectComplete event.
        m_client->SetEventSink(&m_sink);
        ASSERT_TRUE(ConnectAndPump(m_client.get(), m_sink, Param(m_peer->Port())));
        ASSERT_EQ(ErrorCode_Ok, m_sink.First(Event::ConnectComplete)->errorType);
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp; m_client is created before the
        // first of those, so it is not null here. The client goes before the server it talks to,
        // and the sink, a member, outlives both.
        m_client->Disconnect();
        m_client.reset();
        m_peer.reset();
    }
    CNetClientImpl* Client() { return Impl(m_client.get()); }
    // Waits for the n-th answer to a join.
    bool WaitAck(size_t n, Bytes& arguments) {
        return WaitUntil([&] { return AckNumber(*m_peer, n, arguments); });
    }

    std::unique_ptr<KitServerPeer> m_peer;
    ClientPtr m_client;
    RecordingSink m_sink;
};

} // namespace

// Fills both tables to their limits and then tries one more of each. The groups are filled by the
// client itself, which is not a remote peer, so the 64 joins leave the whole allowance of 256
// peers for the second loop.
TEST_F(ConnectedClient, JoinsBeyondTheGroupAndPeerCapsAreRefusedWithAnError) {
    const HostID self = m_client->GetLocalHostID();
    const int groups = CNetConfig::MaxP2PGroupsPerConnection;
    const int peers = CNetConfig::MaxRemotePeersPerConnection;
    // Numbers the joins in a row, so that no two of them carry the same event id.
    int32_t eventId = 0;
    // The client itself fills the groups, then new peers fill the first group.
    for (int i = 0; i < groups; ++i)
        SendJoin(*m_peer,
                 {static_cast<HostID>(100 + i), self, eventId++, ByteArray(), ByteArray(), false, 0, false});
    for (int i = 0; i < peers; ++i)
        SendJoin(*m_peer,
                 {100, static_cast<HostID>(1000 + i), eventId++, ByteArray(), ByteArray(), false, 0, false});
    Bytes arguments;
    // Answers count from 0, so the last of 64 + 256 joins is answer 319. Once it is there, the
    // joins before it have been handled and both tables are full.
    ASSERT_TRUE(WaitAck(static_cast<size_t>(groups + peers - 1), arguments));

    // The third case breaks both limits and expects the group message, so the group limit is the
    // one reported. The last case adds neither a group nor a peer and must therefore still work
    // with both tables full.
    struct Case {
        const char* name;
        HostID group;
        HostID member;
        const char* error; // null: answered
    } cases[] = {
        {"a new group", static_cast<HostID>(100 + groups), self, "more than 64 P2P groups"},
        {"a new peer", 100, static_cast<HostID>(1000 + peers), "more than 256 remote peers"},
        {"a new peer into a new group", static_cast<HostID>(100 + groups), static_cast<HostID>(1000 + peers),
         "more than 64 P2P groups"},
        {"a known peer into another known group", 101, 1000, nullptr},
    };
    // The index of the next answer, 320. Refused joins leave it alone because they take the
    // continue below.
    size_t answers = static_cast<size_t>(groups + peers);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors of earlier cases stay in the sink, so the case waits for one more than there
        // were.
        size_t errorsBefore = m_sink.Count(Event::Error);
        SendJoin(*m_peer, {c.group, c.member, eventId++, ByteArray(), ByteArray(), false, 0, false});
        if (c.error != nullptr) {
            ASSERT_TRUE(PumpUntil(m_client.get(), [&] { return m_sink.Count(Event::Error) > errorsBefore; }));
            const Event& error = m_sink.Last(Event::Error);
            EXPECT_EQ(ErrorCode_DangerousParameters, error.errorType);
            EXPECT_NE(std::string::npos, error.comment.find(c.error)) << error.comment;
            continue;
        }
        // The refused joins were never answered: this answer comes next.
        ASSERT_TRUE(WaitAck(answers++, arguments));
        ASSERT_GE(arguments.size(), 8u);
        // The answer begins with the group and the member. Finding those of the last case at index
        // 320 proves that none of the three refused joins produced an answer.
        EXPECT_EQ(Concat(Le32(c.group), Le32(c.member)), Bytes(arguments.begin(), arguments.begin() + 8));
    }
    // The tables belong to the running client, so they are read under its lock.
    CriticalSectionLock lock(Client()->GetCriticalSection());
    // The unchanged counts show that a refusal leaves nothing behind, in particular no empty group
    // from the join that named both a new group and a new peer.
    EXPECT_EQ(groups, Client()->m_p2pGroups.GetCount());
    EXPECT_EQ(peers, Client()->m_remotePeers.GetCount());
}

// The cases run against one client and build on each other: group 10 grows from one member to
// three, and peer 7 must be known from the third case when it joins group 11 in the fourth.
TEST_F(ConnectedClient, MemberJoins) {
    const HostID self = m_client->GetLocalHostID();
    // A port found at run time, so the recycled socket does not depend on a fixed number being
    // unused on the machine.
    const uint16_t port = FreeUdpPort();
    struct Case {
        const char* name;
        Join join;
        bool answered;
        bool recycled;
        // The table passes the recycle port once as it is and once as 0x20000 + port. The sum does
        // not fit 16 bits, and the socket is later expected on the plain port: with 5000 the
        // command carries 136072, whose low 16 bits are 5000 again.
        int memberCount;
    } cases[] = {
        {"the server joins",
         {10, HostID_Server, 1, ByteArray(), ByteArray(), true, 0, false},
         true,
         false,
         1},
        {"the client itself joins", {10, self, 2, ByteArray(), ByteArray(), true, 0, false}, true, false, 2},
        {"a new peer with both keys", {10, 7, 3, Array(16, 1), Array(128, 2), true, 0}, true, false, 3},
        {"the known peer joins another group",
         {11, 7, 4, Array(16, 9), Array(128, 9), true, 0},
         true,
         false,
         1},
        {"a recycle port without direct P2P",
         {12, 8, 5, ByteArray(), ByteArray(), false, port, false},
         true,
         false,
         1},
        {"a recycle port with direct P2P",
         {13, 9, 6, Array(16, 3), ByteArray(), true, 0x20000 + port},
         true,
         true,
         1},
        {"a strong key of 10 bytes for 128 bits",
         {14, 6, 7, Array(10, 1), Array(128, 2), true, 0},
         false,
         false,
         0},
    };
    // The index of the next expected answer. The refused case does not advance it, which is how a
    // missing answer is detected.
    size_t answers = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t joinedBefore = m_sink.Count(Event::MemberJoined);
        size_t exceptionsBefore = m_sink.Count(Event::Exception);
        SendJoin(*m_peer, c.join);
        if (!c.answered) {
            ASSERT_TRUE(
                PumpUntil(m_client.get(), [&] { return m_sink.Count(Event::Exception) > exceptionsBefore; }));
            EXPECT_EQ("Failed to create SessionKey", m_sink.Last(Event::Exception).comment);
            // Nothing answered, nothing joined; the next join is answered as the next one.
            SendJoin(*m_peer, {15, HostID_Server, 8, ByteArray(), ByteArray(), true, 0, false});
            // Group 15 appearing at the index that group 14 would have had is the proof that the
            // refused join was not answered. It avoids waiting for something that should not
            // happen.
            Bytes arguments;
            ASSERT_TRUE(WaitAck(answers, arguments));
            ASSERT_GE(arguments.size(), 4u);
            EXPECT_EQ(Le32(15), Bytes(arguments.begin(), arguments.begin() + 4));
            EXPECT_FALSE(Client()->FindP2PGroup(14) && Client()->FindP2PGroup(14)->m_members.ContainsKey(6));
            continue;
        }
        Bytes arguments;
        ASSERT_TRUE(WaitAck(answers++, arguments));
        // Three 4-byte fields, the group, the member and the event id, and one byte telling
        // whether a socket was recycled: 3 x 4 + 1 = 13.
        ASSERT_EQ(13u, arguments.size());
        EXPECT_EQ(Concat(Le32(c.join.group),
                         Concat(Le32(c.join.member), Le32(static_cast<uint32_t>(c.join.eventId)))),
                  Bytes(arguments.begin(), arguments.begin() + 12));
        EXPECT_EQ(c.recycled ? 1 : 0, arguments[12]);
        // The answer and the event travel separately: the answer is sent without pumping, while
        // the event has to be pumped out. Seeing the first does not mean the second is there.
        ASSERT_TRUE(
            PumpUntil(m_client.get(), [&] { return m_sink.Count(Event::MemberJoined) > joinedBefore; }));
        const Event& joined = m_sink.Last(Event::MemberJoined);
        EXPECT_EQ(c.join.member, joined.remote);
        EXPECT_EQ(c.join.group, joined.group);
        EXPECT_EQ(c.memberCount, joined.memberCount);
        EXPECT_EQ((Bytes{0xC0, 0xC1}), joined.bytes);
    }

    CriticalSectionLock lock(Client()->GetCriticalSection());
    RefCount<CP2PGroup_C> group = Client()->FindP2PGroup(10);
    ASSERT_TRUE(group);
    // The server and the client itself are group members without being remote peers: one is
    // represented by m_serverAsSendDest, the other by the client object. The casts to the member
    // interface make both sides the same pointer type, as a pointer to a base can differ in value
    // from one to the whole object.
    EXPECT_EQ(static_cast<IP2PGroupMember*>(&Client()->m_serverAsSendDest), group->m_members[HostID_Server]);
    EXPECT_EQ(static_cast<IP2PGroupMember*>(Client()), group->m_members[self]);
    EXPECT_FALSE(Client()->FindRemotePeer(HostID_Server));
    RefCount<CRemotePeer_C> peer = Client()->FindRemotePeer(7);
    ASSERT_TRUE(peer);
    EXPECT_TRUE(peer->m_relayed);
    // One peer object serves both groups, 10 and 11, so its keys, socket and streams are shared
    // between them.
    EXPECT_EQ(2, peer->m_joinedP2PGroups.GetCount());
    EXPECT_TRUE(peer->m_p2pSessionKey.m_aesKey.IsKeySet());
    EXPECT_EQ(128, peer->m_p2pSessionKey.m_fastKey.GetStateSize());
    // The join's first frame number starts both directions. Nothing comes from this peer, so the receiving
    // side still shows it; the sending side may already have spent one on a ping to the peer.
    EXPECT_EQ(300u, peer->m_ToPeerReliableUdp.m_host->GetExpectedFrameNumber());
    // The second join left the keys of the first in place.
    StringW text;
    // The peer's keys must also be reachable by host id, the way the code that encrypts for a peer
    // asks for them.
    ASSERT_NE(nullptr, Client()->GetCryptSessionKey(7, text));
    unsigned char plain[4] = {1, 2, 3, 4};
    unsigned char fromFirst[32];
    unsigned char expected[32];
    int length = 32, expectedLength = 32;
    // The second join brought a key made from seed 9. Encrypting the same bytes with a key built
    // from seed 1 and getting the same result shows that the key of the first join is still the
    // one in use.
    CCryptoSessionKey reference;
    ByteArray strong = Array(16, 1);
    reference.m_aesKey.MakeKey(strong.GetData(), 16, 16);
    ASSERT_TRUE(peer->m_p2pSessionKey.m_aesKey.Encrypt(plain, 4, fromFirst, &length));
    ASSERT_TRUE(reference.m_aesKey.Encrypt(plain, 4, expected, &expectedLength));
    // Four bytes of plain text are padded to one AES block, so 16 bytes are compared out of the
    // 32-byte buffers.
    EXPECT_EQ(0, std::memcmp(fromFirst, expected, 16));

    // The recycled socket is bound on the TCP connection's address and the given port.
    RefCount<CRemotePeer_C> recycled = Client()->FindRemotePeer(9);
    // Both parts are asserted because the lines below dereference the peer and its socket.
    ASSERT_TRUE(recycled && recycled->Get_ToPeerUdpSocket());
    EXPECT_EQ(port, recycled->Get_ToPeerUdpSocket()->m_localAddr.m_port);
    EXPECT_EQ(Client()->GetTcpLocalAddr().m_binaryAddress,
              recycled->Get_ToPeerUdpSocket()->m_localAddr.m_binaryAddress);
    // Peer 8 was given the same port but joined without direct P2P, so the port alone does not
    // create a socket.
    EXPECT_FALSE(Client()->FindRemotePeer(8)->m_udpSocket);
    // A strong key array left empty means no strong key.
    EXPECT_FALSE(Client()->FindRemotePeer(8)->m_p2pSessionKey.m_aesKey.IsKeySet());
    // Peer 8 joined through 63002, which carries no keys; its fast key is nevertheless reported as
    // usable.
    EXPECT_TRUE(Client()->FindRemotePeer(8)->m_p2pSessionKey.m_fastKeyUsable);
}

// Follows a peer that shares two groups with the client. Leaving the first changes just that
// group; leaving the second takes away the last reason to know the peer, so the client tells the
// server with 64002 and then forgets the peer.
TEST_F(ConnectedClient, MemberLeaves) {
    SendJoin(*m_peer, {10, 7, 1, Array(16, 1), Array(128, 2), true, 0});
    SendJoin(*m_peer, {11, 7, 2, Array(16, 1), Array(128, 2), true, 0});
    Bytes arguments;
    // Answer 1 belongs to the second join. Both memberships must exist before the first leave, or
    // that one would already be the peer's last group.
    ASSERT_TRUE(WaitAck(1, arguments));
    // The member is written before the group here, the reverse of the join command.
    auto leave = [&](HostID member, HostID group) {
        m_peer->SendRmi(0, 63006, [=](CMessage& m) {
            m.Write(member);
            m.Write(group);
        });
    };
    leave(7, 10);
    ASSERT_TRUE(PumpUntil(m_client.get(), [&] { return m_sink.Count(Event::MemberLeft) > 0; }));
    // Peer 7 is still in group 11 at this point, so the notice for its last group must not have
    // been sent yet.
    EXPECT_EQ(0u, CountRmi(*m_peer, 64002));
    EXPECT_EQ(10u, m_sink.Last(Event::MemberLeft).group);
    EXPECT_EQ(0, m_sink.Last(Event::MemberLeft).memberCount);
    leave(7, 11);
    // The 64002 carries two 32-bit arguments, the peer's host id and the value 29.
    ASSERT_TRUE(m_peer->WaitForRmi(0, 64002, 10000, &arguments));
    EXPECT_EQ(Concat(Le32(7), Le32(29)), arguments);
    ASSERT_TRUE(PumpUntil(m_client.get(), [&] { return m_sink.Count(Event::MemberLeft) > 1; }));
    // Once its leave events are delivered the peer goes.
    EXPECT_TRUE(WaitUntil([&] {
        // The lock is taken anew for each poll and released in between, so the client's own
        // threads can get in to remove the peer.
        CriticalSectionLock lock(Client()->GetCriticalSection());
        return !Client()->FindRemotePeer(7);
    }));
    // A leave for an unknown group and member still posts the event, with 0 members.
    leave(42, 43);
    // The threshold rises with each leave, since the sink keeps the earlier MemberLeft events:
    // this is the third one.
    ASSERT_TRUE(PumpUntil(m_client.get(), [&] { return m_sink.Count(Event::MemberLeft) > 2; }));
    EXPECT_EQ(0, m_sink.Last(Event::MemberLeft).memberCount);
    // The client leaving a group forgets it.
    SendJoin(*m_peer, {20, m_client->GetLocalHostID(), 3, ByteArray(), ByteArray(), true, 0, false});
    // Joins are answered and leaves are not, so the third join of the test gives answer 2.
    ASSERT_TRUE(WaitAck(2, arguments));
    leave(m_client->GetLocalHostID(), 20);
    ASSERT_TRUE(PumpUntil(m_client.get(), [&] { return m_sink.Count(Event::MemberLeft) > 3; }));
    // Asks through the public interface, so the check covers what an application would see after
    // leaving.
    HostIDArray groups;
    m_client->GetJoinedP2PGroups(groups);
    for (int i = 0; i < groups.GetCount(); ++i)
        EXPECT_NE(20u, groups[i]);
}

TEST_F(ConnectedClient, DisconnectCommandsAndTheUdpSocket) {
    // A graceful-disconnect ack without a pending disconnect is still confirmed.
    m_peer->SendRmi(0, 63013, nullptr);
    ASSERT_TRUE(m_peer->WaitForRmi(0, 64007));

    // A server UDP address that is no dotted IPv4 text is left alone.
    m_peer->SendRmi(0, 63018, [](CMessage& m) { m.Write(HostNamePort("localhost", 5000)); });
    // Sent directly after the unusable address on the same connection, so the answer to this one
    // also marks the point where the first has been dealt with.
    m_peer->SendRmi(0, 63018, [](CMessage& m) { m.Write(HostNamePort("127.0.0.1", 5001)); });
    Bytes arguments;
    ASSERT_TRUE(m_peer->WaitForRmi(0, 64017, 10000, &arguments));
    // A single byte of 1 reports success. A failure is answered by the same call with a 0, as
    // SwitchesAndTheUdpSocketFailure shows.
    EXPECT_EQ((Bytes{1}), arguments);
    // Two addresses were sent and one was answered, so the text localhost produced no answer at
    // all, not even a negative one.
    EXPECT_EQ(1u, CountRmi(*m_peer, 64017));
    {
        // The socket belongs to the running client and is read under its lock. The block ends
        // before the next wait, so the lock is not held while the client has to work.
        CriticalSectionLock lock(Client()->GetCriticalSection());
        CUdpSocket_C* socket = Client()->Get_ToServerUdpSocket();
        ASSERT_NE(nullptr, socket);
        // The UDP socket uses the same local interface as the TCP connection, so the server sees
        // both coming from one host.
        EXPECT_EQ(Client()->GetTcpLocalAddr().m_binaryAddress, socket->m_localAddr.m_binaryAddress);
        EXPECT_EQ(AddrPort::FromText("127.0.0.1", 5001), Client()->m_ToServerUdp_fallbackable->m_serverAddr);
    }
    EXPECT_TRUE(m_client->GetLocalUdpAddr().IsUnicastEndpoint());

    // Autoprune ends the connection.
    m_peer->SendRmi(0, 63014, nullptr);
    ASSERT_TRUE(PumpUntil(m_client.get(), [&] { return m_sink.Count(Event::ServerDisconnected) > 0; }));
    const Event* end = m_sink.First(Event::ServerDisconnected);
    // The event has two codes: the error type gives the outcome for the application, the detail
    // type the underlying reason. The comment text is what tells autoprune from another loss of
    // the connection.
    EXPECT_EQ(ErrorCode_RemoteDisconnected, end->errorType);
    EXPECT_EQ(ErrorCode_TcpConnectFailure, end->detailType);
    EXPECT_EQ("Autoprune", end->comment);
    EXPECT_TRUE(WaitUntilDisconnected(m_client.get()));
}

// Calls the handler directly with chosen send times. The measured value is half of the round trip,
// so a reply to a ping sent 4 ms ago gives 2.
TEST(ServerCommands, ReplyPingMeasuresTheReliablePath) {
    OfflineClient client;
    SendContext context;
    // The time travels as a signed 32-bit value. Going through the unsigned type keeps the low 32
    // bits of the 64-bit clock.
    auto now32 = [] { return static_cast<int32_t>(static_cast<uint32_t>(KitCurrentTimeMs())); };
    client.m_s2cStub.ReplyPing(1, context, now32() - 4);
    EXPECT_NEAR(2, static_cast<int>(client.m_serverTcpRecentPingMs.load()), 1);
    EXPECT_TRUE(client.m_serverTcpPingMeasured.load());
    // The first measurement is taken over as it is; there is no older value to smooth it with.
    EXPECT_NEAR(2, static_cast<int>(client.m_serverTcpPingMs.load()), 1);
    // A send time in the future gives a negative round trip. The result is held at 1, so a
    // measured ping does not become 0.
    client.m_s2cStub.ReplyPing(1, context, now32() + 1000);
    EXPECT_EQ(1u, client.m_serverTcpRecentPingMs.load());
    // Replaces the smoothed value with a round number before the next reply. That reply measures
    // 100 / 2 = 50, and 60 is one fifth of the old 100 plus four fifths of the 50.
    client.m_serverTcpPingMs = 100;
    client.m_s2cStub.ReplyPing(1, context, now32() - 100);
    EXPECT_NEAR(60, static_cast<int>(client.m_serverTcpPingMs.load()), 2);
}

TEST(ServerCommands, SwitchesAndTheUdpSocketFailure) {
    OfflineClient client;
    SendContext context;
    client.m_s2cStub.EnableServerUdpTick(1, context, true);
    // A due time of 0 lies in the past, so the tick is due at once. Switching off uses the largest
    // value, a time the clock does not reach.
    EXPECT_EQ(0, client.m_nextServerUdpTickTime);
    client.m_s2cStub.EnableServerUdpTick(1, context, false);
    EXPECT_EQ(INT64_MAX, client.m_nextServerUdpTickTime);
    client.m_s2cStub.EnableLogToServer(1, context);
    EXPECT_TRUE(client.m_enableLogToServer);
    client.m_s2cStub.DisableLogToServer(1, context);
    EXPECT_FALSE(client.m_enableLogToServer);
    // These two calls have no state to check here; returning true is what marks them as handled.
    EXPECT_TRUE(client.m_s2cStub.NotifyIgnored(1, context, true));
    EXPECT_TRUE(client.m_s2cStub.CheckServerUdpTimeout(1, context));

    // The TCP layer never connected, so it has no local address to bind the socket on.
    client.m_ToServerUdp_fallbackable->m_udpRequested = true;
    client.m_s2cStub.S2C_RequestCreateUdpSocket(1, context, HostNamePort("127.0.0.1", 5000));
    // The repeated request shows what happens once and what happens each time: both are answered
    // to the server, but the application gets a single warning.
    client.m_s2cStub.S2C_RequestCreateUdpSocket(1, context, HostNamePort("127.0.0.1", 5000));
    EXPECT_TRUE(client.m_serverUdpSocketFailed);
    EXPECT_FALSE(client.m_toServerUdpSocket);
    std::vector<Bytes> sent = client.TakeServerMessages();
    ASSERT_EQ(2u, sent.size());
    // The id bytes 0x11, 0xFA are 0xFA11, which is 64017, and the 0 after them reports the
    // failure.
    EXPECT_EQ((Bytes{1, 0x11, 0xFA, 0}), sent[0]);
    std::vector<CFinalUserWorkItem> items = client.TakeItems();
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(LocalEventType_Warning, items[0].m_event.m_type);
    EXPECT_EQ(ErrorCode_ClientListenFailure, items[0].m_event.m_errorInfo->m_errorType);
    EXPECT_EQ(L"UDP socket for server connection",
              std::wstring(items[0].m_event.m_errorInfo->m_comment.GetString()));

    // A failed ack clears the request and makes nothing.
    client.m_s2cStub.S2C_CreateUdpSocketAck(1, context, false, HostNamePort("127.0.0.1", 5000));
    // The flag was set before the two requests and survived their failure; the negative ack is
    // what clears it.
    EXPECT_FALSE(client.m_ToServerUdp_fallbackable->m_udpRequested);
    EXPECT_FALSE(client.m_toServerUdpSocket);
}

// Drives one peer through its path changes by calling the handlers in turn: direct, back to the
// relay, a new trial, its end, and the two recycle decisions. Each step starts from the state the
// one before it left, so they can't be reordered freely.
TEST(ServerCommands, DirectPathCommands) {
    OfflineClient client;
    SendContext context;
    // The peer's socket is bound on this address, so it must be set before the socket is created.
    client.Get_ToServerTcp()->m_localAddr = AddrPort::FromText("127.0.0.1", 40000);
    RefCount<CRemotePeer_C> peer = client.AddPeer(7, false);
    ASSERT_TRUE(peer->CreateUdpSocketForGroupJoin(0));
    // Four different hosts and ports, so a handler that picks the wrong one of its four address
    // arguments is caught.
    const AddrPort abs = AddrPort::FromText("10.0.0.1", 1);
    const AddrPort abr = AddrPort::FromText("10.0.0.2", 2);
    const AddrPort bas = AddrPort::FromText("10.0.0.3", 3);
    const AddrPort bar = AddrPort::FromText("10.0.0.4", 4);

    // Naming neither side: ignored.
    client.m_s2cStub.NotifyDirectP2PEstablish(1, context, 8, 9, abs, abr, bas, bar);
    EXPECT_TRUE(peer->m_relayed);
    // The client is B.
    client.m_s2cStub.NotifyDirectP2PEstablish(1, context, 7, OfflineClient::LocalHostID, abs, abr, bas, bar);
    // The local host is the second id of the call. From that side the client sends to the third
    // address and receives from the second, which the next two checks confirm.
    EXPECT_FALSE(peer->m_relayed);
    EXPECT_EQ(bas, peer->m_P2PSendAddr);
    EXPECT_EQ(abr, peer->m_P2PRecvAddr);
    std::vector<CFinalUserWorkItem> items = client.TakeItems();
    // TakeItems empties the queue, so the count covers just what this call posted.
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(LocalEventType_P2PDirect, items[0].m_event.m_type);
    EXPECT_EQ(7u, items[0].m_event.m_remoteHostID);
    // Its receive address now names it.
    EXPECT_EQ(7u, client.GetHostIDByUdpAddr(abr));
    // The fourth address was in the command too, but it is the other side's, so looking it up
    // gives host id 0.
    EXPECT_EQ(0u, client.GetHostIDByUdpAddr(bar));

    // The server orders the fallback: no notice back, the event with its reason.
    client.m_s2cStub.P2P_FallbackToRelay(1, context, 7, ErrorCode_P2PUdpBlocked);
    EXPECT_TRUE(peer->m_relayed);
    // The server ordered this change itself, so telling it about the fallback would add nothing.
    EXPECT_TRUE(client.TakeServerMessages().empty());
    items = client.TakeItems();
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(ErrorCode_P2PUdpBlocked, items[0].m_event.m_errorInfo->m_errorType);

    // Reset: relayed, a new trial in the server phase; a hole-punch request moves it to the peer phase.
    client.m_s2cStub.ResetP2PConnection(1, context, 7);
    ASSERT_TRUE(peer->m_p2pConnectionTrialContext);
    EXPECT_FALSE(peer->m_p2pConnectionTrialContext->IsPeerPhase());
    client.m_s2cStub.RequestP2PHolepunch(1, context, 7, abs, AddrPort(0xFFFFFFFFu, 9));
    EXPECT_FALSE(peer->m_p2pConnectionTrialContext->IsPeerPhase());
    client.m_s2cStub.RequestP2PHolepunch(1, context, 7, abs, bas);
    ASSERT_TRUE(peer->m_p2pConnectionTrialContext->IsPeerPhase());
    // The cast is unchecked. It is valid because the assertion above has established that the
    // current state is the one of the peer phase.
    auto* state = static_cast<CP2PConnectionTrialContext::PeerHolepunchState*>(
        peer->m_p2pConnectionTrialContext->GetState());
    EXPECT_EQ(3, state->m_shotgunCountdown);
    EXPECT_EQ(3, state->m_shotgunPort);
    EXPECT_EQ(0, state->m_turnCount);
    EXPECT_EQ(bas, peer->m_UdpAddrFromServer);
    // This call comes from the peer itself, so its host id is the sender; it ends the trial and
    // discards its context.
    client.m_c2cStub.EndHolepunchTrial(7, context);
    EXPECT_FALSE(peer->m_p2pConnectionTrialContext);

    // A recycle decision that refuses reuse drops the socket; one that allows it goes direct.
    client.m_s2cStub.NotifyP2PRecycleDecision(1, context, 7, true, abs, abr, bas, bar);
    // The fourth argument decides. With true the existing socket is kept in use and the peer
    // leaves the relay; with false below it is relayed again and its socket is released.
    EXPECT_FALSE(peer->m_relayed);
    EXPECT_TRUE(peer->m_recycleDecided);
    client.m_s2cStub.NotifyP2PRecycleDecision(1, context, 7, false, abs, abr, bas, bar);
    EXPECT_TRUE(peer->m_relayed);
    EXPECT_FALSE(peer->m_udpSocket);
    client.m_s2cStub.RequestP2PConnection(1, context, 7);
    // By now the peer has no socket. The request shows up as a flag on the peer.
    EXPECT_TRUE(peer->m_newUdpSocketRequested);
}

TEST(ServerCommands, PeerCalls) {
    OfflineClient client;
    SendContext context;
    RefCount<CRemotePeer_C> peer = client.AddPeer(7, false);
    // The number of copies sent directly to this peer. It is combined with the count the peer
    // reports, so the two must differ for the order in the message to be visible.
    peer->m_directSendCount = 12;
    client.m_ToServerUdp_fallbackable->m_udpRequested = true;
    client.m_c2cStub.ReportUnreliableReceiveCount(7, context, 10);
    EXPECT_EQ(10u, peer->m_peerReportedReceiveCount);
    std::vector<Bytes> sent = client.TakeServerMessages();
    ASSERT_EQ(1u, sent.size());
    // The client passes the pair on to the server: call 0xFA12, which is 64018, with the peer, the
    // 12 copies sent and the 10 received.
    EXPECT_EQ(Concat(Bytes{1, 0x12, 0xFA}, Concat(Le32(7), Concat(Le32(12), Le32(10)))), sent[0]);

    client.m_c2cStub.RequestPeerPing(7, context, 555, 1.25);
    EXPECT_EQ(1.25, peer->m_peerApplicationValue);
    // The answer goes to the relayed peer through the server.
    sent = client.TakeServerMessages();
    ASSERT_EQ(1u, sent.size());
    // Type 21 is the reliable relay request, so the answer to a peer's ping is sent reliably.
    EXPECT_EQ(21, sent[0][0]);

    // The direct ping enters the clock offset below, so it is set first: the peer's clock reads
    // 1000 ms behind, and 1000 - 20 gives 980. The tolerance of 50 covers the time that passes
    // during the test.
    peer->m_directPingMs = 20;
    client.m_c2cStub.ReplyPeerPing(7, context, 0, KitCurrentTimeMs() - 1000, -4, 7.5, 15);
    // The peer reported -4 as its ping to the server. Negative values are stored as 0, which the
    // relay choice treats as unknown.
    EXPECT_EQ(0, peer->m_serverPingOfPeerMs);
    EXPECT_EQ(7.5, peer->m_peerApplicationValue);
    EXPECT_EQ(15, peer->m_peerServerUdpLoss);
    EXPECT_NEAR(980.0, static_cast<double>(peer->m_peerClockOffsetMs), 50.0);
    // An unknown sender changes nothing.
    client.m_c2cStub.ReportUnreliableReceiveCount(8, context, 99);
    EXPECT_TRUE(client.TakeServerMessages().empty());
}

// The second argument of Receive names the sender, and the handling depends on it: a call that
// belongs to the server is dropped when a peer sends it, while a call from the protocol between
// peers is carried out.
TEST(ServerCommands, ServerCallsFromAPeerAreNotObeyed) {
    OfflineClient client;
    RecordingSink sink;
    client.SetSinkOffline(&sink);
    client.AddPeer(7, false);
    // 63014 (autoprune) from peer 7: dropped.
    EXPECT_TRUE(client.Receive({1, 0x1E, 0xF6}, 7));
    EXPECT_TRUE(client.TakeItems().empty());

    // A peer's call of the kit's own protocol is handled.
    client.m_ToServerUdp_fallbackable->m_udpRequested = true;
    EXPECT_TRUE(client.Receive(Concat(Bytes{1, 0xEA, 0xFD}, Le32(3)), 7));
    // The id bytes 0xEA, 0xFD are 0xFDEA, which is 65002, and the argument 3 arrives in the
    // sender's peer object.
    EXPECT_EQ(3u, client.FindRemotePeer(7)->m_peerReportedReceiveCount);
}
