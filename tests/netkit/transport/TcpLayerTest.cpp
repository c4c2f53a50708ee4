#include "transport/CriticalSection.h"
#include "tests/support/RawTcpPeer.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/Kqueue_Reactor.h"
#include "transport/LocalIPPreserve.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/TcpLayerOwner_C.h"
#include "transport/TcpLayer_C.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <new>
#include <chrono>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

using namespace Netkit;
using TestSupport::RawTcpPeer;

namespace TcpLayerTests {

namespace {

typedef std::vector<unsigned char> Bytes;

Bytes Pattern(size_t n, int seed) {
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(seed * 13 + i * 7 + (i >> 8));
    return bytes;
}

// The client's part: its lock guards the layer's queues and every callback records under it.
class RecordingOwner : public ITcpLayerOwner_C {
public:
    ~RecordingOwner() noexcept override {}
    void OnSocketWarning(CFastSocket*, const StringW& text) override {
        CriticalSectionLock lock(cs);
        StringA narrow = StringW2A(text.GetString());
        warnings.emplace_back(narrow.GetString(), static_cast<size_t>(narrow.GetLength()));
    }
    INetWorker* GetNetWorker() override { return connecting ? &worker : nullptr; }
    void OnTcpSendDone(int bytes) override {
        CriticalSectionLock lock(cs);
        sentBytes += bytes;
        ++sentCalls;
    }
    void AfterTcpNonBlockedRecvDone(int bytes) override {
        CriticalSectionLock lock(cs);
        receivedBytes += bytes;
        if (failOnReceive)
            throw std::bad_alloc();
        CReceivedMessageList output;
        uint32_t error = 0;
        if (CTcpLayer_Common::ExtractFromStreamQueue(layer->GetRecvStream(), output, 1, maxLength, error,
                                                     false) < 0)
            extractErrors.push_back(error);
        for (int64_t i = 0; i < output.GetCount(); ++i) {
            CMessage& message = output[i].m_unsafeMessage;
            const unsigned char* data = message.GetLength() > 0 ? message.GetData() : nullptr;
            messages.emplace_back(data, data + message.GetLength());
        }
    }
    void OnTcpConnectionLost() override { ++lostCalls; }
    void AssociateWithReactor(CFastSocket* socket) override { reactor->AssociateSocket(socket); }

    size_t MessageCount() {
        CriticalSectionLock lock(cs);
        return messages.size();
    }

