// The kit client's receive path (stream extraction plus dispatch of user messages) against copying the
// same bytes; one networker tick over idle connected clients against a tick over no worker; the CPU the
// kit's threads use while no connection is open; the send of a user message down to the TCP send queue in
// the game's three send contexts, plain and compressed, against memcpy and zlib over the same payload; and
// a round trip through the kit server peer against a raw TCP echo, with the heap allocations the client
// side makes per message.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <new>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <ctime>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "client/NetClientImpl.h"
#include "client/NetClientManager.h"
#include "netkit/NetClient.h"
#include "netkit/NetClientEvent.h"
#include "netkit/SendContext.h"
#include "tests/netkit/client/OfflineClient.h"
#include "devworld/KitServerPeer.h"
#include "transport/TcpLayer_C.h"

// --- Heap allocation counting for the round trips. Without AddressSanitizer every malloc is counted; with
// it (which owns malloc) only operator new is. Threads of the in-process servers are left out.
#if defined(__SANITIZE_ADDRESS__)
#define KIT_CLIENT_BENCH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIT_CLIENT_BENCH_ASAN 1
#endif
#endif

namespace AllocationCount {
#if defined(KIT_CLIENT_BENCH_ASAN)
const char* const CounterName = "new_per_msg";
#else
const char* const CounterName = "allocs_per_msg";
#endif
std::atomic<int64_t> g_count{0};
std::atomic<bool> g_on{false};
std::thread::id g_excluded[2];
thread_local bool t_serverThread = false;

inline void Note() {
    if (!g_on.load(std::memory_order_relaxed) || t_serverThread)
        return;
    std::thread::id self = std::this_thread::get_id();
    if (self == g_excluded[0] || self == g_excluded[1])
        return;
    g_count.fetch_add(1, std::memory_order_relaxed);
}
} // namespace AllocationCount

#if defined(KIT_CLIENT_BENCH_ASAN)
// Kept out of line: inlined into a caller, the free inside delete would be paired by the compiler with
// the operator new it cannot see into, and reported as a mismatch.
[[gnu::noinline]] void* operator new(size_t size) {
    AllocationCount::Note();
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#else
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* malloc(size_t size) {
    AllocationCount::Note();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    AllocationCount::Note();
    return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
    if (block == nullptr)
        AllocationCount::Note();
    return __libc_realloc(block, size);
}
void free(void* block) {
    __libc_free(block);
}
}
#endif

using TestSupport::KitServerPeer;

