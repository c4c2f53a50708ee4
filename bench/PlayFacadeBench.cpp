// The play facade and the play's frame over a play of 60 objects, against their bare parts:
// - one facade call resolving two references (attacker and target by uid) and dispatching to the current
//   play, against a linear search of the same two uids in a std::vector;
// - BaseGamePlay::Update over the 60 objects of its list, against the same virtual Update calls over a
//   std::vector of the objects.
#include "Game/data/units/GPMoveObject.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/scene/GameObject.h"
#include "tests/support/ResetProcessState.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace PlayFacadeBenches {

// The units carry the uids 1000 to 1059.
constexpr int kObjects = 60;
constexpr uint64_t kFirstUid = 1000;

// A minimal unit: a uid to be found by, and an Update that is a single addition, so the update
// benches measure mostly the walk and the virtual call.
class UidObject : public Game::GameObject {
public:
    void Update(double frameTime, double /*totalTime*/) override { elapsed += frameTime; }
    uint64_t uid = 0;
    double elapsed = 0;
};

// Finds its units by walking its object list, as the battle plays do.
class BenchPlay : public Game::BaseGamePlay {
public:
    // Returns the position in the object list, or 0 for an unknown uid; 0 can mean "none" because
    // it also ends the list. The static_cast demands that the list hold nothing but UidObject,
    // which InstallBenchPlay ensures.
    int FindUnitObject(long long uid) override {
        for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
            const auto* object = static_cast<const UidObject*>(m_objects.Item(index).Get());
            if (object != nullptr && object->uid == static_cast<uint64_t>(uid)) {
                return index;
            }
        }
        return 0;
    }
    // Stores something derived from both positions, which the facade bench reads to keep the
    // call's result observable.
    void OnCharacterNormalAttackBegin(int index, int target) override { last = index + target; }
    int last = 0;
};

// Creates the play with its units and makes it the current one, the state a facade call needs to
// reach it. The raw pointer it returns is used by both callers only until they call
// ResetProcessState.
BenchPlay* InstallBenchPlay(std::vector<Engine::PointerTo<Game::GameObject>>& objects) {
    Engine::PointerTo<BenchPlay> play;
    BenchPlay* object = play.Create();
    for (int i = 0; i < kObjects; ++i) {
        Engine::PointerTo<UidObject> unit;
        unit.Create()->uid = kFirstUid + static_cast<uint64_t>(i);
        objects.push_back(unit);
        // Adding at the tail keeps the list in uid order, so unit i is found after i + 1 steps.
        // The caller's vector holds the same units in the same order.
        object->GetObjects().InsertTail(Engine::PointerTo<Game::GameObject>(unit));
    }
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    // Registered under 7 before ChangePlay selects the same number.
    plays.SetPlay(7, play);
    plays.ChangePlay(7, false, false, true);
    return object;
}

void BM_FacadeCallResolvingTwoUnits(benchmark::State& state) {
    std::vector<Engine::PointerTo<Game::GameObject>> objects;
    BenchPlay* play = InstallBenchPlay(objects);
    GPMoveObject attacker;
    attacker.SetType(2);
    // Uid 1020 is the 21st unit and the target's 1059 the last, so the two walks look at 21 + 60 =
    // 81 entries. The vector search uses the same two uids.
    attacker.SetUID(kFirstUid + 20);
    GPMoveObject target;
    target.SetType(2);
    target.SetUID(kFirstUid + kObjects - 1);
    // The references store the addresses of the local objects, which must therefore outlive the
    // loop.
    const Game::BattleActorRef a{&attacker, nullptr};
    const Game::BattleActorRef t{&target, nullptr};
    for (auto _ : state) {
        Game::PlayOnCharacterNormalAttackBegin(&a, &t);
        benchmark::DoNotOptimize(play->last);
    }
    // The play sits in a process-wide manager, so the state is reset before another benchmark
    // runs.
    TestSupport::ResetProcessState();
}
BENCHMARK(BM_FacadeCallResolvingTwoUnits);

void BM_LinearSearchOfTwoUidsInAVector(benchmark::State& state) {
    std::vector<uint64_t> uids;
    for (int i = 0; i < kObjects; ++i) {
        uids.push_back(kFirstUid + static_cast<uint64_t>(i));
    }
    uint64_t first = kFirstUid + 20;
    uint64_t second = kFirstUid + kObjects - 1;
    for (auto _ : state) {
        // Tells the compiler that the value may have changed, so it cannot work out the search
        // once and reuse the answer. This is why the two uids are not const.
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
        int found = 0;
        for (size_t i = 0; i < uids.size(); ++i) {
            if (uids[i] == first) {
                found += static_cast<int>(i);
                break;
            }
        }
        for (size_t i = 0; i < uids.size(); ++i) {
            if (uids[i] == second) {
                found += static_cast<int>(i);
                break;
            }
        }
        // Each pass ends with 20 + 59 = 79, and using the sum keeps both searches from being
        // removed.
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LinearSearchOfTwoUidsInAVector);

void BM_PlayUpdateOverItsObjects(benchmark::State& state) {
    std::vector<Engine::PointerTo<Game::GameObject>> objects;
    BenchPlay* play = InstallBenchPlay(objects);
    for (auto _ : state) {
        // Advances the play by one frame of 1/35 second; the play itself reaches its objects from
        // there.
        play->Update(1.0 / 35, 1.0 / 35, 0, 0);
    }
    benchmark::DoNotOptimize(play->GetGameTimeInPlay());
    TestSupport::ResetProcessState();
}
BENCHMARK(BM_PlayUpdateOverItsObjects);

void BM_VirtualUpdatesOverAVector(benchmark::State& state) {
    std::vector<Engine::PointerTo<Game::GameObject>> objects;
    for (int i = 0; i < kObjects; ++i) {
        Engine::PointerTo<UidObject> unit;
        unit.Create()->uid = kFirstUid + static_cast<uint64_t>(i);
        objects.push_back(unit);
    }
    double total = 0;
    for (auto _ : state) {
        // Accumulates the time handed to the objects as their total, though UidObject ignores it
        // and adds up the frame time alone.
        total += 1.0 / 35;
        for (const Engine::PointerTo<Game::GameObject>& object : objects) {
            // Null entries are skipped, and the call goes through the base pointer so that it
            // stays virtual.
            if (Game::GameObject* live = object.Get()) {
                live->Update(1.0 / 35, total);
            }
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_VirtualUpdatesOverAVector);

} // namespace PlayFacadeBenches
