// UpdateAnimation + ApplyAnimation of a 60-bone character cross-fading between two animation trees, against
// UpdateWorldMatrix of the same model tree (the bare walk the posing has to do anyway).
#include "engine/core/Matrix4.h"
#include "engine/render/AnimationMesh.h"
#include "engine/render/LoadMeshFile.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "devworld/MeshFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace AnimationMeshBenches {

using Engine::AnimationMesh;
using Engine::Matrix4;
using Engine::MeshNode;
using Engine::PointerTo;
namespace Fx = TestSupport::MeshFixture;

constexpr int kBones = 60;

// Chains of ten bones, each chain hanging from a bone of an earlier one; animated ones move every bone.
PointerTo<Fx::Node> Skeleton(bool animated, float reach) {
    std::vector<PointerTo<Fx::Node>> bones(kBones);
    for (int i = 0; i < kBones; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Bip001 Bone%02d", i);
        bones[i] = Fx::Node::Named(name);
        bones[i]->local = Fx::Translation(0.1f, 0, 0);
        if (animated) {
            bones[i]->binder =
                Fx::Binder::Move({{0, {0.1f, 0, 0}}, {0.5f, {0.1f, reach, 0}}, {1, {0.1f, 0, 0}}});
        }
        if (i > 0) {
            Fx::Node::Add(bones[i % 10 == 0 ? i / 2 : i - 1], bones[i]);
        }
    }
    return bones[0];
}

// Files in a folder of their own, removed afterwards.
class Files {
public:
    Files() {
        char folder[] = "/tmp/kelvarin_animation_benchXXXXXX";
        if (mkdtemp(folder) != nullptr) {
            m_folder = folder;
        }
    }
    ~Files() {
        for (const std::string& path : m_paths) {
            std::remove(path.c_str());
        }
        if (!m_folder.empty()) {
            rmdir(m_folder.c_str());
        }
    }

    PointerTo<MeshNode> Load(const std::string& name, const PointerTo<Fx::Node>& root) {
        const std::string path = m_folder + "/" + name;
        m_paths.push_back(path);
        Fx::SaveMeshFile(path, root);
        return Engine::LoadMeshFile(path.c_str());
    }

    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    std::vector<std::string> m_paths;
};

void UpdateWorldMatrix(benchmark::State& state) {
    Files files;
    PointerTo<MeshNode> model = files.Load("model.vym", Skeleton(false, 0));
    const Matrix4<float> identity(true);
    for (auto _ : state) {
        model->UpdateWorldMatrix(identity);
        benchmark::DoNotOptimize(model->worldMatrix);
    }
}
BENCHMARK(UpdateWorldMatrix);

void UpdateAndApplyAnimation(benchmark::State& state) {
    Files files;
    files.Load("model.vym", Skeleton(false, 0));
    PointerTo<MeshNode> walk = files.Load("walk.vya", Skeleton(true, 0.2f));
    PointerTo<MeshNode> run = files.Load("run.vya", Skeleton(true, 0.4f));
    if (!walk || !run) {
        state.SkipWithError("the animation files did not load");
        return;
    }
    PointerTo<Engine::MeshPool> pool;
    pool.Create();
    PointerTo<AnimationMesh> character;
    character.Create();
    character->SetMesh((files.Folder() + "/model.vym").c_str(), pool);
    character->SetAnimateVisibility(true);
    if (!character->GetMeshNode()) {
        state.SkipWithError("the model did not load");
        return;
    }
    character->PlayAnimation("walk", walk, AnimationMesh::Loop);
    bool toRun = true;
    const Matrix4<float>& placement = character->GetModelMatrix();
    for (auto _ : state) {
        // A fade lasts five frames; the next one starts as soon as it is over, so every frame blends.
        if (character->GetItems().count < 2) {
            character->PlayAnimation(toRun ? "run" : "walk", toRun ? run : walk, AnimationMesh::Loop);
            toRun = !toRun;
        }
        character->UpdateAnimation(1.0 / 60);
        character->ApplyAnimation(placement);
        benchmark::DoNotOptimize(character->GetMeshNode()->worldMatrix);
    }
}
BENCHMARK(UpdateAndApplyAnimation);

} // namespace AnimationMeshBenches
