// Loading a full-size master-data file against only reading it; hero lookups against a plain std::map;
// the scrambler and byte sum against memcpy.
#include "Game/data/rules/GPGameUtil.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "tests/support/MasterDataWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kFileName = "bench.mdb";
constexpr uint32_t kHeroCount = 800;

// A data folder with one master-data file of a size like the game's: some thousands of records in the big
// sections, removed at exit.
class BenchData {
public:
    BenchData() {
        m_folder =
            (std::filesystem::temp_directory_path() / ("kelvarin-mdb-bench-" + std::to_string(getpid())))
                .string();
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", m_folder.c_str());
        TestSupport::MasterDataWriter w;
        std::vector<uint32_t> exp(99);
        for (uint32_t i = 0; i < exp.size(); ++i) {
            exp[i] = 100 * (i + 1);
        }
        w.SetAccountExp(exp).SetHeroExp(std::vector<uint32_t>(exp.begin(), exp.begin() + 40));
        for (uint32_t i = 1; i <= 30; ++i) {
            w.Add(1).U32(0, i).I16(4, static_cast<int16_t>(1 + i % 3));
        }
        for (uint32_t i = 1; i <= kHeroCount; ++i) {
            w.Add(5).U32(0, 1000 + i).U32(4, i / 3).U8(170, static_cast<uint8_t>(1 + i % 6)).Text(8, "Hero");
        }
        for (uint32_t i = 1; i <= 1500; ++i) {
            w.Add(6).U32(0, 1 + i % 30).U32(4, 1 + i % 54).U32(8, 10000 + i).I16(24, static_cast<int16_t>(i));
            w.Add(10).U32(0, i).Text(4, "Skill");
            w.Add(14).U32(0, 10000 + i).U32(4, 10001 + i).I16(88, static_cast<int16_t>(i));
        }
        for (uint32_t i = 1; i <= 3000; ++i) {
            w.Add(8).U32(0, i).Text(4, "Item");
            w.Add(11).U32(0, i);
            w.Add(12).U32(0, i).U32(4, 1 + i % 1500).U32(8, i);
        }
        for (uint32_t i = 1; i <= 5000; ++i) {
            w.Add(13).U32(0, 1000 + i % kHeroCount).I32(4, static_cast<int32_t>(i));
        }
        for (uint32_t i = 1; i <= 2000; ++i) {
            w.Add(16).I16(90, static_cast<int16_t>(i % 20)).I16(92, static_cast<int16_t>(i));
        }
        for (uint32_t i = 1; i <= 500; ++i) {
            w.Add(9).U32(0, i);
            w.Add(25).U32(0, i).U32(84, i / 3);
            w.Add(35).U32(0, i % 10).U32(4, i);
        }
        for (uint32_t i = 1; i <= 300; ++i) {
            w.Add(29).U32(0, i);
        }
        m_size = w.Build().size();
        w.Write(m_folder + "/res/" + kFileName);
    }
    ~BenchData() {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    std::string Path() const { return m_folder + "/res/" + kFileName; }
    size_t Size() const { return m_size; }

private:
    std::string m_folder;
    size_t m_size = 0;
};

BenchData& Data() {
    static BenchData data;
    return data;
}

void BM_ReadFileIntoMemory(benchmark::State& state) {
    const std::string path = Data().Path();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::vector<uint8_t> bytes;
        uint8_t chunk[65536];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().Size()));
}
BENCHMARK(BM_ReadFileIntoMemory)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    Data();
    GPMDBManager& manager = GPMDBManager::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        manager.Clear();
        state.ResumeTiming();
        if (!manager.Load(kFileName)) {
            state.SkipWithError("the file did not load");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().Size()));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_ClearAndLoad(benchmark::State& state) {
    Data();
    GPMDBManager& manager = GPMDBManager::GetInstance();
    manager.Clear();
    manager.Load(kFileName);
    for (auto _ : state) {
        manager.Clear();
        manager.Load(kFileName);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().Size()));
}
BENCHMARK(BM_ClearAndLoad)->Unit(benchmark::kMillisecond);

std::vector<uint32_t> LookupIDs() {
    std::mt19937 random(7);
    std::vector<uint32_t> ids(4096);
    for (uint32_t& id : ids) {
        id = 1000 + 1 + random() % (kHeroCount + 50); // a few misses
    }
    return ids;
}

void BM_FindHeroTemplate(benchmark::State& state) {
    Data();
    GPMDBManager& manager = GPMDBManager::GetInstance();
    manager.Clear();
    manager.Load(kFileName);
    const std::vector<uint32_t> ids = LookupIDs();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.FindHeroTemplate(ids[i++ & 4095]));
    }
}
BENCHMARK(BM_FindHeroTemplate);

void BM_StdMapFind(benchmark::State& state) {
    std::map<int, const void*> map;
    static const int dummy = 0;
    for (uint32_t i = 1; i <= kHeroCount; ++i) {
        map.emplace(static_cast<int>(1000 + i), &dummy);
    }
    const std::vector<uint32_t> ids = LookupIDs();
    size_t i = 0;
    for (auto _ : state) {
        const auto it = map.find(static_cast<int>(ids[i++ & 4095]));
        benchmark::DoNotOptimize(it == map.end() ? nullptr : it->second);
    }
}
BENCHMARK(BM_StdMapFind);

constexpr size_t kMegabyte = 1 << 20;

void BM_Scramble(benchmark::State& state) {
    std::vector<uint8_t> buffer(kMegabyte, 0x5A);
    for (auto _ : state) {
        GPGameUtil::Scramble(buffer.data(), static_cast<int32_t>(buffer.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMegabyte));
}
BENCHMARK(BM_Scramble);

void BM_ByteSum(benchmark::State& state) {
    std::vector<uint8_t> buffer(kMegabyte, 0x5A);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GPGameUtil::ByteSum(buffer.data(), static_cast<int32_t>(buffer.size())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMegabyte));
}
BENCHMARK(BM_ByteSum);

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> from(kMegabyte, 0x5A);
    std::vector<uint8_t> to(kMegabyte);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kMegabyte);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMegabyte));
}
BENCHMARK(BM_Memcpy);

} // namespace
