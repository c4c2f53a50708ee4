/*
 * Exercises the client's UDP sockets over the loopback interface and checks what arrives, in what
 * order, and how the client's counters move. Send puts a message on the sending socket's board; a
 * send round turns the queue into datagrams, and a receive round brings them to TestClient, whose
 * received list TakeMessages empties. One test lets a Networker thread run these rounds, while the
 * others call what they need from the test thread. The manager's critical section is taken around
 * queueing, the send rounds of that thread and reads of the statistics, so new code that touches
 * these beside a running Networker must take it too.
 */
#include "client/NetClientImpl.h"
#include "client/NetClientManager.h"
#include "netkit/Exception.h"
#include "netkit/Message.h"
#include "transport/GlobalTimerThread.h"
#include "transport/Kqueue_Reactor.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpPacketFragBoardOutput.h"
#include "transport/UdpSocket_C.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Netkit;

namespace UdpSocketTests {

namespace {

typedef std::vector<unsigned char> Bytes;

const AddrPort Loopback(0x0100007F, 0);

// Byte i is (seed * 17 + i * 5) modulo 256, so Pattern(3000, 1) begins 17, 22, 27. Neighbouring
// seeds differ from the first byte on, which shows up swapped or mixed payloads; seeds 256 apart
// give the same bytes.
Bytes Pattern(size_t n, int seed) {
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(seed * 17 + i * 5);
    return bytes;
}

// A client that refuses to connect, counts the requests for a send round and notes the length of
// each received datagram. Both events are then passed on to CNetClientImpl, so the library's own
// handling still runs.
class TestClient : public CNetClientImpl {
public:
    // The sockets of these tests stay off the networker's reactor unless a test hands them one to run.
    TestClient() { m_reactor = &m_idleReactor; }
    bool Connect(const CNetConnectionParam&, RefCount<ErrorInfo>&) override { return false; }
    void OnSendQueued() override {
        ++sendRoundRequests;
        CNetClientImpl::OnSendQueued();
    }
    void OnUdpReceived(CUdpSocket_C* socket, int length) override {
        CriticalSectionLock lock(GetCriticalSection());
        // Noted before the base class handles the datagram, so the length is there whatever
        // becomes of the content.
        lengths.push_back(length);
        CNetClientImpl::OnUdpReceived(socket, length);
    }
    // Empties the received list under the client's lock. Payloads are copied out because the
    // message that holds them ends with its loop turn. Addresses are appended to senders, which is
    // not cleared between calls, so senders[0] belongs to the first message of the whole test.
    std::vector<Bytes> TakeMessages() {
        CriticalSectionLock lock(GetCriticalSection());
        std::vector<Bytes> out;
        while (!m_receivedMessageList.IsEmpty()) {
            CReceivedMessage message = m_receivedMessageList.RemoveHead();
            senders.push_back(message.m_remoteUdpAddr);
            const unsigned char* data = message.m_unsafeMessage.GetData();
            out.emplace_back(data, data + message.m_unsafeMessage.GetLength());
        }
        return out;
    }
    std::vector<int> lengths;
    std::vector<AddrPort> senders;
    int sendRoundRequests = 0;
    // No code here calls ProcessEvent on it, so sockets registered with it move data only when a
    // test calls their rounds itself.
    CKqueue_Reactor m_idleReactor;
};

// The networker: the reactor under the client's lock, and the client's periodic send rounds.
class Networker {
public:
    // Build it before the sockets are created: they register with the reactor that the client
    // points at by then. The dispatch lock is the same critical section that Start takes for the
    // send rounds, so event handling and sending exclude each other.
    explicit Networker(TestClient& client) : m_stop(false) {
        m_reactor.SetDispatchLock(&CNetClientManager::GetCriticalSection());
        client.m_reactor = &m_reactor;
    }
    ~Networker() { Stop(); }
    // The pointers are copied into the thread, which uses them until Stop has joined it, so the
    // sockets have to live at least that long. The loop takes the lock itself only after
    // ProcessEvent has returned, and gives it up at the end of each turn, which lets the test
    // thread queue and collect in between.
    void Start(std::vector<CUdpSocket_C*> sockets) {
        m_thread = std::thread([this, sockets] {
            while (!m_stop.load()) {
                m_reactor.ProcessEvent(CNetConfig::ReactorWaitMs);
                CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
                for (CUdpSocket_C* socket : sockets) {
                    socket->GetFragBoard()->DoForShortInterval(KitCurrentTimeMs());
                    socket->NonBlockSendUntilWouldBlock();
                }
            }
        });
    }
    // Lets the current turn finish, then joins. It can be called again, or without a Start,
    // because a thread that was joined or not started is not joinable; the destructor relies on
    // this after a test has already stopped it.
    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    CKqueue_Reactor& Reactor() { return m_reactor; }

private:
    CKqueue_Reactor m_reactor;
    std::atomic<bool> m_stop;
    std::thread m_thread;
};

// Calls the condition at least once and checks the deadline only after a failed try. Conditions
// here may have side effects, such as collecting messages: they run once per turn and not again
// after they have returned true.
template <typename F> bool WaitUntil(F condition, int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Only queues: a send round has to run before anything leaves. The lock is needed because a
// Networker may be working on the same board. With fragmentable false the message goes as a packet
// of its own, which lets the burst test count one datagram for each payload.
void Send(CUdpSocket_C& from, const AddrPort& to, const Bytes& payload, bool fragmentable = true) {
    CMessage message;
    message.UseInternalBuffer();
    message.Write(payload.data(), static_cast<int>(payload.size()));
    UdpSendOpt options;
    options.m_fragmentOnNeed = fragmentable;
    options.m_priority = 3;
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    from.AddToSendQueueWithSplitterAndSignal_Copy(0, 0, to, message, KitCurrentTimeMs(), options);
}

// A non-null address for a test that needs only some owner to be set. No peer object lives there,
// so nothing may read through the pointer.
CRemotePeer_C* SomePeer() {
    static int marker;
    return reinterpret_cast<CRemotePeer_C*>(&marker);
}

} // namespace

TEST(UdpSocket, TwoSocketsExchangeFragmentedAndPackedMessages) {
    TestClient client;
    Networker networker(client);
    CUdpSocket_C a(&client, nullptr), b(&client, nullptr);
    ASSERT_TRUE(a.CreateSocket(Loopback));
    ASSERT_TRUE(b.CreateSocket(Loopback));
    EXPECT_EQ(0x0100007Fu, a.m_localAddr.m_binaryAddress);
    EXPECT_NE(0, a.m_localAddr.m_port);
    EXPECT_EQ(2, networker.Reactor().GetSocketCount());
    networker.Start({&a, &b});

    // A single receive takes at most 2600 bytes, as a later test shows, so 3000 bytes can arrive
    // whole only if they were split and put together again.
    Bytes big = Pattern(3000, 1);
    Send(a, b.m_localAddr, big);
    std::vector<Bytes> got;
    ASSERT_TRUE(WaitUntil([&] {
        for (Bytes& m : client.TakeMessages())
            got.push_back(m);
        return !got.empty();
    }));
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(big, got[0]);
    EXPECT_EQ(a.m_localAddr, client.senders[0]);

    // Lengths run from 10 to 69 bytes, 2370 in all, so several messages can share a datagram. The
    // final comparison also demands that they come out in the order they were queued.
    std::vector<Bytes> burst;
    for (int i = 0; i < 60; ++i)
        burst.push_back(Pattern(static_cast<size_t>(10 + i), i));
    for (const Bytes& payload : burst)
        Send(b, a.m_localAddr, payload);
    got.clear();
    ASSERT_TRUE(WaitUntil([&] {
        for (Bytes& m : client.TakeMessages())
            got.push_back(m);
        return got.size() >= burst.size();
    }));
    // Joining the thread first keeps the counters from moving while they are compared.
    networker.Stop();
    EXPECT_EQ(burst, got);
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    EXPECT_LT(client.m_stats.m_totalUdpSendCount, 1 + 3 + static_cast<int64_t>(burst.size()))
        << "small messages travel packed";
    // Both sockets belong to one client, so its totals cover both directions and balance only if
    // no datagram was lost.
    EXPECT_EQ(client.m_stats.m_totalUdpSendBytes, client.m_stats.m_totalUdpReceiveBytes);
}

// A queue far larger than a socket's receive buffer: each round hands the OS at most one buffer's worth and
// asks for another round, so a receiver that reads between rounds loses nothing. (Sent in one round, most
// of these datagrams would be dropped by the receiving socket.)
TEST(UdpSocket, ARoundStopsAtOneReceiveBufferAndABurstArrivesWhole) {
    TestClient client;
    CUdpSocket_C sender(&client, nullptr), receiver(&client, nullptr);
    ASSERT_TRUE(sender.CreateSocket(Loopback));
    ASSERT_TRUE(receiver.CreateSocket(Loopback));
    std::vector<Bytes> burst;
    for (int i = 0; i < 1500; ++i)
        burst.push_back(Pattern(1200, i));
    for (const Bytes& payload : burst)
        Send(sender, receiver.m_localAddr, payload, false);

    std::vector<Bytes> got;
    int rounds = 0;
    int64_t sentBefore = 0;
    // Each turn is one send round followed by one receive round, which empties the receiver's
    // buffer before more is sent. The cap of 1000 turns and the check that each round sent
    // something keep a stuck queue from looping for ever.
    for (; rounds < 1000 && sender.GetFragBoard()->GetPacketCount(receiver.m_localAddr) > 0; ++rounds) {
        const int requests = client.sendRoundRequests;
        sender.NonBlockSendUntilWouldBlock();
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        // The counter is a running total, so the previous total is taken off to get this round's
        // share.
        const int64_t datagrams = client.m_stats.m_totalUdpSendCount - sentBefore;
        sentBefore = client.m_stats.m_totalUdpSendCount;
        ASSERT_GT(datagrams, 0);
        // The limit counts each datagram with its overhead; the datagram that crosses it is the last.
        EXPECT_LE((datagrams - 1) * (1200 + CUdpSocket_C::DatagramOverheadBytes),
                  CUdpSocket_C::SendRoundLimitBytes());
        if (sender.GetFragBoard()->GetPacketCount(receiver.m_localAddr) > 0) {
            EXPECT_GT(client.sendRoundRequests, requests) << "a round that stopped short asks for another";
        }
        receiver.NonBlockRecvUntilWouldBlock();
        for (Bytes& m : client.TakeMessages())
            got.push_back(m);
    }
    // With fewer than three rounds the burst would not have been much larger than one round, and
    // the limit would hardly have been tested.
    EXPECT_GT(rounds, 2);
    ASSERT_TRUE(WaitUntil([&] {
        receiver.NonBlockRecvUntilWouldBlock();
        for (Bytes& m : client.TakeMessages())
            got.push_back(m);
        return got.size() >= burst.size();
    }));
    EXPECT_EQ(burst, got);
}

// The drop is decided when a message is queued: the board's count is read straight after Send,
// with no round in between. 100 and 0 percent are used because their outcome does not depend on
// chance.
TEST(UdpSocket, DropPercentage) {
    TestClient client;
    CUdpSocket_C socket(&client, nullptr);
    ASSERT_TRUE(socket.CreateSocket(Loopback));
    AddrPort to(0x0100007F, 9);
    socket.SetSendDropPercent(100);
    for (int i = 0; i < 20; ++i)
        Send(socket, to, Pattern(10, i));
    EXPECT_EQ(0, socket.GetFragBoard()->GetPacketCount(to));
    socket.SetSendDropPercent(0);
    for (int i = 0; i < 20; ++i)
        Send(socket, to, Pattern(10, i));
    EXPECT_EQ(20, socket.GetFragBoard()->GetPacketCount(to));
}

TEST(UdpSocket, RefusesAnUnspecifiedLocalAddress) {
    TestClient client;
    CUdpSocket_C socket(&client, nullptr);
    EXPECT_FALSE(socket.CreateSocket(AddrPort(0, 0)));
    EXPECT_EQ(nullptr, socket.GetSocket());
    EXPECT_TRUE(socket.IsSocketClosed());
    EXPECT_TRUE(socket.CreateSocket(Loopback)) << "a failed attempt leaves room for another";
}

TEST(UdpSocket, StopAcknowledgementAndRestore) {
    TestClient client;
    CKqueue_Reactor reactor;
    client.m_reactor = &reactor;
    CTcpLayer_C* tcp = new CTcpLayer_C(&client);
    tcp->m_localAddr = AddrPort(0x0100007F, 4321);
    // The reference held by the client now owns the layer. The raw pointer stays usable below
    // because the client keeps that reference for the whole test.
    client.m_ToServerTcp = RefCount<IHasAsyncIo>(tcp);

    CUdpSocket_C socket(&client, SomePeer());
    ASSERT_TRUE(socket.CreateSocket(Loopback));
    try {
        // The socket is still open here, so the call has to throw.
        socket.StopIoAckedToReset();
        FAIL() << "never closed";
    } catch (const Exception& e) {
        EXPECT_STREQ("StopIoAckedToReset can only be called after stop io has been acked!", e.what());
    }
    // The close is acknowledged at once, without a turn of the reactor, and takes the socket off
    // it.
    socket.CloseSocketOnly();
    EXPECT_TRUE(socket.StopIoAcked());
    EXPECT_TRUE(socket.IsSocketClosed());
    EXPECT_EQ(0, reactor.GetSocketCount());

    ASSERT_TRUE(socket.RestoreSocket());
    EXPECT_FALSE(socket.StopIoAcked());
    EXPECT_FALSE(socket.IsSocketClosed());
    EXPECT_EQ(0x0100007Fu, socket.m_localAddr.m_binaryAddress);
    EXPECT_NE(0, socket.m_localAddr.m_port);
    EXPECT_EQ(1, reactor.GetSocketCount()) << "the new handle is registered again";

    // A client without a usable TCP address cannot restore.
    socket.CloseSocketOnly();
    // RestoreSocket depends on the local address of the client's TCP layer. With that unset it
    // fails and leaves the socket as it was, closed and acknowledged.
    tcp->m_localAddr = AddrPort(0, 0);
    EXPECT_FALSE(socket.RestoreSocket());
    EXPECT_TRUE(socket.StopIoAcked());
    EXPECT_TRUE(socket.IsSocketClosed());

    socket.CloseSocketAndDetach();
    EXPECT_EQ(nullptr, socket.GetOwnerPeer());
}

TEST(UdpSocket, ReceivesAtMostTwoMtusOfADatagram) {
    TestClient client;
    CUdpSocket_C socket(&client, nullptr);
    ASSERT_TRUE(socket.CreateSocket(Loopback));
    // A bare OS socket bypasses the board, which would split the 3000 bytes and so hide how the
    // receiver treats an oversized datagram.
    int plain = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    socket.m_localAddr.ToSockAddr(to);
    Bytes big = Pattern(3000, 3);
    ASSERT_EQ(3000, sendto(plain, big.data(), big.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)));
    ASSERT_EQ(0, sendto(plain, nullptr, 0, 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)));
    ASSERT_EQ(5, sendto(plain, "abcde", 5, 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)));
    close(plain);
    ASSERT_TRUE(WaitUntil([&] {
        socket.NonBlockRecvUntilWouldBlock();
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        return client.lengths.size() >= 2;
    }));
    // The last 400 of the 3000 bytes are cut off and lost; they do not turn up as a second
    // datagram. The empty one is neither passed to OnUdpReceived nor counted, so the five bytes
    // come next and the count is 2.
    EXPECT_EQ(2600, client.lengths[0]);
    EXPECT_EQ(5, client.lengths[1]) << "an empty datagram does not stop the round";
    EXPECT_EQ(2, client.m_stats.m_totalUdpReceiveCount);
}

