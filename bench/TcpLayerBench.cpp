// TCP layer throughput on loopback against a plain socket loop, and flattening a long send backlog.
#include "transport/CriticalSection.h"
#include "transport/FastSocket.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/TcpLayerOwner_C.h"
#include "transport/TcpLayer_C.h"
#include "transport/TcpPacketQueue.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace TcpLayerBenches {
using namespace Netkit;

// Times sending over loopback through CTcpLayer_C and through a bare send loop, and separately the
// flattening of a long packet queue. In the first two, a Sink discards what arrives on its own
// thread while the benchmark thread sends. The layer reports bytes through OnTcpSendDone, and
// their sum gives the rate. The sending socket has to be closed before the Sink is destroyed,
// because the Sink's destructor waits for a thread that runs until the connection ends.
class CountingOwner : public ITcpLayerOwner_C {
public:
    void OnSocketWarning(CFastSocket*, const StringW&) override {}
    INetWorker* GetNetWorker() override { return nullptr; }
    void OnTcpSendDone(int bytes) override { sent += bytes; }
    void AfterTcpNonBlockedRecvDone(int) override {}
    void OnTcpConnectionLost() override {}
    void AssociateWithReactor(CFastSocket*) override {}
    int64_t sent = 0;
};

// A listener on 127.0.0.1 whose accepted connection is drained by a thread until it closes.
class Sink {
public:
    Sink() {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still zero here, so the system picks a free one, which getsockname reads
        // back below.
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_listener, 1);
        socklen_t length = sizeof(address);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started after listen, so a client can connect as soon as the constructor returns, even
        // if accept hasn't run yet. The thread serves one connection.
        m_thread = std::thread([this] {
            int connection = accept(m_listener, nullptr, nullptr);
            std::vector<char> buffer(1 << 16);
            while (recv(connection, buffer.data(), buffer.size(), 0) > 0) {
            }
            close(connection);
        });
    }
    // Blocks until a client has connected and its connection has ended. The listener is closed
    // after the join because the thread's accept uses it.
    ~Sink() {
        m_thread.join();
        close(m_listener);
    }
    uint16_t Port() const { return m_port; }

private:
    int m_listener;
    uint16_t m_port;
    std::thread m_thread;
};

// Gives up after one second and doesn't report which case occurred, so the drain loop checks the
// queue again after each wait.
void WaitWritable(int fd) {
    pollfd p{fd, POLLOUT, 0};
    poll(&p, 1, 1000);
}

void BM_TcpLayerThroughput(benchmark::State& state) {
    Sink sink;
    CountingOwner owner;
    CTcpLayer_C layer(&owner);
    layer.GetSocket()->EnableErrorReports(false);
    layer.GetSocket()->Connect(StringW(L"127.0.0.1"), sink.Port());
    // If the connect is still in progress, the socket becoming writable marks its end.
    WaitWritable(layer.GetSocket()->GetSocketHandle());
    std::vector<unsigned char> payload(static_cast<size_t>(state.range(0)), 3);
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            CSendFragRefs message;
            message.Add(payload.data(), static_cast<int>(payload.size()));
            layer.AddToSendQueueWithSplitter(message, SendParams(), false);
        }
        // Empties the queue before the next 64 messages are added. Each time bytes are left over,
        // it waits for room in the socket instead of spinning.
        while (layer.GetSendQueue().GetTotal() > 0) {
            layer.NonBlockSendUntilWouldBlock();
            if (layer.GetSendQueue().GetTotal() > 0)
                WaitWritable(layer.GetSocket()->GetSocketHandle());
        }
    }
    state.SetBytesProcessed(owner.sent);
    // Ends the connection so that the Sink's thread can leave its recv loop; the Sink, declared
    // first, is destroyed last and joins that thread.
    layer.CloseSocket();
}
// Wall time is used because the sender sleeps in poll while the other thread drains, which CPU
// time would leave out.
BENCHMARK(BM_TcpLayerThroughput)->Arg(100)->Arg(16384)->UseRealTime();

void BM_RawSocketLoop(benchmark::State& state) {
    Sink sink;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(sink.Port());
    connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // Arg(100) gives 105 bytes per frame and a buffer of 6,720 bytes for the 64 frames.
    size_t frame = static_cast<size_t>(state.range(0)) + 5;
    std::vector<unsigned char> bytes(frame * 64, 3);
    int64_t sent = 0;
    for (auto _ : state) {
        size_t done = 0;
        while (done < bytes.size()) {
            // send may take only part of the buffer, hence the offset. MSG_NOSIGNAL turns a broken
            // connection into an error return instead of a SIGPIPE that would end the process.
            ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        sent += static_cast<int64_t>(done);
    }
    state.SetBytesProcessed(sent);
    close(fd);
}
BENCHMARK(BM_RawSocketLoop)->Arg(100)->Arg(16384)->UseRealTime();

// A 10 MB backlog drained by 4 KB partial sends: flattening everything per pass against the layer's
// bounded flattening.
void PeekBacklog(benchmark::State& state, int32_t limit) {
    std::vector<unsigned char> payload(10000, 1);
    CSendFragBuffer buffer;
    for (auto _ : state) {
        state.PauseTiming();
        // Rebuilt for each iteration, off the clock, because the passes below eat into it.
        CTcpPacketQueue queue;
        for (int i = 0; i < 1000; ++i) {
            CSendFragRefs frame;
            frame.Add(payload.data(), static_cast<int>(payload.size()));
            queue.PushBack(frame, SendParams());
        }
        state.ResumeTiming();
        // Twenty passes drop 81,920 bytes of about 10 million, so the backlog stays nearly full.
        // As 4096 doesn't divide the frame size, the pops end inside frames.
        for (int pass = 0; pass < 20; ++pass) {
            queue.PeekSendBuf(buffer, limit);
            queue.PopFront(4096);
        }
    }
}

void BM_PeekSendBufWholeBacklog(benchmark::State& state) {
    // INT_MAX is far above the backlog's size, so the limit never cuts a pass short.
    PeekBacklog(state, INT_MAX);
}
BENCHMARK(BM_PeekSendBufWholeBacklog)->Unit(benchmark::kMillisecond);

void BM_PeekSendBufBounded(benchmark::State& state) {
    PeekBacklog(state, CTcpLayer_C::SendChunkLimit);
}
BENCHMARK(BM_PeekSendBufBounded)->Unit(benchmark::kMillisecond);

} // namespace TcpLayerBenches
