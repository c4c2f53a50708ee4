// The stage battle report per call: GameNetClient::SendRequest290 gathering the report from a deck of five
// heroes and sending it in send mode 2 (compressed, fast cipher) to a game-server peer on 127.0.0.1, against
// a memcpy of 4,282 bytes plus zlib's compress of the same record. Heap allocations per call on the calling
// thread are a counter (the report is built on the stack and should add none).
#include "bench/AllocationCounts.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/protocol/battle/GPPacket290.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "devworld/GameServerPeer.h"
#include "tests/support/ResetProcessState.h"

namespace BattleReportSendBenches {

constexpr int kReportBenchLength = 4282;
constexpr int kReportBenchDrainEvery = 64;

// Arg 1: connected to the peer; 0: the network switched off, so the send path refuses at once and only the
// gathering, the record and the retained copy are measured.
void BM_SendRequest290(benchmark::State& state) {
    const bool connected = state.range(0) != 0;
    TestSupport::GameServerPeer::Config config;
    config.record = false;
    TestSupport::GameServerPeer peer(config);
    GameNetClient& game = GameNetClient::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.SetNetworkEnabled(true);
    clients.SetGameSendMode(2);
    clients.CreateUser();
    GCLocalUser* user = clients.GetUser();
    std::array<GCHero, 5> heroes;
    GCDeck* deck = user->GetCurrentDeck();
    deck->SetFormation(1);
    for (int i = 0; i < 5; ++i) {
        heroes[i].SetUID(100 + i);
        heroes[i].SetBaseAttack(1000 + i);
        heroes[i].SetBaseMaxHP(5000 + i);
        heroes[i].SetHP(4000 + i);
        deck->AddHero(i + 1, &heroes[i]);
    }
    if (!peer.Connect(game)) {
        state.SkipWithError("no connection");
        return;
    }
    clients.SetNetworkEnabled(connected);
    GCGame* stage = clients.GetStageState();
    uint64_t allocations = 0;
    int64_t sent = 0;
    for (auto _ : state) {
        const uint64_t before = BenchAllocations::ThisThread();
        benchmark::DoNotOptimize(game.SendRequest290(stage, 3, 120, -1));
        allocations += BenchAllocations::ThisThread() - before;
        if (++sent % kReportBenchDrainEvery == 0) {
            state.PauseTiming();
            game.FrameMove();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * kReportBenchLength);
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    game.Disconnect(true);
    TestSupport::ResetProcessState();
}
BENCHMARK(BM_SendRequest290)->ArgName("connected")->Arg(1)->Arg(0)->Iterations(5000);

// The floor: copying the record and compressing it once, as the send path must at least do.
void BM_Memcpy4282AndCompress(benchmark::State& state) {
    GPPacket290 record;
    std::vector<uint8_t> source(record.GetBytes(), record.GetBytes() + kReportBenchLength);
    for (size_t i = 163; i < 163 + 1200; ++i) {
        source[i] = static_cast<uint8_t>(i * 7);
    }
    std::vector<uint8_t> copy(kReportBenchLength);
    std::vector<uint8_t> packed(compressBound(kReportBenchLength));
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = BenchAllocations::ThisThread();
        std::memcpy(copy.data(), source.data(), kReportBenchLength);
        uLongf packedLength = static_cast<uLongf>(packed.size());
        benchmark::DoNotOptimize(compress(packed.data(), &packedLength, copy.data(), kReportBenchLength));
        allocations += BenchAllocations::ThisThread() - before;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * kReportBenchLength);
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Memcpy4282AndCompress);

} // namespace BattleReportSendBenches
