// ApplyPose and BlendPoses of a 60-bone model tree from animation trees with the same names, against
// UpdateWorldMatrix of the same tree: the difference is the cost of matching nodes by name.
#include "engine/core/Matrix4.h"
#include "engine/render/MeshNode.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace MeshPoseBenches {

using Engine::Matrix4;
using Engine::MeshNode;
using Engine::PointerTo;

constexpr int kBones = 60;

// A skeleton-like tree: chains of ten bones, each chain hanging from a bone of an earlier one.
PointerTo<MeshNode> Skeleton(float spread) {
    std::vector<PointerTo<MeshNode>> bones(kBones);
    for (int i = 0; i < kBones; ++i) {
        bones[i].Create();
        char name[32];
        std::snprintf(name, sizeof name, "Bip001 Bone%02d", i);
        bones[i]->name = name;
        bones[i]->localMatrix.MakeRotationMatrix(spread * static_cast<float>(i), 0, 0, 1);
        bones[i]->localMatrix.m[12] = spread;
        if (i > 0) {
            const int parent = i % 10 == 0 ? i / 2 : i - 1;
            bones[parent]->children.InsertTail(bones[i]);
            bones[i]->parent = bones[parent];
        }
    }
    return bones[0];
}

void UpdateWorldMatrix(benchmark::State& state) {
    PointerTo<MeshNode> model = Skeleton(0.1f);
    const Matrix4<float> identity(true);
    for (auto _ : state) {
        model->UpdateWorldMatrix(identity);
        benchmark::DoNotOptimize(model->worldMatrix);
    }
}
BENCHMARK(UpdateWorldMatrix);

void ApplyPose(benchmark::State& state) {
    PointerTo<MeshNode> model = Skeleton(0.1f);
    PointerTo<MeshNode> pose = Skeleton(0.2f);
    const Matrix4<float> identity(true);
    for (auto _ : state) {
        model->ApplyPose(identity, pose.Get());
        benchmark::DoNotOptimize(model->worldMatrix);
    }
}
BENCHMARK(ApplyPose);

void BlendPoses(benchmark::State& state) {
    PointerTo<MeshNode> model = Skeleton(0.1f);
    PointerTo<MeshNode> a = Skeleton(0.2f);
    PointerTo<MeshNode> b = Skeleton(0.3f);
    const Matrix4<float> identity(true);
    float weight = 0;
    for (auto _ : state) {
        model->BlendPoses(identity, a.Get(), b.Get(), weight);
        benchmark::DoNotOptimize(model->worldMatrix);
        weight = weight > 1 ? 0 : weight + 0.01f;
    }
}
BENCHMARK(BlendPoses);

} // namespace MeshPoseBenches
