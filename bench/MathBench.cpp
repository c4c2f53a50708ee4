// Per-frame math against a plain float[16] triple-loop product as the baseline.
#include "engine/core/Matrix3.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Quaternion.h"

#include <benchmark/benchmark.h>

namespace MathBenches {

using Mat4 = Engine::Matrix4<float>;

// The factors are multiplied in place, rotation first, then unequal scales, then a translation, so
// the benchmarks get a general transform and not an identity or a pure rotation.
Mat4 SampleMatrix(float seed) {
    Mat4 m;
    m.MakeRotationMatrix(seed, 1, 2, 3);
    m *= Mat4::GetScalingMatrix(1.5f, 2, 0.5f);
    m *= Mat4::GetTranslationMatrix(seed, -seed, 2);
    return m;
}

void PlainProduct(const float* a, const float* b, float* out) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                // Element (i, j) sits at 4 * i + j. For i = 1, j = 2 this sums a[4..7] times b[2],
                // b[6], b[10], b[14], and the result goes to out[6].
                sum += a[4 * i + k] * b[4 * k + j];
            }
            // Later sums still read a and b after this store, so out must not overlap either
            // input.
            out[4 * i + j] = sum;
        }
    }
}

void BM_PlainFloat16Product(benchmark::State& state) {
    Mat4 a = SampleMatrix(0.3f);
    Mat4 b = SampleMatrix(0.7f);
    float out[16];
    for (auto _ : state) {
        // Keeps the compiler from treating the input as a known constant and computing the product
        // once ahead of the loop.
        benchmark::DoNotOptimize(a);
        PlainProduct(a.m, b.m, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_PlainFloat16Product);

void BM_Matrix4Product(benchmark::State& state) {
    Mat4 a = SampleMatrix(0.3f);
    Mat4 b = SampleMatrix(0.7f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        Mat4 out = a * b;
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Matrix4Product);

void BM_VectorTimesMatrix(benchmark::State& state) {
    Mat4 m = SampleMatrix(0.3f);
    Engine::Vector3<float> v(1, 2, 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        Engine::Vector3<float> out = v * m;
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_VectorTimesMatrix);

void BM_GetInversed(benchmark::State& state) {
    Mat4 m = SampleMatrix(0.3f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        Mat4 out = m.GetInversed();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_GetInversed);

void BM_Decompose(benchmark::State& state) {
    Mat4 m = SampleMatrix(0.3f);
    Engine::Vector3<float> t, s;
    Engine::Matrix3<float> r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        // The three outputs are declared outside the loop, so constructing them is not timed.
        m.Decompose(t, r, s);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Decompose);

void BM_Slerp(benchmark::State& state) {
    // Both quaternions have unit length and their dot product is about 0.653, some 49 degrees
    // apart, so the inputs are neither nearly equal nor opposite.
    Engine::Quaternion<float> a(0, 0, 0.3826834f, 0.9238795f);
    Engine::Quaternion<float> b(0.5f, 0.5f, 0.5f, 0.5f);
    float t = 0.37f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        Engine::Quaternion<float> out = a.Slerp(b, t);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Slerp);

} // namespace MathBenches
