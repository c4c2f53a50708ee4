#pragma once

// The batched benchmarks' program (bench/CMakeLists.txt) compiles many benchmark files into one, while each
// was written for a program of its own. A marker registered before each file's benchmarks names the file
// ("file:FooBench"), and bench/run_smallest.py runs each file's benchmarks in a process of their own; the
// marker itself never runs as a case. The macro is a whole declaration, semicolon included.
#include <benchmark/benchmark.h>

#define KELVARIN_BENCH_FILE(stem)                                                                            \
    static ::benchmark::internal::Benchmark* const kelvarinBenchFile_##stem =                                \
        ::benchmark::RegisterBenchmark("file:" #stem, [](::benchmark::State& state) {                        \
            state.SkipWithError("a file's marker, not a case");                                              \
        });
