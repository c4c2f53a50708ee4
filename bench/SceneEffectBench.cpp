// SceneEffect::Update and UpdateTransform of 50 effects on the nodes of a 60-bone character, against the
// same number of bare Engine::Matrix4 products.
#include "engine/core/Matrix4.h"
#include "engine/render/MeshPool.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "devworld/MeshFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace SceneEffectBenches {

using Engine::Matrix4;
using Engine::PointerTo;
namespace Fx = TestSupport::MeshFixture;

constexpr int kBones = 60;
constexpr int kEffects = 50;

std::string BoneName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Bip001 Bone%02d", i);
    return name;
}

// Bones form chains of ten: bone 13 hangs from 12, while every tenth bone starts a new chain at
// half its index, so 30 hangs from 15. A parent's index is lower than its child's, so the parent
// is already created when the child is added.
PointerTo<Fx::Node> Skeleton() {
    std::vector<PointerTo<Fx::Node>> bones(kBones);
    for (int i = 0; i < kBones; ++i) {
        bones[i] = Fx::Node::Named(BoneName(i));
        bones[i]->local = Fx::Translation(0.1f, 0, 0);
        if (i > 0) {
            Fx::Node::Add(bones[i % 10 == 0 ? i / 2 : i - 1], bones[i]);
        }
    }
    return bones[0];
}

void MatrixProducts(benchmark::State& state) {
    std::vector<Matrix4<float>> a(kEffects, Fx::Translation(1, 2, 3));
    Matrix4<float> b;
    b.MakeRotationMatrix(0.3f, 0, 0, 1);
    std::vector<Matrix4<float>> out(kEffects);
    for (auto _ : state) {
        for (int i = 0; i < kEffects; ++i) {
            out[i] = a[i] * b;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MatrixProducts);

void UpdateNodeAttachedEffects(benchmark::State& state) {
    // mkdtemp overwrites the six X characters in place, so the name has to be a writable array.
    char folder[] = "/tmp/kelvarin_effect_benchXXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string model = std::string(folder) + "/hero.vym";
    Fx::SaveMeshFile(model, Skeleton());
    {
        // The pool, character and effects live in an inner block, so they are released before the
        // model file and its folder are removed.
        PointerTo<Engine::MeshPool> pool;
        pool.Create();
        PointerTo<Game::SceneCharacter> hero;
        hero.Create()->SetMesh(model.c_str(), pool);
        std::vector<PointerTo<Game::SceneEffect>> effects(kEffects);
        for (int i = 0; i < kEffects; ++i) {
            // The effects sit on the last 50 bones, one each: effect 0 on bone 10, effect 49 on
            // bone 59.
            effects[i].Create()->AttachToNode(hero, BoneName(i + kBones - kEffects));
            effects[i]->SetNodeOffset(0, 0, 0.1f);
        }
        if (!hero->GetMeshNode()) {
            // There is no return here, so a failed load still reaches the clean-up below.
            state.SkipWithError("the model did not load");
        } else {
            for (auto _ : state) {
                for (PointerTo<Game::SceneEffect>& effect : effects) {
                    effect->Update(1.0 / 60);
                    effect->UpdateTransform();
                }
                benchmark::DoNotOptimize(effects.back()->GetModelMatrix());
            }
        }
    }
    // The file goes first, since rmdir removes only an empty folder.
    std::remove(model.c_str());
    rmdir(folder);
}
BENCHMARK(UpdateNodeAttachedEffects);

} // namespace SceneEffectBenches
