// AnimationBinder::Evaluate of a node's five controllers (translation, rotation, scale, visibility,
// colour; 100 keys each over 10 s) against the same keys in std::vectors searched with std::upper_bound
// and interpolated.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/AnimationBinder.h"
#include "engine/render/LoadMeshFile.h"
#include "engine/render/MeshNode.h"
#include "devworld/MeshFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace AnimationBinderBenches {

namespace Fx = TestSupport::MeshFixture;
using Engine::AnimationBinder;
using Engine::Quaternion;
using Engine::Vector3;

// Both benchmarks play the same key tables, made by KeyTime, KeyVector and KeyRotation, at the
// same time steps. AnimatedNode puts the keys into five controllers, writes them to a temporary
// mesh file and loads it back, and BinderEvaluate evaluates each controller once per iteration.
// SortedVectorsWithUpperBound fills five Tracks instead and samples each once per iteration, so
// one iteration of either is one frame of five lookups. A change to the keys or the step has to
// reach both sides, or the two timings stop being comparable.
constexpr int kKeys = 100;
constexpr float kLength = 10.0f;

// Dividing by kKeys - 1 puts the first key at 0 and the last exactly at kLength; the 99 gaps
// between are about 0.101 s each.
float KeyTime(int k) {
    return kLength * static_cast<float>(k) / (kKeys - 1);
}

Vector3<float> KeyVector(int k) {
    return {std::sin(k * 0.1f), std::cos(k * 0.2f), k * 0.01f};
}

// A turn about z by twice half, so neighbouring keys lie 0.1 rad apart. Sine and cosine of one
// angle keep the quaternion at unit length, as a spherical blend expects.
Quaternion<float> KeyRotation(int k) {
    const float half = k * 0.05f;
    return {0, 0, std::sin(half), std::cos(half)};
}

// A node whose binder holds the five controllers, read from a file as the game reads it.
Engine::PointerTo<Engine::MeshNode> AnimatedNode() {
    Engine::PointerTo<Fx::Node> node = Fx::Node::Named("Bip001");
    Fx::Controller t = Fx::Controller::Of(Fx::kTranslation, Fx::kVector3, 12, Fx::kLinear);
    Fx::Controller r = Fx::Controller::Of(Fx::kRotation, Fx::kQuaternion, 16, Fx::kSpherical);
    Fx::Controller s = Fx::Controller::Of(Fx::kScale, Fx::kVector3, 12, Fx::kLinear);
    Fx::Controller v = Fx::Controller::Of(Fx::kVisibility, Fx::kFloat, 4, Fx::kLinear);
    Fx::Controller c = Fx::Controller::Of(Fx::kColor, Fx::kVector3, 12, Fx::kLinear);
    for (int k = 0; k < kKeys; ++k) {
        const Vector3<float> p = KeyVector(k);
        const Quaternion<float> q = KeyRotation(k);
        t.Vector3(KeyTime(k), p.x, p.y, p.z);
        r.Quaternion(KeyTime(k), q.x, q.y, q.z, q.w);
        s.Vector3(KeyTime(k), 1, 1, 1 + p.z);
        // Visibility flips between 0 and 1 at each key, so it never rests on a constant stretch.
        v.Float(KeyTime(k), static_cast<float>(k % 2));
        c.Vector3(KeyTime(k), p.y, p.x, 1);
    }
    node->binder.Create()->controllers = {t, r, s, v, c};
    // A writable array, since mkstemp replaces the X's in place with a name no other file has.
    char path[] = "/tmp/kelvarin-binder-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) {
        // Only the name is needed from here on: SaveMeshFile takes the path, not the descriptor.
        close(fd);
    }
    Fx::SaveMeshFile(path, node);
    Engine::PointerTo<Engine::MeshNode> loaded = Engine::LoadMeshFile(path);
    // The file can go at once, because the node is already loaded.
    std::remove(path);
    return loaded;
}

void BinderEvaluate(benchmark::State& state) {
    Engine::PointerTo<Engine::MeshNode> node = AnimatedNode();
    AnimationBinder& binder = *node->binder;
    const uint32_t ids[] = {AnimationBinder::kControllerTranslation, AnimationBinder::kControllerRotation,
                            AnimationBinder::kControllerScale, AnimationBinder::kControllerVisibility,
                            AnimationBinder::kControllerColor};
    double time = 0;
    for (auto _ : state) {
        for (uint32_t id : ids) {
            binder.Evaluate(id, time);
        }
        benchmark::DoNotOptimize(node->animatedTranslation);
        time += 0.0371;
        // Wrapping by subtraction keeps the overshoot: step 270 reaches about 10.017 and goes on
        // from 0.017, so later passes sample other points between the keys.
        if (time > kLength) {
            time -= kLength;
        }
    }
}
BENCHMARK(BinderEvaluate);

// One controller's keys: times ascending, values of the same length and at least one key, as
// Sample reads the ends without checking for an empty track.
template <class V> struct Track {
    std::vector<float> times;
    std::vector<V> values;

    // The keys around t: index of the later one, clamped to the ends.
    template <class Mix> V Sample(float t, Mix mix) const {
        // upper_bound finds the first key later than t, so a t exactly on a key starts the stretch
        // after it with f = 0. Equal times are stepped over together, which keeps the divisor
        // below above zero. For t = 0.0371, next is 1 and f is 0.0371 / 0.101, about 0.37.
        const size_t next = std::upper_bound(times.begin(), times.end(), t) - times.begin();
        if (next == 0) {
            return values.front();
        }
        if (next == times.size()) {
            return values.back();
        }
        const float f = (t - times[next - 1]) / (times[next] - times[next - 1]);
        return mix(values[next - 1], values[next], f);
    }
};

void SortedVectorsWithUpperBound(benchmark::State& state) {
    Track<Vector3<float>> t, s, c;
    Track<Quaternion<float>> r;
    Track<float> v;
    for (int k = 0; k < kKeys; ++k) {
        const Vector3<float> p = KeyVector(k);
        for (auto* track : {&t, &s, &c}) {
            track->times.push_back(KeyTime(k));
        }
        t.values.push_back(p);
        s.values.push_back({1, 1, 1 + p.z});
        c.values.push_back({p.y, p.x, 1});
        r.times.push_back(KeyTime(k));
        r.values.push_back(KeyRotation(k));
        v.times.push_back(KeyTime(k));
        v.values.push_back(static_cast<float>(k % 2));
    }
    auto lerp3 = [](const Vector3<float>& a, const Vector3<float>& b, float f) { return a + (b - a) * f; };
    auto slerp = [](const Quaternion<float>& a, const Quaternion<float>& b, float f) {
        return a.Slerp(b, f);
    };
    auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
    float time = 0;
    for (auto _ : state) {
        Vector3<float> translation = t.Sample(time, lerp3);
        Quaternion<float> rotation = r.Sample(time, slerp);
        Vector3<float> scale = s.Sample(time, lerp3);
        float visibility = v.Sample(time, lerp);
        Vector3<float> color = c.Sample(time, lerp3);
        // Each of the five results is kept alive by itself; otherwise the compiler could drop the
        // sampling of an unused one.
        benchmark::DoNotOptimize(translation);
        benchmark::DoNotOptimize(rotation);
        benchmark::DoNotOptimize(scale);
        benchmark::DoNotOptimize(visibility);
        benchmark::DoNotOptimize(color);
        time += 0.0371f;
        if (time > kLength) {
            time -= kLength;
        }
    }
}
BENCHMARK(SortedVectorsWithUpperBound);

} // namespace AnimationBinderBenches
