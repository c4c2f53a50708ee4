// Real kit clients on 127.0.0.1: sends that leave and echoes that reach FrameMove with every periodic duty
// of the networker held off, sends that leave and echoes that FrameMove takes in with the networker held off
// altogether, and a 4 MB reliable stream between two clients over their direct UDP path.

#include <gtest/gtest.h>

#include <cstring>

#include "client/NetClientImpl.h"
#include "client/ReliableUdpHost.h"
#include "client/RemotePeer_C.h"
#include "netkit/SendContext.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/KitPeerPair.h"

using namespace Netkit;
using namespace KitClientTest;
using TestSupport::KitServerPeer;

namespace KitHandOffTests {

namespace {

size_t UserMessages(const RecordingSink& sink) {
    return sink.Count(Event::UserMessage);
}

} // namespace

// With the kit clock set back five minutes (after a start ten minutes ahead, so it stays positive) no alarm
// of the networker comes due: what goes out and what comes back does so on the send's wake-up and the
// socket's readiness alone. Twenty messages of 60 KB outgrow the socket's buffer, so the rest of them leave
// when the socket can take more.
TEST(KitHandOff, EchoesComeBackWithNoPeriodicDutyDue) {
    ClockOffset clock;
    clock.Advance(600000);
    KitServerPeer::Config config = PeerConfig();
    config.echo = KitServerPeer::EchoMode::Plain;
    config.recordUserMessages = false;
    KitServerPeer server(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndPump(client.get(), sink, Param(server.Port())));
    ASSERT_EQ(ErrorCode_Ok, sink.Last(Event::ConnectComplete).errorType);

    clock.Advance(-300000);
    const size_t before = UserMessages(sink);
    const int count = 20;
    for (int i = 0; i < count; ++i) {
        Bytes payload(60000, static_cast<unsigned char>(i));
        HostID server1 = HostID_Server;
        ASSERT_TRUE(client->SendUserMessage(&server1, 1, SendContext::Reliable, payload.data(),
                                            static_cast<int>(payload.size())));
    }
    ASSERT_TRUE(PumpUntil(
        client.get(), [&] { return UserMessages(sink) >= before + count; }, 20000))
        << UserMessages(sink) - before << " echoes of " << count;
    int index = 0;
    for (const Event& e : sink.events) {
        if (e.kind != Event::UserMessage)
            continue;
        if (index >= static_cast<int>(before)) {
            const int i = index - static_cast<int>(before);
            ASSERT_EQ(Bytes(60000, static_cast<unsigned char>(i)), e.bytes) << "echo " << i;
        }
        ++index;
    }
    client->Disconnect();
}

// A message for the server leaves on the thread that sends it: with the networker held off by the client
// lock that this thread holds, the server still gets every message, in the order sent.
TEST(KitHandOff, MessagesToTheServerLeaveOnTheSendingThreadInOrder) {
    KitServerPeer server(PeerConfig());
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndPump(client.get(), sink, Param(server.Port())));
    ASSERT_EQ(ErrorCode_Ok, sink.Last(Event::ConnectComplete).errorType);
    const size_t before = server.CountMessages(0, 2);
    {
        CriticalSectionLock lock(Impl(client.get())->GetCriticalSection());
        for (unsigned char i = 0; i < 3; ++i) {
            Bytes payload(100 + i, i);
            HostID server1 = HostID_Server;
            ASSERT_TRUE(client->SendUserMessage(&server1, 1, SendContext::Reliable, payload.data(),
                                                static_cast<int>(payload.size())));
        }
        for (unsigned char i = 0; i < 3; ++i) {
            Bytes got;
            ASSERT_TRUE(server.WaitForMessage(0, 2, 10000, &got, before + i)) << "message " << int(i);
            Bytes expected(101 + i, i);
            expected[0] = 2;
            EXPECT_EQ(expected, got) << "message " << int(i);
        }
    }
    client->Disconnect();
}

// The echo is taken in by FrameMove on the calling thread: with the networker held off by the client lock
// that this thread holds, the echoes still come back, whole and in order.
TEST(KitHandOff, FrameMoveTakesInTheServerStreamOnItsOwnThread) {
    KitServerPeer::Config config = PeerConfig();
    config.echo = KitServerPeer::EchoMode::Plain;
    config.recordUserMessages = false;
    KitServerPeer server(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndPump(client.get(), sink, Param(server.Port())));
    ASSERT_EQ(ErrorCode_Ok, sink.Last(Event::ConnectComplete).errorType);
    const size_t before = UserMessages(sink);
    {
        CriticalSectionLock lock(Impl(client.get())->GetCriticalSection());
        for (unsigned char i = 0; i < 3; ++i) {
            Bytes payload(200 + i, i);
            HostID server1 = HostID_Server;
            ASSERT_TRUE(client->SendUserMessage(&server1, 1, SendContext::Reliable, payload.data(),
                                                static_cast<int>(payload.size())));
        }
        ASSERT_TRUE(PumpUntil(client.get(), [&] { return UserMessages(sink) >= before + 3; }))
            << UserMessages(sink) - before << " echoes of 3";
    }
    size_t index = 0;
    for (const Event& e : sink.events) {
        if (e.kind != Event::UserMessage || index++ < before)
            continue;
        const unsigned char i = static_cast<unsigned char>(index - 1 - before);
        EXPECT_EQ(Bytes(200 + i, i), e.bytes) << "echo " << int(i);
    }
    client->Disconnect();
}

