// The far-to-near ordering the scene's Render makes of 100 characters and 50 effects (early and late
// passes apart), against std::stable_sort of the same pointers.
#include "engine/core/PointerTo.h"
#include "engine/core/Vector3.h"
#include "engine/scene/DepthOrder.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace SceneOrderBenches {

// Both benchmarks work on these same counts through Shared(), so changing either number moves the
// two timings together and keeps them comparable.
constexpr int kCharacters = 100;
constexpr int kEffects = 50;

struct Members {
    std::vector<Engine::PointerTo<Game::SceneCharacter>> characters;
    std::vector<Engine::PointerTo<Game::SceneEffect>> effects;

    Members() {
        // A fixed scatter of depths with repeats, as formations put several members on one row.
        unsigned seed = 12345;
        // The unsigned product wraps modulo 2^32, so each run yields the same depths. The result
        // is a multiple of 0.25 from 0 to 9.75: the first call leaves 54236 in the upper 16 bits,
        // 54236 % 40 is 36, and the depth is 9.0.
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 16) % 40) * 0.25f;
        };
        for (int i = 0; i < kCharacters; ++i) {
            characters.emplace_back().Create()->SetPosition(Engine::Vector3<float>(0, next(), 0));
        }
        for (int i = 0; i < kEffects; ++i) {
            Game::SceneEffect* effect = effects.emplace_back().Create();
            effect->SetPosition(Engine::Vector3<float>(0, next(), 0));
            // Indices 0, 3, 6 up to 48 are early, which gives 17 early effects and 33 late ones.
            effect->SetEarlyPass(i % 3 == 0);
        }
    }
};

// Built on the first call and kept until the program ends, so the raw pointers the benchmarks
// gather stay valid. Both call it before their timed loop, which keeps construction out of the
// figures.
Members& Shared() {
    static Members members;
    return members;
}

// The comparison must stay strict: for equal depths it is false both ways, as std::stable_sort
// requires, and such members then keep the order they were added in.
template <class T> bool Farther(const T* a, const T* b) {
    return a->GetPosition().y > b->GetPosition().y;
}

void BM_RenderOrdering(benchmark::State& state) {
    Members& m = Shared();
    std::vector<Game::SceneCharacter*> characters;
    std::vector<Game::SceneEffect*> effects;
    std::vector<Game::SceneEffect*> pass;
    for (auto _ : state) {
        // clear() keeps the capacity, so once the first iteration has grown the vectors, later
        // ones measure ordering and not their growth.
        characters.clear();
        for (const auto& c : m.characters) {
            Game::InsertFarToNear(characters, c.Get());
        }
        effects.clear();
        for (const auto& e : m.effects) {
            Game::InsertFarToNear(effects, e.Get());
        }
        for (bool early : {true, false}) {
            pass.clear();
            // copy_if keeps relative order, so each pass inherits the far-to-near order of the
            // full list and needs no sort of its own.
            std::copy_if(effects.begin(), effects.end(), std::back_inserter(pass),
                         [early](Game::SceneEffect* e) { return e->IsEarlyPass() == early; });
            benchmark::DoNotOptimize(pass.data());
        }
        benchmark::DoNotOptimize(characters.data());
    }
}
BENCHMARK(BM_RenderOrdering);

void BM_StableSort(benchmark::State& state) {
    Members& m = Shared();
    std::vector<Game::SceneCharacter*> characters;
    std::vector<Game::SceneEffect*> effects;
    std::vector<Game::SceneEffect*> pass;
    for (auto _ : state) {
        characters.clear();
        for (const auto& c : m.characters) {
            characters.push_back(c.Get());
        }
        // Here the whole list is gathered first and ordered in one call, where the other benchmark
        // places each pointer as it arrives.
        std::stable_sort(characters.begin(), characters.end(), Farther<Game::SceneCharacter>);
        effects.clear();
        for (const auto& e : m.effects) {
            effects.push_back(e.Get());
        }
        std::stable_sort(effects.begin(), effects.end(), Farther<Game::SceneEffect>);
        for (bool early : {true, false}) {
            pass.clear();
            std::copy_if(effects.begin(), effects.end(), std::back_inserter(pass),
                         [early](Game::SceneEffect* e) { return e->IsEarlyPass() == early; });
            benchmark::DoNotOptimize(pass.data());
        }
        benchmark::DoNotOptimize(characters.data());
    }
}
BENCHMARK(BM_StableSort);

} // namespace SceneOrderBenches
