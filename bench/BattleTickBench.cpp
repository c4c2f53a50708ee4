// One battle tick of a whole 5-against-5 stage battle from a fixed seed: the frames of the game manager's
// network tick from one turn notice (400) to the next, with the real battle sync, computation and turn
// handlers (packets and view refreshes per tick as counters), against pushing and draining the same number
// of packets into handlers that do nothing.
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/battle/GPPacket500.h"
#include "Game/ui/triggers/ViewRefreshCount.h"
#include "engine/core/NullPointerHooks.h"
#include "tests/Game/handlers/StageBattleRun.h"
#include "tests/support/ResetProcessState.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace BattleTickBenches {

using StageBattleRun::RunSeen;
using StageBattleRun::RunTrace;
using StageBattleRun::StageBattle;

// Five heroes against three enemies of 700 HP who hit back: a few dozen turns before a side falls.
StageBattle::Options TickBattleOptions() {
    StageBattle::Options options;
    options.enemyAttack = 30;
    options.enemyHP = 700;
    return options;
}

bool StartTickBattle(StageBattle& battle) {
    TestSupport::ResetProcessState();
    Engine::SetNullPointerWaitSeconds(0);
    return battle.Start(TickBattleOptions());
}

// Packets dispatched per turn over one whole battle: what the drain below pushes per iteration.
int PacketsPerTurn() {
    static int perTurn = 0;
    if (perTurn == 0) {
        StageBattle battle;
        if (!StartTickBattle(battle)) {
            return 1;
        }
        const size_t packets = battle.RunToEnd().size();
        const size_t turns = RunSeen(400);
        perTurn = turns > 0 ? static_cast<int>((packets + turns / 2) / turns) : 1;
    }
    return perTurn;
}

void BM_StageBattleTick(benchmark::State& state) {
    StageBattle battle;
    if (!StartTickBattle(battle)) {
        state.SkipWithError("the battle did not start");
        return;
    }
    size_t packets = 0;
    uint64_t refreshes = 0;
    for (auto _ : state) {
        if (battle.Ended()) {
            state.PauseTiming();
            if (!StartTickBattle(battle)) {
                state.SkipWithError("the battle did not start again");
                return;
            }
            state.ResumeTiming();
        }
        const size_t turns = RunSeen(400);
        const size_t before = RunTrace().size();
        const uint64_t refreshesBefore = Game::GetUIViewContentRefreshCount();
        for (int frame = 0; frame < 400 && !battle.Ended() && RunSeen(400) == turns; ++frame) {
            battle.Frame();
        }
        packets += RunTrace().size() - before;
        refreshes += Game::GetUIViewContentRefreshCount() - refreshesBefore;
    }
    state.counters["packets_per_tick"] =
        benchmark::Counter(static_cast<double>(packets), benchmark::Counter::kAvgIterations);
    state.counters["refreshes_per_tick"] =
        benchmark::Counter(static_cast<double>(refreshes), benchmark::Counter::kAvgIterations);
    state.counters["ticks_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StageBattleTick);

bool IgnoreTickPacket(const GPPacketView&) {
    return true;
}

void BM_PushAndDrainEmptyHandlers(benchmark::State& state) {
    const int perTurn = PacketsPerTurn();
    TestSupport::ResetProcessState();
    GCPacketParser& parser = GCPacketParser::GetInstance();
    parser.AllocateBuffers(perTurn + 1);
    parser.RegisterHandler(500, &IgnoreTickPacket);
    GPPacket500 hit;
    hit.Set(1, 101, 2, 201, 1, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (auto _ : state) {
        for (int i = 0; i < perTurn; ++i) {
            parser.PushPacket(hit.GetBytes(), hit.GetSize(), GCPacketSource::Local);
        }
        benchmark::DoNotOptimize(parser.DispatchQueued());
    }
    state.counters["packets_per_tick"] = perTurn;
}
BENCHMARK(BM_PushAndDrainEmptyHandlers);

} // namespace BattleTickBenches