namespace {

constexpr int StreamMessageLength = 1024;
constexpr int StreamMessages = 4096;

// Message i starts with i and carries a pattern of i.
Bytes StreamMessage(uint32_t index) {
    Bytes message(StreamMessageLength);
    std::memcpy(message.data(), &index, sizeof(index));
    for (size_t i = sizeof(index); i < message.size(); ++i)
        message[i] = static_cast<unsigned char>(index * 31u + i);
    return message;
}

ReliableUdpHost* HostFor(CNetClient* client, HostID peerId) {
    RefCount<CRemotePeer_C> peer = Impl(client)->FindRemotePeer(peerId);
    return peer ? peer->m_ToPeerReliableUdp.m_host : nullptr;
}

} // namespace

// The first stream grows the sender's window from 3; the second runs over the grown window. Both arrive
// whole and in order, and the second is carried without a storm of resends, two datagrams a frame.
TEST(KitHandOff, AFourMegabyteStreamCrossesTheDirectPathWithoutFallingBack) {
    KitPeerPair pair;
    ASSERT_TRUE(pair.Join());
    ASSERT_TRUE(pair.GoDirect());
    CNetClient* a = pair.a.get();
    CNetClient* b = pair.b.get();
    const HostID hostA = pair.hostA;
    const HostID hostB = pair.hostB;
    RecordingSink& sinkB = pair.sinkB;

    auto stream = [&](const char* name) {
        SCOPED_TRACE(name);
        const size_t before = UserMessages(sinkB);
        for (uint32_t i = 0; i < StreamMessages; ++i) {
            Bytes message = StreamMessage(i);
            ASSERT_TRUE(
                a->SendUserMessage(&hostB, 1, SendContext::Reliable, message.data(), StreamMessageLength));
        }
        ASSERT_TRUE(pair.Pump([&] { return UserMessages(sinkB) >= before + StreamMessages; }, 120000));
        uint32_t index = 0;
        size_t seen = 0;
        for (const Event& e : sinkB.events) {
            if (e.kind != Event::UserMessage || seen++ < before)
                continue;
            ASSERT_EQ(hostA, e.remote);
            ASSERT_EQ(StreamMessage(index), e.bytes) << "message " << index;
            ++index;
        }
        EXPECT_EQ(static_cast<uint32_t>(StreamMessages), index);
    };

    stream("first stream");
    // Its last frames are acked on the receiver's next round.
    ASSERT_TRUE(pair.Pump([&] {
        ReliableUdpHostStats stats;
        return a->GetPeerReliableUdpStats(hostB, stats) && stats.m_senderWindowCount == 0;
    }));
    ReliableUdpHostStats senderBefore;
    ReliableUdpHostStats receiverBefore;
    ASSERT_TRUE(a->GetPeerReliableUdpStats(hostB, senderBefore));
    ASSERT_TRUE(b->GetPeerReliableUdpStats(hostA, receiverBefore));
    auto datagramsReceived = [](CNetClient* client) {
        CriticalSectionLock lock(Impl(client)->GetCriticalSection());
        return Impl(client)->m_stats.m_totalUdpReceiveCount;
    };
    const int64_t datagramsBefore = datagramsReceived(b);

    stream("second stream");
    ReliableUdpHostStats sender;
    ReliableUdpHostStats receiver;
    ASSERT_TRUE(a->GetPeerReliableUdpStats(hostB, sender));
    ASSERT_TRUE(b->GetPeerReliableUdpStats(hostA, receiver));
    const int32_t frames = sender.m_totalFirstSendCount - senderBefore.m_totalFirstSendCount;
    const int32_t resends = sender.m_totalResendCount - senderBefore.m_totalResendCount;
    int32_t undone = 0;
    {
        CriticalSectionLock lock(Impl(a)->GetCriticalSection());
        ReliableUdpHost* host = HostFor(a, hostB);
        ASSERT_NE(nullptr, host);
        undone = host->GetSpuriousTimeoutCount();
    }
    EXPECT_GE(frames, 3000);
    // A full data frame with its headers is a full datagram and a few-byte one: the receiver takes about
    // two datagrams per frame sent (a few more for the pings and ticks of the time), never more.
    const int64_t datagrams = datagramsReceived(b) - datagramsBefore;
    EXPECT_LE(datagrams, 2 * (frames + resends) * 9 / 8)
        << datagrams << " datagrams for " << frames << " frames and " << resends << " resends";
    // Nothing is lost on loopback: a resend is a time-out whose ack was still under way, never a storm of
    // the whole window again and again.
    EXPECT_LE(resends, frames / 4) << resends << " resends of " << frames << " frames, " << undone
                                   << " time-outs given back; ack rounds "
                                   << receiver.m_totalAckFrameCount - receiverBefore.m_totalAckFrameCount
                                   << "; window " << senderBefore.m_senderWindowMaxLength
                                   << " before the stream, " << sender.m_senderWindowMaxLength << " after";
    a->Disconnect();
    b->Disconnect();
}

} // namespace KitHandOffTests
