/*
 * Times copy construction of a Netkit::StringW against a std::wstring holding the same text. Each
 * source is built before its loop, so an iteration covers one copy and that copy's destruction.
 */
#include "netkit/KitString.h"

#include <benchmark/benchmark.h>

#include <string>

namespace KitStringBenches {

const wchar_t* const Text = L"Remote host disconnected. The connection to 127.0.0.1:7000 was closed.";

void BM_StringTCopy(benchmark::State& state) {
    Netkit::StringW source(Text);
    for (auto _ : state) {
        Netkit::StringW copy(source);
        benchmark::DoNotOptimize(copy.GetString());
    }
}
BENCHMARK(BM_StringTCopy);

void BM_WStringCopy(benchmark::State& state) {
    std::wstring source(Text);
    for (auto _ : state) {
        std::wstring copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_WStringCopy);

} // namespace KitStringBenches
