// One battle frame of the battle sync while a turn runs (phase 12): the ally step over five heroes, the unit
// step over twenty units, the flight step over 100 projectiles and the mode selection with its machine,
// against the same square-root steps over a plain std::vector in the same run. Heap allocations per frame
// are a counter (none expected).
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/AllocationCounts.h"

#include <benchmark/benchmark.h>

#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"

namespace BattleSyncBenches {

// Builds a battle in the shared managers and pools, then times the four update calls that make up
// one frame of it. SetUpSyncBenchBattle puts heroes, units and projectiles on long straight paths,
// so that the amount of work stays the same from frame to frame. The frame benchmark drives them
// with a clock of its own instead of real time. BM_PlainVectorSteps moves the same number of
// objects by plain arithmetic as the figure to compare with.
constexpr int kSyncBenchAllies = 5;
constexpr int kSyncBenchUnits = 20;
constexpr int kSyncBenchFlights = 100;
constexpr uint32_t kSyncBenchFrameMs = 16;
// Goals so far away that nobody arrives while the benchmark runs.
constexpr float kSyncBenchFar = 1.0e7f;

// Works on process-wide singletons and returns nothing; the benchmark reaches the battle again
// through GCClientManager. The sync is started only after the deck and both pools have been
// filled.
void SetUpSyncBenchBattle() {
    Game::GameManager::GetInstance().InitNetworkObjects();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    user->SetCurrentDeckIndex(0);
    user->SetPlayMode(2);
    clients.SetStageId(1101);
    GCDeck* deck = user->GetCurrentDeck();
    deck->Reset();
    for (int i = 0; i < kSyncBenchAllies; ++i) {
        // The hero is reset before its values are set, then handed to the pool and to the deck by
        // the same pointer. Deck positions count from 1, hence i + 1.
        GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
        hero->Reset();
        hero->SetType(1);
        hero->SetUID(100 + static_cast<uint64_t>(i));
        hero->SetMoveSpeed(2.0f);
        hero->SetPosition(0.0f, 0.0f, static_cast<float>(i));
        hero->SetMoveState(kSyncBenchFar, 0.0f, static_cast<float>(i));
        GCHeroPool::GetInstance().Add(hero, true);
        deck->AddHero(i + 1, hero);
    }
    for (int i = 0; i < kSyncBenchUnits; ++i) {
        GCUnitObject* unit = GCUnitObjectPool::GetInstance().Acquire(true);
        // When the pool has no unit left, the loop stops and the benchmark runs with fewer units;
        // the projectile loop below does the same.
        if (unit == nullptr) {
            break;
        }
        unit->Reset();
        unit->SetType(2);
        // Unit UIDs run from 1000 to 1019 and hero UIDs from 100 to 104, so they do not overlap.
        unit->SetUID(1000 + static_cast<uint64_t>(i));
        unit->SetMoveSpeed(2.0f);
        unit->SetPosition(10.0f, 0.0f, static_cast<float>(i));
        // Half walk, half return home: both paths step.
        if (i % 2 == 0) {
            unit->SetMoveState(-kSyncBenchFar, 0.0f, static_cast<float>(i));
        } else {
            unit->SetReturnState(-kSyncBenchFar, 0.0f, static_cast<float>(i));
        }
        GCUnitObjectPool::GetInstance().Add(unit, true);
    }
    for (int i = 0; i < kSyncBenchFlights; ++i) {
        GCProjectile* flight = GCProjectilePool::GetInstance().Acquire(true);
        if (flight == nullptr) {
            break;
        }
        // The first seven values equal a flight in BM_PlainVectorSteps: start (0, 1, 0), goal
        // (1.0e7, 1, 0) and speed 3.
        const float path[GCProjectile::kFlightValueCount] = {0.0f, 1.0f, 0.0f, kSyncBenchFar,
                                                             1.0f, 0.0f, 3.0f, 0.0f};
        // The pairs 1, 100 and 2, 1000 are the type and UID of the first hero and the first unit
        // set up above.
        flight->Set(1, 1, 100, 2, 1000, path, 0, 0, 0, 0, 0, nullptr, nullptr);
        flight->SetID(i + 1);
        GCProjectilePool::GetInstance().Add(flight, true);
    }
    clients.StartBattleSync();
    clients.GetStageState()->SetGameType(12);
}

void BM_BattleSyncFrameInATurn(benchmark::State& state) {
    SetUpSyncBenchBattle();
    GCClientManager& clients = GCClientManager::GetInstance();
    uint32_t clock = 1000;
    uint64_t allocations = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        // The clock moves on before the updates, so the first frame runs at 1016, and all four
        // calls of a frame see the same time.
        clock += kSyncBenchFrameMs;
        // The difference of the two readings covers just the four update calls on this thread.
        const uint64_t before = BenchAllocations::ThisThread();
        clients.UpdateAllyMovement(clock);
        clients.UpdateUnitMovement(clock);
        clients.UpdateProjectileFlights(clock);
        benchmark::DoNotOptimize(clients.UpdateBattleSync(clock));
        allocations += BenchAllocations::ThisThread() - before;
        ++frames;
    }
    // The test avoids a division by zero if no frame ran.
    state.counters["allocs_per_frame"] = frames != 0 ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_BattleSyncFrameInATurn);

