// Per message on the game side of a connection to a game-server peer on 127.0.0.1: GameNetClient::SendPacket
// of the keep-alive and of a 4,282-byte record in send modes 0, 2 and 3, against the kit's SendUserMessage
// of the same bytes on a second connection; and GCNetworkEventSink::OnReceiveMessage through the packet
// queue for 64 B and 8 KB, against a memcpy of the same bytes. Heap allocations per message are counters
// (the game side should add none to the kit's).
#include "bench/AllocationCounts.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketBase.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/GameNetClient.h"
#include "netkit/HostID.h"
#include "netkit/KitString.h"
#include "netkit/NetClient.h"
#include "netkit/NetConnectionParam.h"
#include "netkit/SendContext.h"
#include "devworld/GameServerPeer.h"

// Allocations are counted per thread: the kit's networker and the peer allocate on threads of their own.

namespace SessionSendBenches {

constexpr int kSessionBigRecord = 4282;
// Messages between drains of the kit's send queue to the peer.
constexpr int kSessionDrainEvery = 256;

std::vector<uint8_t> SessionRecord(uint16_t id, int length) {
    std::vector<uint8_t> bytes(static_cast<size_t>(length), 0x37);
    bytes[0] = static_cast<uint8_t>(length);
    bytes[1] = static_cast<uint8_t>(length >> 8);
    bytes[2] = static_cast<uint8_t>(id);
    bytes[3] = static_cast<uint8_t>(id >> 8);
    return bytes;
}

// Args: send mode, record length (6: the keep-alive 10; otherwise a record of id 3173, neither pending
// nor retained).
void BM_GameSendPacket(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const int length = static_cast<int>(state.range(1));
    TestSupport::GameServerPeer::Config config;
    config.record = false;
    TestSupport::GameServerPeer peer(config);
    GameNetClient& game = GameNetClient::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.SetNetworkEnabled(true);
    clients.SetGameSendMode(static_cast<uint32_t>(mode));
    if (!peer.Connect(game)) {
        state.SkipWithError("no connection");
        return;
    }
    std::vector<uint8_t> packet = SessionRecord(length == 6 ? 10 : 3173, length);
    uint64_t allocations = 0;
    int64_t sent = 0;
    for (auto _ : state) {
        const uint64_t before = BenchAllocations::ThisThread();
        game.SendPacket(reinterpret_cast<GPPacketBase*>(packet.data()), length);
        allocations += BenchAllocations::ThisThread() - before;
        if (++sent % kSessionDrainEvery == 0) {
            state.PauseTiming();
            game.FrameMove();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * length);
    state.counters["allocs_per_msg"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    game.Disconnect(true);
    GameNetClient::ResetInstance();
}
BENCHMARK(BM_GameSendPacket)
    ->ArgNames({"mode", "bytes"})
    ->ArgsProduct({{0, 2, 3}, {6, kSessionBigRecord}})
    ->Iterations(20000);

// The baseline: a kit client of its own, SendUserMessage of the same bytes with the context the mode picks.
void BM_KitSendUserMessage(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const int length = static_cast<int>(state.range(1));
    TestSupport::GameServerPeer::Config config;
    config.record = false;
    TestSupport::GameServerPeer peer(config);
    Netkit::CNetClient* client = Netkit::CNetClient::Create();
    GCNetworkEventSink sink;
    client->SetEventSink(&sink);
    Netkit::CNetConnectionParam param;
    param.m_protocolVersion = NetClientWrapper::kProtocolVersion;
    param.m_serverAddress = Netkit::StringW(L"127.0.0.1");
    param.m_serverPort = peer.Port();
    if (!client->Connect(param) || !TestSupport::GameServerPeer::WaitUntil([&] {
            client->FrameMove(nullptr);
            return sink.IsConnected();
        })) {
        state.SkipWithError("no connection");
        delete client;
        return;
    }
    Netkit::SendContext context = Netkit::SendContext::Reliable;
    if (length != 6 && mode == 2) {
        context = Netkit::SendContext::FastCipherReliable;
    } else if (length != 6 && mode == 3) {
        context = Netkit::SendContext::StrongCipherReliable;
    }
    const std::vector<uint8_t> packet = SessionRecord(length == 6 ? 10 : 3173, length);
    const Netkit::HostID server = Netkit::HostID_Server;
    uint64_t allocations = 0;
    int64_t sent = 0;
    for (auto _ : state) {
        const uint64_t before = BenchAllocations::ThisThread();
        client->SendUserMessage(&server, 1, context, packet.data(), length);
        allocations += BenchAllocations::ThisThread() - before;
        if (++sent % kSessionDrainEvery == 0) {
            state.PauseTiming();
            client->FrameMove(nullptr);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * length);
    state.counters["allocs_per_msg"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    delete client;
}
BENCHMARK(BM_KitSendUserMessage)
    ->ArgNames({"mode", "bytes"})
    ->ArgsProduct({{0, 2, 3}, {6, kSessionBigRecord}})
    ->Iterations(20000);

void BM_SinkReceiveToQueue(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    GCPacketParser& parser = GCPacketParser::GetInstance();
    parser.AllocateBuffers(4);
    GCNetworkEventSink sink;
    sink.SetClientKind(GCNetworkEventSink::kGameServerClient);
    GCClientManager::GetInstance().SetGameSendMode(2);
    std::vector<uint8_t> payload = SessionRecord(3173, length);
    Netkit::SendContext context = Netkit::SendContext::Reliable;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = BenchAllocations::ThisThread();
        sink.OnReceiveMessage(Netkit::HostID_Server, context, payload.data(), length);
        GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true);
        parser.GetFreePool()->Push(buffer);
        allocations += BenchAllocations::ThisThread() - before;
        benchmark::DoNotOptimize(buffer);
    }
    state.SetBytesProcessed(state.iterations() * length);
    state.counters["allocs_per_msg"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SinkReceiveToQueue)->Arg(64)->Arg(8192);

void BM_ReceiveMemcpyBaseline(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    std::vector<uint8_t> payload = SessionRecord(3173, length);
    std::vector<uint8_t> buffer(8192);
    for (auto _ : state) {
        std::memcpy(buffer.data(), payload.data(), static_cast<size_t>(length));
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * length);
}
BENCHMARK(BM_ReceiveMemcpyBaseline)->Arg(64)->Arg(8192);

} // namespace SessionSendBenches