TEST(UdpSocket, AHeldDatagramGoesBeforeAnyNewPop) {
    TestClient client;
    CUdpSocket_C sender(&client, nullptr), receiver(&client, nullptr);
    ASSERT_TRUE(sender.CreateSocket(Loopback));
    ASSERT_TRUE(receiver.CreateSocket(Loopback));
    Bytes held = Pattern(40, 1), later = Pattern(50, 2);
    Send(sender, receiver.m_localAddr, held);
    {
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        // As if the OS had refused this datagram in an earlier round.
        ASSERT_TRUE(sender.GetFragBoard()->PopAnySendQueueFilledOneWithCoalesce(*sender.GetOutput(), 1));
    }
    // A whole packet, which the board would hand out first.
    Send(sender, receiver.m_localAddr, later, false);
    // One round has to send both: first the datagram already waiting in the sender's output, then
    // the packet still on the board. Popping first would overwrite the held one or let the later
    // one overtake it.
    sender.NonBlockSendUntilWouldBlock();
    std::vector<Bytes> got;
    ASSERT_TRUE(WaitUntil([&] {
        receiver.NonBlockRecvUntilWouldBlock();
        for (Bytes& m : client.TakeMessages())
            got.push_back(m);
        return got.size() >= 2;
    }));
    EXPECT_EQ(held, got[0]);
    EXPECT_EQ(later, got[1]);
}

} // namespace UdpSocketTests