namespace KitClientBenches {
using namespace Netkit;

constexpr int MessagesPerRun = 256;

std::vector<unsigned char> UserMessageStream(int payload) {
    std::vector<unsigned char> stream;
    std::vector<unsigned char> message(static_cast<size_t>(payload) + 1, 0x5A);
    message[0] = 2;
    for (int i = 0; i < MessagesPerRun; ++i) {
        KitServerPeer::Bytes frame = KitServerPeer::Frame(message, false);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

void BM_ExtractAndDispatch(benchmark::State& state) {
    std::vector<unsigned char> stream = UserMessageStream(static_cast<int>(state.range(0)));
    std::unique_ptr<CNetClient> owner(CNetClient::Create());
    CNetClientImpl* client = static_cast<CNetClientImpl*>(owner.get());
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    CTcpLayer_C* tcp = new CTcpLayer_C(client);
    client->m_ToServerTcp = RefCount<IHasAsyncIo>(tcp);
    CReceivedMessageList messages;
    for (auto _ : state) {
        tcp->GetRecvStream().PushBack(stream.data(), static_cast<int>(stream.size()));
        client->ExtractMessagesFromTcpStream(messages);
        for (int64_t i = 0; i < messages.GetCount(); ++i)
            client->ProcessMessage_DodozIzoLayer(nullptr, nullptr, messages[i]);
        client->m_finalUserWorkItemList.RemoveAll();
    }
    client->m_ToServerTcp.Reset();
    state.SetItemsProcessed(state.iterations() * MessagesPerRun);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_ExtractAndDispatch)->Arg(64)->Arg(1024);

void BM_MemcpySameBytes(benchmark::State& state) {
    std::vector<unsigned char> stream = UserMessageStream(static_cast<int>(state.range(0)));
    std::vector<unsigned char> target(stream.size());
    for (auto _ : state) {
        std::memcpy(target.data(), stream.data(), stream.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MessagesPerRun);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Arg(64)->Arg(1024);

class QuietSink : public INetClientEvent {
public:
    void OnConnectComplete(ErrorInfo* info, const ByteArray&) override {
        connected = info != nullptr && info->m_errorType == 0;
    }
    bool connected = false;
};

void BM_TickStep(benchmark::State& state) {
    const int clientCount = static_cast<int>(state.range(0));
    std::unique_ptr<KitServerPeer> peer;
    std::vector<std::unique_ptr<CNetClient>> clients;
    std::vector<std::unique_ptr<QuietSink>> sinks;
    RefCount<CNetClientManager> manager = CNetClientManager::GetSharedPtr();
    if (clientCount > 0) {
        KitServerPeer::Config config;
        config.protocolVersion = Guid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
        peer.reset(new KitServerPeer(config));
        for (int i = 0; i < clientCount; ++i) {
            sinks.emplace_back(new QuietSink());
            clients.emplace_back(CNetClient::Create());
            clients.back()->SetEventSink(sinks.back().get());
            CNetConnectionParam param;
            param.m_serverAddress = L"127.0.0.1";
            param.m_serverPort = peer->Port();
            param.m_protocolVersion = config.protocolVersion;
            clients.back()->Connect(param);
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            bool all = true;
            for (size_t i = 0; i < clients.size(); ++i) {
                clients[i]->FrameMove();
                all = all && sinks[i]->connected;
            }
            if (all || std::chrono::steady_clock::now() > deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    for (auto _ : state)
        manager->Heartbeat(0);
    state.counters["workers"] = static_cast<double>(manager->GetWorkerCount());
    DisconnectArgs args;
    args.m_gracefulDisconnectTimeoutMs = 0;
    for (auto& client : clients)
        client->Disconnect(args);
}
BENCHMARK(BM_TickStep)->Arg(0)->Arg(1)->Arg(16);

// --- The kit's threads while the game has no connection (title screen, before login).

double ThreadCpuNs(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0)
        return -1;
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The CPU clock of another thread of this process by its kernel id, as pthread_getcpuclockid makes it.
clockid_t ThreadCpuClockOf(int64_t tid) {
    return static_cast<clockid_t>((~static_cast<clockid_t>(tid) << 3) | 6);
}

// A client made and never connected, as the game holds one from start-up; each iteration sleeps through
// an idle interval and reads how much CPU the networker thread and the process's other threads (the
// kit's timer thread) used in it, as a share of one core.
void BM_IdleNetworkerCpu(benchmark::State& state) {
    std::unique_ptr<CNetClient> client(CNetClient::Create());
    RefCount<CNetClientManager> manager = CNetClientManager::GetSharedPtr();
    const auto started = std::chrono::steady_clock::now();
    while (manager->GetThreadId() == 0 &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (manager->GetThreadId() == 0) {
        state.SkipWithError("the networker thread did not start");
        return;
    }
    const clockid_t networker = ThreadCpuClockOf(manager->GetThreadId());
    // Past the start-up pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    double networkerNs = 0;
    double othersNs = 0;
    double wallNs = 0;
    for (auto _ : state) {
        const double networkerBefore = ThreadCpuNs(networker);
        const double processBefore = ThreadCpuNs(CLOCK_PROCESS_CPUTIME_ID);
        const double selfBefore = ThreadCpuNs(CLOCK_THREAD_CPUTIME_ID);
        const auto wallBefore = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        const double wall =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - wallBefore).count();
        const double networkerUsed = ThreadCpuNs(networker) - networkerBefore;
        const double processUsed = ThreadCpuNs(CLOCK_PROCESS_CPUTIME_ID) - processBefore;
        const double selfUsed = ThreadCpuNs(CLOCK_THREAD_CPUTIME_ID) - selfBefore;
        state.SetIterationTime(wall / 1e9);
        networkerNs += networkerUsed;
        othersNs += processUsed - selfUsed - networkerUsed;
        wallNs += wall;
    }
    state.counters["networker_cpu_pct"] = 100.0 * networkerNs / wallNs;
    state.counters["networker_cpu_us_per_s"] = networkerNs / wallNs * 1e6;
    state.counters["other_kit_threads_cpu_pct"] = 100.0 * othersNs / wallNs;
}
BENCHMARK(BM_IdleNetworkerCpu)->Arg(200)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- The send path.

std::vector<unsigned char> GamePayload(size_t size) {
    // Game packets: small fields with repeats, compressible but not trivially.
    std::vector<unsigned char> payload(size);
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        payload[i] = (i % 8 < 5) ? static_cast<unsigned char>("GPPacket"[i % 8])
                                 : static_cast<unsigned char>(x >> 24 & 0x0F);
    }
    return payload;
}

const SendContext& GameContext(int index) {
    switch (index) {
    case 0:
        return SendContext::Reliable;
    case 1:
        return SendContext::FastCipherReliable;
    default:
        return SendContext::StrongCipherReliable;
    }
}

// Arguments: payload size, context (0 reliable, 1 fast cipher, 2 strong cipher), compression.
void BM_SendUserMessage(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    SendContext context = GameContext(static_cast<int>(state.range(1)));
    context.m_compressMode = state.range(2) != 0 ? CompressMode_Zlib : CompressMode_None;
    std::vector<unsigned char> payload = GamePayload(size);
    KitClientTest::OfflineClient client;
    CTcpPacketQueue& queue = client.Get_ToServerTcp()->GetSendQueue();
    HostID server = HostID_Server;
    for (auto _ : state) {
        client.SendUserMessage(&server, 1, context, payload.data(), static_cast<int>(size));
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        queue.PopFront(queue.GetTotal());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_SendUserMessage)->ArgsProduct({{64, 1024, 8192}, {0, 1, 2}, {0, 1}});

void BM_MemcpyPayload(benchmark::State& state) {
    std::vector<unsigned char> payload = GamePayload(static_cast<size_t>(state.range(0)));
    std::vector<unsigned char> target(payload.size());
    for (auto _ : state) {
        std::memcpy(target.data(), payload.data(), payload.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(payload.size()));
}
BENCHMARK(BM_MemcpyPayload)->Arg(64)->Arg(1024)->Arg(8192);

void BM_ZlibCompressPayload(benchmark::State& state) {
    std::vector<unsigned char> payload = GamePayload(static_cast<size_t>(state.range(0)));
    std::vector<unsigned char> packed(compressBound(static_cast<uLong>(payload.size())));
    for (auto _ : state) {
        uLongf length = static_cast<uLongf>(packed.size());
        compress(packed.data(), &length, payload.data(), static_cast<uLong>(payload.size()));
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(payload.size()));
}
BENCHMARK(BM_ZlibCompressPayload)->Arg(64)->Arg(1024)->Arg(8192);

// --- Round trips on 127.0.0.1.

// The mean beside the median and the 90th percentile: a round trip that waits on a thread hand-off now and
// then shows in the mean and the tail, a machine that is slow throughout in all three.
void ReportRoundTrips(benchmark::State& state, std::vector<int64_t>& roundTripsNs) {
    if (roundTripsNs.empty())
        return;
    std::sort(roundTripsNs.begin(), roundTripsNs.end());
    auto percentileUs = [&roundTripsNs](size_t percent) {
        return static_cast<double>(roundTripsNs[(roundTripsNs.size() - 1) * percent / 100]) / 1000.0;
    };
    double totalNs = 0;
    for (int64_t ns : roundTripsNs)
        totalNs += static_cast<double>(ns);
    state.counters["mean_us"] = totalNs / static_cast<double>(roundTripsNs.size()) / 1000.0;
    state.counters["median_us"] = percentileUs(50);
    state.counters["p90_us"] = percentileUs(90);
    if (std::getenv("KIT_BENCH_TAIL") != nullptr) {
        state.counters["p99_us"] = percentileUs(99);
        state.counters["max_us"] = percentileUs(100);
    }
}

class EchoSink : public INetClientEvent {
public:
    void OnConnectComplete(ErrorInfo* info, const ByteArray&) override {
        connected = info != nullptr && info->m_errorType == 0;
    }
    void OnReceiveMessage(HostID, SendContext&, const unsigned char*, int) override { ++received; }
    bool connected = false;
    int64_t received = 0;
};

void BM_RoundTripThroughKitPeer(benchmark::State& state) {
    KitServerPeer::Config config;
    config.protocolVersion = Guid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    config.echo = KitServerPeer::EchoMode::Plain;
    config.recordUserMessages = false;
    KitServerPeer peer(config);
    EchoSink sink;
    std::unique_ptr<CNetClient> client(CNetClient::Create());
    client->SetEventSink(&sink);
    CNetConnectionParam param;
    param.m_serverAddress = L"127.0.0.1";
    param.m_serverPort = peer.Port();
    param.m_protocolVersion = config.protocolVersion;
    client->Connect(param);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!sink.connected && std::chrono::steady_clock::now() < deadline) {
        client->FrameMove();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!sink.connected) {
        state.SkipWithError("the client did not connect to the kit peer");
        return;
    }
    std::vector<unsigned char> payload = GamePayload(static_cast<size_t>(state.range(0)));
    HostID server = HostID_Server;
    std::vector<int64_t> roundTripsNs;
    roundTripsNs.reserve(1 << 20);
    AllocationCount::g_excluded[0] = peer.ThreadId();
    AllocationCount::g_count = 0;
    AllocationCount::g_on = true;
    // Short sleeps of the poll end when asked rather than up to 50 microseconds later.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    for (auto _ : state) {
        auto sentAt = std::chrono::steady_clock::now();
        int64_t expected = sink.received + 1;
        client->SendUserMessage(&server, 1, SendContext::Reliable, payload.data(),
                                static_cast<int>(payload.size()));
        // Bounded: an echo that never comes ends the run with an error instead of a hang.
        auto echoDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A game polls once a frame; here the poll repeats after a sleep of a few microseconds, so that a
        // spinning poll does not keep the networker and the peer from a core on a loaded machine.
        while (sink.received < expected && sink.connected) {
            client->FrameMove();
            if (sink.received >= expected || std::chrono::steady_clock::now() > echoDeadline)
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(2));
        }
        if (sink.received < expected) {
            state.SkipWithError("the echo did not come back");
            break;
        }
        roundTripsNs.push_back(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - sentAt)
                .count());
    }
    AllocationCount::g_on = false;
    ReportRoundTrips(state, roundTripsNs);
    state.counters[AllocationCount::CounterName] =
        static_cast<double>(AllocationCount::g_count.load()) / static_cast<double>(state.iterations());
    AllocationCount::g_excluded[0] = std::thread::id();
    DisconnectArgs args;
    args.m_gracefulDisconnectTimeoutMs = 0;
    client->Disconnect(args);
}
// Each round trip is measured after a warm-up of its own: the first connection a process makes runs its
// round trips at about twice their later time, which would fall on whichever size runs first.
BENCHMARK(BM_RoundTripThroughKitPeer)->Arg(64)->Arg(1024)->Arg(16384)->MinWarmUpTime(0.5)->UseRealTime();

void BM_RoundTripRawTcpEcho(benchmark::State& state) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener, 1);
    socklen_t length = sizeof(address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::thread echo([listener] {
        AllocationCount::t_serverThread = true;
        int connection = accept(listener, nullptr, nullptr);
        unsigned char buffer[65536];
        for (;;) {
            ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            send(connection, buffer, static_cast<size_t>(n), MSG_NOSIGNAL);
        }
        close(connection);
    });
    int client = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // The same bytes the kit sends: a frame holding the user message.
    std::vector<unsigned char> message = GamePayload(static_cast<size_t>(state.range(0)));
    message.insert(message.begin(), 2);
    KitServerPeer::Bytes frame = KitServerPeer::Frame(message, false);
    std::vector<unsigned char> back(frame.size());
    std::vector<int64_t> roundTripsNs;
    roundTripsNs.reserve(1 << 20);
    AllocationCount::g_count = 0;
    AllocationCount::g_on = true;
    for (auto _ : state) {
        auto sentAt = std::chrono::steady_clock::now();
        if (send(client, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) {
            state.SkipWithError("the echo socket refused the frame");
            break;
        }
        size_t got = 0;
        while (got < back.size()) {
            ssize_t n = recv(client, back.data() + got, back.size() - got, 0);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        if (got < back.size()) {
            state.SkipWithError("the echo did not come back");
            break;
        }
        roundTripsNs.push_back(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - sentAt)
                .count());
    }
    AllocationCount::g_on = false;
    ReportRoundTrips(state, roundTripsNs);
    state.counters[AllocationCount::CounterName] =
        static_cast<double>(AllocationCount::g_count.load()) / static_cast<double>(state.iterations());
    close(client);
    echo.join();
    close(listener);
}
BENCHMARK(BM_RoundTripRawTcpEcho)->Arg(64)->Arg(1024)->Arg(16384)->MinWarmUpTime(0.5)->UseRealTime();

} // namespace KitClientBenches