    CriticalSection cs;
    CTcpLayer_C* layer = nullptr;
    CKqueue_Reactor* reactor = nullptr;
    bool connecting = false;
    // A worker making its connection.
    struct ConnectingWorker : INetWorker {
        uint32_t GetState() const override { return state; }
        uint32_t state = INetWorker::ConnectingState;
    } worker;
    bool failOnReceive = false;
    int32_t maxLength = 2 * 1024 * 1024;
    std::vector<std::string> warnings;
    std::vector<Bytes> messages;
    std::vector<uint32_t> extractErrors;
    int64_t sentBytes = 0, receivedBytes = 0;
    int sentCalls = 0, lostCalls = 0;
};

// The networker: waits on the reactor and runs the owner's periodic send, both under the owner's lock.
class Networker {
public:
    explicit Networker(RecordingOwner& owner) : m_owner(owner), m_stop(false) {
        m_reactor.SetDispatchLock(&owner.cs);
        owner.reactor = &m_reactor;
    }
    ~Networker() { Stop(); }
    void Start() {
        m_thread = std::thread([this] {
            while (!m_stop.load()) {
                m_reactor.ProcessEvent(CNetConfig::ReactorWaitMs);
                CriticalSectionLock lock(m_owner.cs);
                if (m_owner.layer != nullptr)
                    m_owner.layer->NonBlockSendUntilWouldBlock();
            }
        });
    }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    CKqueue_Reactor& Reactor() { return m_reactor; }

private:
    RecordingOwner& m_owner;
    CKqueue_Reactor m_reactor;
    std::atomic<bool> m_stop;
    std::thread m_thread;
};

template <typename F> bool WaitUntil(F condition, int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

void Queue(CTcpLayer_C& layer, CriticalSection& cs, const Bytes& payload) {
    CSendFragRefs message;
    message.Add(payload.data(), static_cast<int>(payload.size()));
    CriticalSectionLock lock(cs);
    layer.AddToSendQueueWithSplitter(message, SendParams(), false);
}

// Connects a layer that no reactor drives yet and waits until the connection is up.
// As the client does, the connect's in-progress result is not reported.
int StartConnect(CTcpLayer_C& layer, RawTcpPeer& peer) {
    layer.GetSocket()->EnableErrorReports(false);
    int result = layer.GetSocket()->Connect(StringW(L"127.0.0.1"), peer.Port());
    layer.GetSocket()->EnableErrorReports(true);
    return result;
}

bool ConnectDirect(CTcpLayer_C& layer, RawTcpPeer& peer) {
    int result = StartConnect(layer, peer);
    if (result != 0 && result != EINPROGRESS)
        return false;
    if (!peer.Accept())
        return false;
    pollfd p{layer.GetSocket()->GetSocketHandle(), POLLOUT, 0};
    return poll(&p, 1, 5000) == 1;
}

bool WaitReadable(CTcpLayer_C& layer) {
    pollfd p{layer.GetSocket()->GetSocketHandle(), POLLIN, 0};
    return poll(&p, 1, 5000) == 1;
}

} // namespace

TEST(TcpLayer, ExchangesFramedMessagesBothWaysThroughTheReactor) {
    RawTcpPeer peer;
    RecordingOwner owner;
    Networker networker(owner);
    CTcpLayer_C layer(&owner);
    ASSERT_EQ(3, layer.GetContextKind());
    int result = StartConnect(layer, peer);
    ASSERT_TRUE(result == 0 || result == EINPROGRESS) << result;
    {
        CriticalSectionLock lock(owner.cs);
        owner.layer = &layer;
        owner.AssociateWithReactor(layer.GetSocket());
    }
    networker.Start();
    ASSERT_TRUE(peer.Accept());

    std::vector<Bytes> outgoing = {Pattern(1, 1), Bytes(), Pattern(200, 2), Pattern(1024 * 1024, 3),
                                   Pattern(5, 4)};
    for (const Bytes& payload : outgoing)
        Queue(layer, owner.cs, payload);
    std::vector<Bytes> atPeer;
    ASSERT_TRUE(peer.ReceiveFrames(outgoing.size(), atPeer));
    EXPECT_EQ(outgoing, atPeer);

    std::vector<Bytes> incoming = {Pattern(1024 * 1024, 5), Pattern(3, 6), Bytes(), Pattern(40000, 7)};
    RawTcpPeer::Bytes stream;
    for (const Bytes& payload : incoming) {
        Bytes frame = RawTcpPeer::Frame(payload);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    ASSERT_TRUE(peer.SendBytes(stream));
    ASSERT_TRUE(WaitUntil([&] { return owner.MessageCount() >= incoming.size(); }));
    networker.Stop();
    EXPECT_EQ(incoming, owner.messages);
    EXPECT_TRUE(owner.warnings.empty());
    EXPECT_FALSE(layer.IsStopIoRequested());
    EXPECT_EQ(owner.sentBytes, layer.GetTotalSent());
    EXPECT_GT(layer.GetLastSendTime(), -1);
}

TEST(TcpLayer, PeerHalfCloseEndsTheLayerSilently) {
    RawTcpPeer peer;
    RecordingOwner owner;
    Networker networker(owner);
    CTcpLayer_C layer(&owner);
    ASSERT_TRUE(ConnectDirect(layer, peer));
    {
        CriticalSectionLock lock(owner.cs);
        owner.layer = &layer;
        owner.AssociateWithReactor(layer.GetSocket());
    }
    networker.Start();
    ASSERT_TRUE(peer.SendFrame(Pattern(10, 1)));
    peer.ShutdownWrite();
    ASSERT_TRUE(WaitUntil([&] {
        CriticalSectionLock lock(owner.cs);
        return layer.IsStopIoRequested();
    }));
    networker.Stop();
    EXPECT_TRUE(layer.IsSocketClosed());
    EXPECT_EQ(1u, owner.messages.size()) << "what came before the end is delivered";
    EXPECT_TRUE(owner.warnings.empty());
    EXPECT_EQ(0, networker.Reactor().GetSocketCount());
    EXPECT_TRUE(peer.WaitForEndOfStream());
}

TEST(TcpLayer, AFaultInTakingBytesInEndsTheConnectionAndNotTheNetworkerThread) {
    RawTcpPeer peer;
    RecordingOwner owner;
    owner.failOnReceive = true;
    Networker networker(owner);
    CTcpLayer_C layer(&owner);
    ASSERT_TRUE(ConnectDirect(layer, peer));
    {
        CriticalSectionLock lock(owner.cs);
        owner.layer = &layer;
        owner.AssociateWithReactor(layer.GetSocket());
    }
    networker.Start();
    ASSERT_TRUE(peer.SendFrame(Pattern(10, 1)));
    ASSERT_TRUE(WaitUntil([&] {
        CriticalSectionLock lock(owner.cs);
        return layer.IsStopIoRequested();
    }));
    EXPECT_TRUE(peer.WaitForEndOfStream());
    networker.Stop();
    EXPECT_TRUE(layer.IsSocketClosed());
    ASSERT_EQ(1u, owner.warnings.size());
    EXPECT_EQ("receive failed: std::bad_alloc", owner.warnings[0]);
}

TEST(TcpLayer, PeerResetEndsTheLayerWithTheSocketsReport) {
    RawTcpPeer peer;
    RecordingOwner owner;
    CTcpLayer_C layer(&owner);
    owner.layer = &layer;
    ASSERT_TRUE(ConnectDirect(layer, peer));
    peer.Reset();
    ASSERT_TRUE(WaitReadable(layer));
    layer.NonBlockRecvUntilWouldBlock();
    EXPECT_TRUE(layer.IsStopIoRequested());
    EXPECT_TRUE(layer.IsSocketClosed());
    ASSERT_EQ(1u, owner.warnings.size());
    EXPECT_EQ("Fail from Recv: " + std::to_string(ECONNRESET), owner.warnings[0]);
}

TEST(TcpLayer, SendErrorIsReportedAndStopsTheLayer) {
    RawTcpPeer peer;
    RecordingOwner owner;
    CTcpLayer_C layer(&owner);
    owner.layer = &layer;
    ASSERT_TRUE(ConnectDirect(layer, peer));
    peer.Reset();
    ASSERT_TRUE(WaitReadable(layer));
    layer.GetSocket()->EnableErrorReports(false);
    Queue(layer, owner.cs, Pattern(100, 1));
    layer.NonBlockSendUntilWouldBlock();
    EXPECT_TRUE(layer.IsStopIoRequested());
    ASSERT_EQ(1u, owner.warnings.size());
    EXPECT_TRUE(owner.warnings[0] == "non-blocked send failed. Error:" + std::to_string(ECONNRESET) ||
                owner.warnings[0] == "non-blocked send failed. Error:" + std::to_string(EPIPE))
        << owner.warnings[0];
    layer.NonBlockSendUntilWouldBlock();
    layer.NonBlockRecvUntilWouldBlock();
    EXPECT_EQ(1u, owner.warnings.size()) << "a stopped layer does nothing";
}

TEST(TcpLayer, PartialSendThenWouldBlockWhenThePeerStopsReading) {
    RawTcpPeer peer;
    peer.SetReceiveBufferBeforeAccept(4096);
    RecordingOwner owner;
    CTcpLayer_C layer(&owner);
    owner.layer = &layer;
    layer.GetSocket()->SetSendBufferSize(4096);
    ASSERT_TRUE(ConnectDirect(layer, peer));

    layer.NonBlockSendUntilWouldBlock();
    EXPECT_EQ(0, owner.sentCalls) << "an empty queue sends nothing";
    EXPECT_EQ(0, layer.GetLastSendTime());

    Bytes big = Pattern(1024 * 1024, 9);
    Queue(layer, owner.cs, big);
    int32_t queued = layer.GetSendQueue().GetTotal();
    layer.NonBlockSendUntilWouldBlock();
    EXPECT_GE(owner.sentCalls, 1);
    EXPECT_GT(owner.sentBytes, 0);
    EXPECT_LT(owner.sentBytes, queued);
    EXPECT_EQ(queued - owner.sentBytes, layer.GetSendQueue().GetTotal());
    ASSERT_NE(nullptr, layer.GetSendQueue().GetCurrent());
    EXPECT_EQ(owner.sentBytes, layer.GetSendQueue().GetCurrentOffset());
    EXPECT_FALSE(layer.IsStopIoRequested());
    EXPECT_TRUE(owner.warnings.empty());

    // The peer reads again: the rest goes out in later passes.
    std::vector<Bytes> frames;
    std::thread reader([&] { peer.ReceiveFrames(1, frames); });
    ASSERT_TRUE(WaitUntil([&] {
        layer.NonBlockSendUntilWouldBlock();
        return layer.GetSendQueue().GetTotal() == 0;
    }));
    reader.join();
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(big, frames[0]);
}

TEST(TcpLayer, CloseStopsBothHandlersAndNotifiesTheOwner) {
    RecordingOwner owner;
    CTcpLayer_C layer(&owner);
    owner.layer = &layer;
    EXPECT_FALSE(layer.IsOwnerConnecting());
    owner.connecting = true;
    EXPECT_TRUE(layer.IsOwnerConnecting());
    owner.worker.state = 2;
    EXPECT_FALSE(layer.IsOwnerConnecting()) << "a connected worker";
    owner.connecting = false;
    EXPECT_FALSE(layer.IsOwnerConnecting());

    layer.CloseSocket();
    EXPECT_TRUE(layer.IsSocketClosed());
    EXPECT_TRUE(layer.IsStopIoRequested());
    Queue(layer, owner.cs, Pattern(10, 1));
    layer.NonBlockSendUntilWouldBlock();
    layer.NonBlockRecvUntilWouldBlock();
    EXPECT_EQ(0, owner.sentCalls);
    layer.NotifyConnectionLost();
    EXPECT_EQ(1, owner.lostCalls);
}

TEST(TcpLayer, RefreshLocalAddrFallsBackToThePreservedAddress) {
    // As a connecting caller does before the worker refreshes.
    CLocalIPPreserve::Preserve();
    AddrPort preserved = CLocalIPPreserve::GetPreservedLocalAddr();
    ASSERT_TRUE(preserved.m_binaryAddress != 0 && preserved.m_binaryAddress != 0xFFFFFFFFu);
    RecordingOwner owner;
    CTcpLayer_C layer(&owner);
    ASSERT_TRUE(layer.GetSocket()->Bind(static_cast<uint16_t>(0)));
    AddrPort bound = layer.GetSocket()->GetSockName();
    ASSERT_EQ(0u, bound.m_binaryAddress);
    layer.RefreshLocalAddr();
    EXPECT_EQ(bound.m_port, layer.m_localAddr.m_port);
    EXPECT_EQ(preserved.m_binaryAddress, layer.m_localAddr.m_binaryAddress);
}

} // namespace TcpLayerTests
