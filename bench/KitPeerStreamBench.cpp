// A 4 MB stream of 1 KB reliable messages between two kit clients in one P2P group, over their direct UDP
// path on 127.0.0.1 (reliable UDP), against ENet 1.3 moving the same messages between two hosts on
// 127.0.0.1. Both sides are set up once per run: the kit pair through the kit server peer up to the direct
// path, then one stream from a fresh reliable-UDP host whose time is reported apart (first_stream_ms); the
// timed iterations then stream over the warmed connection, as ENet's do. A second kit run warms the
// connection until the sender's window holds all the timed streams, which gives the streaming rate alone.
// Every message is checked for its place in the stream and its bytes.
#include <benchmark/benchmark.h>

#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/NetClientImpl.h"
#include "client/ReliableUdpHost.h"
#include "client/RemotePeer_C.h"
#include "netkit/NetClient.h"
#include "netkit/NetClientEvent.h"
#include "netkit/SendContext.h"
#include "devworld/KitServerPeer.h"
#include "transport/GlobalTimerThread.h"

using TestSupport::KitServerPeer;

namespace KitPeerStreamBenches {
using namespace Netkit;

constexpr int MessageLength = 1024;
constexpr int StreamMessages = 4096; // 4 MB
constexpr int StreamTimeoutSeconds = 120;
constexpr int StallSliceSeconds = 3;

using Clock = std::chrono::steady_clock;

// Message i carries i in its first four bytes and a pattern of i after it.
void FillMessage(std::vector<unsigned char>& message, uint32_t index) {
    std::memcpy(message.data(), &index, sizeof(index));
    for (size_t i = sizeof(index); i < message.size(); ++i)
        message[i] = static_cast<unsigned char>(index * 31u + i);
}

bool IsMessage(const unsigned char* data, int length, uint32_t index) {
    if (length != MessageLength)
        return false;
    uint32_t carried = 0;
    std::memcpy(&carried, data, sizeof(carried));
    if (carried != index)
        return false;
    for (int i = sizeof(index); i < length; ++i)
        if (data[i] != static_cast<unsigned char>(index * 31u + static_cast<uint32_t>(i)))
            return false;
    return true;
}

// UDP datagrams the kernel dropped for want of receive-buffer room, machine-wide (RcvbufErrors).
int64_t UdpReceiveBufferDrops() {
    std::ifstream snmp("/proc/net/snmp");
    std::string header;
    std::string values;
    std::string line;
    while (std::getline(snmp, line)) {
        if (line.rfind("Udp: ", 0) != 0)
            continue;
        if (header.empty()) {
            header = line;
        } else {
            values = line;
            break;
        }
    }
    std::istringstream names(header);
    std::istringstream numbers(values);
    std::string name;
    std::string number;
    while (names >> name && numbers >> number)
        if (name == "RcvbufErrors")
            return std::stoll(number);
    return -1;
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// --- The kit pair.

class StreamSink : public INetClientEvent {
public:
    void OnConnectComplete(ErrorInfo* info, const ByteArray&) override {
        connected = info != nullptr && info->m_errorType == ErrorCode_Ok;
    }
    void OnP2PMemberJoined(HostID, HostID, int, const ByteArray&) override { ++joined; }
    void OnP2PMemberLeft(HostID, HostID, int) override { ++left; }
    // The last error and the disconnect, for a stream that stopped.
    void OnError(ErrorInfo* info) override { Note(info, lastError); }
    void OnServerDisconnected(ErrorInfo* info) override { Note(info, disconnect); }
    static void Note(ErrorInfo* info, std::string& text) {
        if (info == nullptr)
            return;
        char line[160];
        std::snprintf(line, sizeof(line), "type %d detail %d %ls", static_cast<int>(info->m_errorType),
                      static_cast<int>(info->m_detailType), info->m_comment.GetString());
        text = line;
    }
    void OnChangeP2PRelayState(HostID, ErrorCode reason) override { direct = reason == ErrorCode_Ok; }
    void OnReceiveMessage(HostID, SendContext&, const unsigned char* data, int length) override {
        if (!IsMessage(data, length, static_cast<uint32_t>(received)))
            damaged = true;
        ++received;
    }
    bool connected = false;
    int joined = 0;
    bool direct = false;
    bool damaged = false;
    int64_t received = 0;
    int left = 0;
    std::string lastError;
    std::string disconnect;
};

struct ClientDeleter {
    void operator()(CNetClient* client) const { delete client; }
};
using ClientHolder = std::unique_ptr<CNetClient, ClientDeleter>;

// Pumps both clients until the condition holds; false at the deadline.
template <typename Condition>
bool PumpPair(CNetClient* a, CNetClient* b, Condition condition, int timeoutSeconds) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        a->FrameMove();
        b->FrameMove();
        if (condition())
            return true;
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// The reliable-UDP figures of a's host for its peer, with the time-out passes it found spurious.
bool HostStats(CNetClient* a, HostID peerId, ReliableUdpHostStats& stats, bool& relayed,
               int32_t* spuriousTimeouts = nullptr) {
    CNetClientImpl* impl = static_cast<CNetClientImpl*>(a);
    CriticalSectionLock lock(impl->GetCriticalSection());
    RefCount<CRemotePeer_C> peer = impl->FindRemotePeer(peerId);
    if (!peer || peer->m_ToPeerReliableUdp.m_host == nullptr)
        return false;
    peer->m_ToPeerReliableUdp.m_host->GetStats(stats);
    if (spuriousTimeouts != nullptr)
        *spuriousTimeouts = peer->m_ToPeerReliableUdp.m_host->GetSpuriousTimeoutCount();
    relayed = peer->m_relayed;
    return true;
}

// Where a stream that stopped stands: what each side's reliable-UDP host holds.
const char* StallReport(CNetClient* a, CNetClient* b, const StreamSink& sinkA, const StreamSink& sinkB,
                        HostID toB) {
    static char text[1024];
    ReliableUdpHostStats sender;
    ReliableUdpHostStats receiver;
    bool relayedA = false;
    bool relayedB = false;
    const bool senderKnown = HostStats(a, toB, sender, relayedA);
    const bool receiverKnown = HostStats(b, a->GetLocalHostID(), receiver, relayedB);
    bool receiverFailed = false;
    {
        CNetClientImpl* impl = static_cast<CNetClientImpl*>(b);
        CriticalSectionLock lock(impl->GetCriticalSection());
        RefCount<CRemotePeer_C> peer = impl->FindRemotePeer(a->GetLocalHostID());
        receiverFailed = peer && peer->m_ToPeerReliableUdp.m_failed;
    }
    ServerConnectionInfo info;
    std::snprintf(
        text, sizeof(text),
        "the stream did not arrive: %lld of %d messages; sender (connection %d, peer %d) window %d "
        "of %d, send stream %d, first sends %d, resends %d, last ack %u, next frame %u, relayed %d; "
        "receiver (connection %d, peer %d) expects %u, holds %d frames, stream %d, %d data frames, "
        "%d acks sent, relayed %d, extraction failed %d; members left %d/%d; errors [%s] [%s]; "
        "disconnects [%s] [%s]",
        static_cast<long long>(sinkB.received), StreamMessages,
        static_cast<int>(a->GetServerConnectionState(info)), senderKnown ? 1 : 0, sender.m_senderWindowCount,
        sender.m_senderWindowMaxLength, sender.m_sendStreamCount, sender.m_totalFirstSendCount,
        sender.m_totalResendCount, sender.m_lastReceivedAckNumber, sender.m_nextFrameNumberToSend,
        relayedA ? 1 : 0, static_cast<int>(b->GetServerConnectionState(info)), receiverKnown ? 1 : 0,
        receiver.m_expectedFrameNumberToReceive, receiver.m_receivedFrameCount,
        receiver.m_receivedStreamCount, receiver.m_totalReceiveDataCount, receiver.m_totalAckFrameCount,
        relayedB ? 1 : 0, receiverFailed ? 1 : 0, sinkA.left, sinkB.left, sinkA.lastError.c_str(),
        sinkB.lastError.c_str(), sinkA.disconnect.c_str(), sinkB.disconnect.c_str());
    return text;
}

// Sends one stream from a to b and pumps until b has it all; the error text, or null.
const char* StreamOnce(CNetClient* a, CNetClient* b, const StreamSink& sinkA, StreamSink& sinkB, HostID toB) {
    std::vector<unsigned char> message(MessageLength);
    sinkB.received = 0;
    for (uint32_t i = 0; i < StreamMessages; ++i) {
        FillMessage(message, i);
        if (!a->SendUserMessage(&toB, 1, SendContext::Reliable, message.data(), MessageLength))
            return "the kit refused a message";
    }
    // Pumped in slices: a stream that makes no progress for a whole slice is reported as it stands, while
    // both clients are still connected.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(StreamTimeoutSeconds);
    int64_t progress = -1;
    while (!PumpPair(
        a, b, [&] { return sinkB.received >= StreamMessages || sinkB.damaged; }, StallSliceSeconds)) {
        if (sinkB.received != progress && Clock::now() < deadline) {
            progress = sinkB.received;
            continue;
        }
        return StallReport(a, b, sinkA, sinkB, toB);
    }
    if (sinkB.damaged || sinkB.received != StreamMessages)
        return "the stream arrived damaged";
    return nullptr;
}

// Streams before the timed ones: one (its time reported as first_stream_ms), or as many as it takes for
// the sender's window to hold every timed stream at once. The window grows only with acks, so from one
// warm-up stream the timed streams also measure the window's growth.
enum class WarmUp { OneStream, WholeWindow };

void KitDirectPathStream(benchmark::State& state, WarmUp warmUp) {
    KitServerPeer::Config config;
    config.protocolVersion = Guid{0xB0B0, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    config.udp = true;
    config.p2pGroupSize = 2;
    // The peers ask for the direct path as soon as they are joined.
    config.settings.m_directP2PStartCondition = 1;
    KitServerPeer server(config);

    StreamSink sinkA;
    StreamSink sinkB;
    ClientHolder a(CNetClient::Create());
    ClientHolder b(CNetClient::Create());
    a->SetEventSink(&sinkA);
    b->SetEventSink(&sinkB);
    CNetConnectionParam param;
    param.m_serverAddress = L"127.0.0.1";
    param.m_serverPort = server.Port();
    param.m_protocolVersion = config.protocolVersion;
    a->Connect(param);
    server.WaitForClients(1);
    b->Connect(param);
    const char* error = nullptr;
    if (!PumpPair(
            a.get(), b.get(), [&] { return sinkA.joined >= 2 && sinkB.joined >= 2; }, 20))
        error = "the clients did not join their group";
    // The direct-path request is due 1 to 3 s after the join: the kit clock is moved past it.
    CGlobalTimerThread::SetTestClockOffsetMs(3000);
    if (error == nullptr && !PumpPair(
                                a.get(), b.get(), [&] { return sinkA.direct && sinkB.direct; }, 30))
        error = "the direct path did not come up";
    const HostID hostB = server.Snapshot(1).hostId;

    const Clock::time_point firstStart = Clock::now();
    if (error == nullptr)
        error = StreamOnce(a.get(), b.get(), sinkA, sinkB, hostB);
    const double firstStreamMs = std::chrono::duration<double, std::milli>(Clock::now() - firstStart).count();

    ReliableUdpHostStats before;
    bool relayed = false;
    if (error == nullptr && !HostStats(a.get(), hostB, before, relayed))
        error = "the sender has no reliable-UDP host for its peer";
    int warmStreams = 1;
    const int64_t timedFrames = state.max_iterations * int64_t{StreamMessages} * (MessageLength + 3) /
                                ReliableUdpHost::FrameDataLength();
    while (warmUp == WarmUp::WholeWindow && error == nullptr &&
           before.m_senderWindowMaxLength < timedFrames && warmStreams < 40) {
        error = StreamOnce(a.get(), b.get(), sinkA, sinkB, hostB);
        ++warmStreams;
        if (error == nullptr && !HostStats(a.get(), hostB, before, relayed))
            error = "the sender has no reliable-UDP host for its peer";
    }
    state.counters["warm_streams"] = warmStreams;
    state.counters["first_resends"] = before.m_totalResendCount;
    state.counters["first_window"] = before.m_senderWindowMaxLength;
    const int64_t dropsBefore = UdpReceiveBufferDrops();
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        if (error != nullptr)
            break;
        error = StreamOnce(a.get(), b.get(), sinkA, sinkB, hostB);
    }
    state.counters["process_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    ReliableUdpHostStats after;
    int32_t spuriousTimeouts = 0;
    if (error == nullptr && (!HostStats(a.get(), hostB, after, relayed, &spuriousTimeouts) || relayed))
        error = "the peers left their direct path";
    if (error != nullptr) {
        state.SkipWithError(error);
    } else {
        state.SetBytesProcessed(state.iterations() * int64_t{StreamMessages} * MessageLength);
        const double frames = static_cast<double>(after.m_totalFirstSendCount - before.m_totalFirstSendCount);
        state.counters["resent_frames_pct"] =
            frames > 0
                ? 100.0 * static_cast<double>(after.m_totalResendCount - before.m_totalResendCount) / frames
                : 0.0;
        state.counters["udp_drops"] = static_cast<double>(UdpReceiveBufferDrops() - dropsBefore);
        state.counters["window"] = static_cast<double>(after.m_senderWindowMaxLength);
        state.counters["timeouts_undone"] = static_cast<double>(spuriousTimeouts);
        state.counters["first_stream_ms"] = firstStreamMs;
    }
    a->Disconnect();
    b->Disconnect();
    a.reset();
    b.reset();
    CGlobalTimerThread::SetTestClockOffsetMs(0);
}
void BM_KitDirectPathStream(benchmark::State& state) {
    KitDirectPathStream(state, WarmUp::OneStream);
}
BENCHMARK(BM_KitDirectPathStream)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KitDirectPathStreamWarmWindow(benchmark::State& state) {
    KitDirectPathStream(state, WarmUp::WholeWindow);
}
BENCHMARK(BM_KitDirectPathStreamWarmWindow)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- ENet: a server host and a client host, serviced by one thread as the kit's networker serves both
// kit clients.

struct EnetPair {
    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* toServer = nullptr;
    ~EnetPair() {
        if (client != nullptr)
            enet_host_destroy(client);
        if (server != nullptr)
            enet_host_destroy(server);
    }
};

// One pass over both hosts; received messages are checked and counted.
void ServiceEnet(EnetPair& pair, int64_t& received, bool& damaged, bool& connected) {
    ENetEvent event;
    for (ENetHost* host : {pair.client, pair.server}) {
        while (enet_host_service(host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT && host == pair.client)
                connected = true;
            if (event.type != ENET_EVENT_TYPE_RECEIVE)
                continue;
            if (!IsMessage(event.packet->data, static_cast<int>(event.packet->dataLength),
                           static_cast<uint32_t>(received)))
                damaged = true;
            ++received;
            enet_packet_destroy(event.packet);
        }
    }
}

void BM_EnetStream(benchmark::State& state) {
    if (enet_initialize() != 0) {
        state.SkipWithError("ENet did not initialise");
        return;
    }
    {
        EnetPair pair;
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = 0;
        pair.server = enet_host_create(&address, 1, 1, 0, 0);
        ENetAddress bound{};
        if (pair.server != nullptr && enet_socket_get_address(pair.server->socket, &bound) == 0) {
            enet_address_set_host(&address, "127.0.0.1");
            address.port = bound.port;
            pair.client = enet_host_create(nullptr, 1, 1, 0, 0);
        }
        if (pair.client != nullptr)
            pair.toServer = enet_host_connect(pair.client, &address, 1, 0);
        int64_t received = 0;
        bool damaged = false;
        bool connected = false;
        const char* error = pair.toServer == nullptr ? "ENet hosts could not be made" : nullptr;
        const Clock::time_point connectDeadline = Clock::now() + std::chrono::seconds(10);
        while (error == nullptr && !connected) {
            ServiceEnet(pair, received, damaged, connected);
            if (Clock::now() > connectDeadline)
                error = "ENet did not connect";
        }
        std::vector<unsigned char> message(MessageLength);
        auto stream = [&]() -> const char* {
            received = 0;
            for (uint32_t i = 0; i < StreamMessages; ++i) {
                FillMessage(message, i);
                ENetPacket* packet =
                    enet_packet_create(message.data(), MessageLength, ENET_PACKET_FLAG_RELIABLE);
                if (packet == nullptr || enet_peer_send(pair.toServer, 0, packet) != 0)
                    return "ENet refused a message";
            }
            const Clock::time_point deadline = Clock::now() + std::chrono::seconds(StreamTimeoutSeconds);
            while (received < StreamMessages && !damaged) {
                ServiceEnet(pair, received, damaged, connected);
                if (Clock::now() > deadline)
                    return "the ENet stream did not arrive";
            }
            return damaged ? "the ENet stream arrived damaged" : nullptr;
        };
        const Clock::time_point firstStart = Clock::now();
        if (error == nullptr)
            error = stream();
        const double firstStreamMs =
            std::chrono::duration<double, std::milli>(Clock::now() - firstStart).count();
        const int64_t dropsBefore = UdpReceiveBufferDrops();
        for (auto _ : state) {
            if (error != nullptr)
                break;
            error = stream();
        }
        if (error != nullptr) {
            state.SkipWithError(error);
        } else {
            state.SetBytesProcessed(state.iterations() * int64_t{StreamMessages} * MessageLength);
            state.counters["udp_drops"] = static_cast<double>(UdpReceiveBufferDrops() - dropsBefore);
            state.counters["first_stream_ms"] = firstStreamMs;
        }
    }
    enet_deinitialize();
}
BENCHMARK(BM_EnetStream)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace KitPeerStreamBenches