// The same steps over a plain vector: a ground-plane step with the 1.5 weight of z for 25 walkers and a
// three-axis one for 100 flights.
struct SyncBenchMover {
    float x, y, z;
    float goalX, goalY, goalZ;
    float speed;
};

// Only the stepping is timed; the movers are set up once and keep their progress between
// iterations. Their goals differ from their starts in x alone.
void BM_PlainVectorSteps(benchmark::State& state) {
    std::vector<SyncBenchMover> walkers(kSyncBenchAllies + kSyncBenchUnits);
    std::vector<SyncBenchMover> flights(kSyncBenchFlights);
    for (size_t i = 0; i < walkers.size(); ++i) {
        walkers[i] = {0.0f, 0.0f, static_cast<float>(i), kSyncBenchFar, 0.0f, static_cast<float>(i), 2.0f};
    }
    for (SyncBenchMover& f : flights) {
        f = {0.0f, 1.0f, 0.0f, kSyncBenchFar, 1.0f, 0.0f, 3.0f};
    }
    for (auto _ : state) {
        // 16 ms become 0.016 s, so a walker of speed 2 covers 0.032 per frame and a flight of
        // speed 3 covers 0.048.
        const float step = kSyncBenchFrameMs * 0.001f;
        for (SyncBenchMover& m : walkers) {
            const float dx = m.goalX - m.x;
            const float dz = m.goalZ - m.z;
            // 2.25 is 1.5 squared, the weight of z in the distance. With dx = 4 and dz = 2, d is
            // the root of 16 + 9, which is 5.
            const float d = std::sqrt(dx * dx + 2.25f * dz * dz);
            const float s = step * m.speed;
            // The first test keeps the division by d from dividing by zero at the goal. The second
            // leaves a mover where it is once a full step would reach or pass the goal.
            if (d > 0.0f && s < d) {
                m.x += s * dx / d;
                // The z step is divided by the weight as well: for dx = 4, dz = 2 and s = 1, x
                // grows by 0.8 and z by 0.4 / 1.5, about 0.27.
                m.z += dz / d * (s / 1.5f);
            }
        }
        for (SyncBenchMover& m : flights) {
            const float dx = m.goalX - m.x;
            const float dz = m.goalZ - m.z;
            const float d = std::sqrt(dx * dx + 2.25f * dz * dz);
            const float s = step * m.speed;
            if (d > 0.0f && s < d) {
                m.x += s * dx / d;
                // y moves in proportion although its difference is not part of d. The z step here
                // is not divided by 1.5, unlike the walkers'.
                m.y += s * (m.goalY - m.y) / d;
                m.z += s * dz / d;
            }
        }
        // Handing out both data pointers keeps the compiler from dropping the steps as unused
        // results.
        benchmark::DoNotOptimize(walkers.data());
        benchmark::DoNotOptimize(flights.data());
    }
}
BENCHMARK(BM_PlainVectorSteps);

} // namespace BattleSyncBenches
