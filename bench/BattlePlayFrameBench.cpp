// The battle plays' frame and their object list, on a game started on a headless context:
// - BattlefieldPlay::Update (the battle base's frame: cool-time wipes, the wave camera, the stage bar and
//   the play base under it) over 50 effect objects, against BaseGamePlay::Update over the same objects;
// - 10,000 AddEffectObject / RemoveGameObject pairs on the play's object list, against std::list insert
//   and erase of the same number of shared objects.
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/BattlefieldPlay.h"
#include "engine/core/IndexTo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UINode.h"
#include "tests/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <list>
#include <memory>

namespace {

constexpr int kFrameEffects = 50;
constexpr int kObjectPairs = 10000;

template <class Play> Engine::PointerTo<Play> PlayWithEffects(int effects) {
    Engine::PointerTo<Play> play;
    play.Create();
    const Engine::Vector3<float> at(1.0f, 0.0f, 2.0f);
    for (int i = 0; i < effects; ++i) {
        play->AddEffectObject("eff/3700", &at, Engine::IndexTo<Game::UINode>());
    }
    return play;
}

void BM_BattlePlayFrame(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless context");
        return;
    }
    Engine::PointerTo<Game::BattlefieldPlay> play = PlayWithEffects<Game::BattlefieldPlay>(kFrameEffects);
    double total = 0;
    for (auto _ : state) {
        total += 1.0 / 60.0;
        play->Update(1.0 / 60.0, 1.0 / 60.0, total, total);
    }
}
BENCHMARK(BM_BattlePlayFrame);

void BM_PlayBaseFrame(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless context");
        return;
    }
    Engine::PointerTo<Game::BaseGamePlay> play = PlayWithEffects<Game::BaseGamePlay>(kFrameEffects);
    double total = 0;
    for (auto _ : state) {
        total += 1.0 / 60.0;
        play->Game::BaseGamePlay::Update(1.0 / 60.0, 1.0 / 60.0, total, total);
    }
}
BENCHMARK(BM_PlayBaseFrame);

void BM_AddAndRemoveEffectObjects(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless context");
        return;
    }
    Engine::PointerTo<Game::BaseGamePlay> play = PlayWithEffects<Game::BaseGamePlay>(0);
    const Engine::Vector3<float> at(0.0f, 0.0f, 0.0f);
    for (auto _ : state) {
        for (int i = 0; i < kObjectPairs; ++i) {
            Engine::IndexTo<Game::GameObject> added =
                play->AddEffectObject("eff/3700", &at, Engine::IndexTo<Game::UINode>());
            play->RemoveGameObject(added);
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjectPairs);
}
BENCHMARK(BM_AddAndRemoveEffectObjects)->Unit(benchmark::kMillisecond);

void BM_StdListInsertAndErase(benchmark::State& state) {
    std::list<std::shared_ptr<int>> objects;
    for (auto _ : state) {
        for (int i = 0; i < kObjectPairs; ++i) {
            auto it = objects.insert(objects.end(), std::make_shared<int>(i));
            objects.erase(it);
        }
        benchmark::DoNotOptimize(objects);
    }
    state.SetItemsProcessed(state.iterations() * kObjectPairs);
}
BENCHMARK(BM_StdListInsertAndErase)->Unit(benchmark::kMillisecond);

} // namespace
