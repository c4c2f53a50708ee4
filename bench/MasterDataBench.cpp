// Loading a master-data file of about 8 MB (argument 1) and 16 times that (argument 16) against one fread
// of the same file into memory and against reading and descrambling it alone, as a reload in a running
// process and as the first load in a fresh one (against a fresh process's fread into new memory); hero
// lookups against a plain std::map; the scrambler and byte sum against memcpy. The load figure should stay
// within twice the fread, and the large file within 17 times the small.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/rules/GPGameUtil.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/ResourceManager.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t kHeroCount = 800;
constexpr uint32_t kFirstHero = 1001;

std::string FileName(int scale) {
    return "bench" + std::to_string(scale) + ".mdb";
}

// One data folder (removed at exit) holding a master-data file per scale, with a record mix like the
// game's: `scale` times some thousands of records in the big sections, every key distinct.
class BenchData {
public:
    BenchData() {
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s",
                      m_folder.Path().c_str());
        // The loader reads from the resource manager's folder.
        Game::ResourceManager::GetInstance()->SetResourceFolder("res");
    }

    // The file's size, written on first use; 0 when it could not be written.
    size_t Prepare(int scale) {
        size_t& size = m_sizes[scale];
        if (size == 0) {
            const std::vector<uint8_t> bytes = Build(static_cast<uint32_t>(scale));
            if (TestSupport::MasterDataWriter::WriteBytes(Path(scale), bytes) && Flush(Path(scale))) {
                size = bytes.size();
            }
        }
        return size;
    }

    std::string Path(int scale) const { return m_folder.File("res/" + FileName(scale)); }

private:
    // A file just written is flushed before it is measured, so its reads do not race its write-back.
    static bool Flush(const std::string& path) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool flushed = descriptor >= 0 && ::fsync(descriptor) == 0;
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        return flushed;
    }

    static std::vector<uint8_t> Build(uint32_t scale) {
        TestSupport::MasterDataWriter w;
        std::vector<uint32_t> exp(99);
        for (uint32_t i = 0; i < exp.size(); ++i) {
            exp[i] = 100 * (i + 1);
        }
        w.SetAccountExp(exp).SetHeroExp(std::vector<uint32_t>(exp.begin(), exp.begin() + 40));
        for (uint32_t i = 1; i <= 30; ++i) {
            w.Add(1).U32(0, i).I16(4, static_cast<int16_t>(1 + i % 3));
        }
        const uint32_t heroes = kHeroCount * scale;
        for (uint32_t i = 0; i < heroes; ++i) {
            w.Add(5)
                .U32(0, kFirstHero + i)
                .U32(4, i / 3)
                .U8(170, static_cast<uint8_t>(1 + i % 6))
                .Text(8, "Hero");
        }
        for (uint32_t i = 1; i <= 1500 * scale; ++i) {
            w.Add(6).U32(0, 1 + i % 30).U32(4, 1 + i % 54).U32(8, 10000 + i).I16(24, static_cast<int16_t>(i));
            w.Add(10).U32(0, i).Text(4, "Skill");
            w.Add(14).U32(0, 10000 + i).U32(4, 10001 + i).I16(88, static_cast<int16_t>(i));
        }
        for (uint32_t i = 1; i <= 3000 * scale; ++i) {
            w.Add(8).U32(0, i).Text(4, "Item");
            w.Add(11).U32(0, i);
            w.Add(12).U32(0, i).U32(4, 1 + i % (1500 * scale)).U32(8, i);
        }
        for (uint32_t i = 1; i <= 5000 * scale; ++i) {
            w.Add(13).U32(0, kFirstHero + i % heroes).I32(4, static_cast<int32_t>(i));
        }
        for (uint32_t i = 1; i <= 2000 * scale; ++i) {
            w.Add(16).I16(90, static_cast<int16_t>(i % 20)).I16(92, static_cast<int16_t>(i));
        }
        for (uint32_t i = 1; i <= 500 * scale; ++i) {
            w.Add(9).U32(0, i);
            w.Add(25).U32(0, i).U32(84, i / 3);
            w.Add(35).U32(0, i % 10).U32(4, i);
        }
        for (uint32_t i = 1; i <= 300 * scale; ++i) {
            w.Add(29).U32(0, i);
        }
        return w.Build();
    }

    TestSupport::TempDir m_folder;
    std::map<int, size_t> m_sizes;
};

BenchData& Data() {
    static BenchData data;
    return data;
}

// Loads the file of the scale into the emptied manager; false (with the benchmark skipped) when it did not
// load or lost records.
bool LoadChecked(benchmark::State& state, int scale) {
    GPMDBManager& manager = GPMDBManager::GetInstance();
    manager.Clear();
    if (!manager.Load(FileName(scale).c_str())) {
        state.SkipWithError("the master-data file did not load");
        return false;
    }
    const uint32_t last = kFirstHero + kHeroCount * static_cast<uint32_t>(scale) - 1;
    if (manager.GetHeroTemplateTable().GetCount() != static_cast<int32_t>(kHeroCount * scale) ||
        manager.FindHeroTemplate(last) == nullptr) {
        state.SkipWithError("the loaded tables miss records");
        return false;
    }
    return true;
}

// The baseline: the whole file in one fread into a buffer of its size. The buffer is made once, so the
// figure is the read itself and not the first touch of fresh memory.
void BM_FreadWholeFile(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const size_t size = Data().Prepare(scale);
    const std::string path = Data().Path(scale);
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size + 1]);
    std::memset(bytes.get(), 0, size + 1);
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        const size_t got = file != nullptr ? std::fread(bytes.get(), 1, size, file) : 0;
        if (file != nullptr) {
            std::fclose(file);
        }
        if (size == 0 || got != size) {
            state.SkipWithError("the file was not read whole");
            break;
        }
        benchmark::DoNotOptimize(bytes.get());
    }
    state.counters["MB"] = static_cast<double>(size) / (1 << 20);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_FreadWholeFile)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

// The least work the format asks of any loader: the file copied out of the system's cache in pieces through
// one buffer, and every byte descrambled and summed on its way into a place of its own, with no record
// parsed or stored. The load's figure over this one is what its parsing and tables cost.
void BM_ReadAndDescrambleOnly(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const size_t size = Data().Prepare(scale);
    const std::string path = Data().Path(scale);
    constexpr size_t kPiece = 256 * 1024;
    std::unique_ptr<uint8_t[]> piece(new uint8_t[kPiece]);
    std::unique_ptr<uint8_t[]> places(new uint8_t[size + 1]);
    std::memset(places.get(), 0, size + 1);
    for (auto _ : state) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        size_t at = 0;
        uint32_t sum = 0;
        ssize_t got = 0;
        while (descriptor >= 0 && (got = ::read(descriptor, piece.get(), kPiece)) > 0 && at + got <= size) {
            sum += GPGameUtil::ScrambleCopy(places.get() + at, piece.get(), static_cast<size_t>(got));
            at += static_cast<size_t>(got);
        }
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        if (size == 0 || at != size) {
            state.SkipWithError("the file was not read whole");
            break;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["MB"] = static_cast<double>(size) / (1 << 20);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ReadAndDescrambleOnly)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const size_t size = Data().Prepare(scale);
    if (size == 0) {
        state.SkipWithError("the master-data file was not written");
        return;
    }
    GPMDBManager& manager = GPMDBManager::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        manager.Clear();
        state.ResumeTiming();
        if (!manager.Load(FileName(scale).c_str())) {
            state.SkipWithError("the master-data file did not load");
            break;
        }
    }
    // The last load must have filled the tables.
    if (!state.error_occurred()) {
        LoadChecked(state, scale);
    }
    manager.Clear();
    state.counters["MB"] = static_cast<double>(size) / (1 << 20);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_Load)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

// A first load in a fresh process, the game's real case: nothing of the heap is held from an earlier load,
// so the tables' memory is new to the process. Each iteration runs this program again in a child mode that
// does one thing and answers its own time; the spawn is not counted.
constexpr const char* kFreshChildFlag = "--fresh-process-child";

// The child's one job: "load" (the manager's first load, its tables checked) or "fread" (the file read
// whole into a buffer made for it). Answers the nanoseconds on standard output; exit 1 on failure.
int RunFreshChild(const std::string& job, int scale, const std::string& folder) {
    std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", folder.c_str());
    Game::ResourceManager::GetInstance()->SetResourceFolder("res");
    GPMDBManager& manager = GPMDBManager::GetInstance();
    const std::string path = folder + "/res/" + FileName(scale);
    bool done = false;
    // Kept past the measurement, as the load keeps its tables.
    std::unique_ptr<uint8_t[]> bytes;
    const auto start = std::chrono::steady_clock::now();
    if (job == "load") {
        done = manager.Load(FileName(scale).c_str());
    } else if (job == "fread") {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file != nullptr && std::fseek(file, 0, SEEK_END) == 0) {
            const long size = std::ftell(file);
            std::rewind(file);
            bytes.reset(new uint8_t[static_cast<size_t>(size) + 1]);
            done = size > 0 &&
                   std::fread(bytes.get(), 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
            benchmark::DoNotOptimize(bytes.get());
        }
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (job == "load") {
        const uint32_t last = kFirstHero + kHeroCount * static_cast<uint32_t>(scale) - 1;
        done = done &&
               manager.GetHeroTemplateTable().GetCount() == static_cast<int32_t>(kHeroCount * scale) &&
               manager.FindHeroTemplate(last) != nullptr;
    }
    if (!done) {
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()));
    return 0;
}

// Runs the job in a fresh copy of this program; the child's nanoseconds, or -1.
long long RunInFreshProcess(const char* job, int scale) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return -1;
    }
    const std::string scaleText = std::to_string(scale);
    const std::string folder = Data().Path(scale).substr(0, Data().Path(scale).rfind("/res/"));
    char* const argv[] = {
        const_cast<char*>("master-data-child"), const_cast<char*>(kFreshChildFlag), const_cast<char*>(job),
        const_cast<char*>(scaleText.c_str()),   const_cast<char*>(folder.c_str()),  nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string answer;
    char piece[64];
    ssize_t got = 0;
    while (spawned == 0 && (got = ::read(pipeEnds[0], piece, sizeof(piece))) > 0) {
        answer.append(piece, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || answer.empty()) {
        return -1;
    }
    return std::atoll(answer.c_str());
}

void FreshProcessJob(benchmark::State& state, const char* job) {
    const int scale = static_cast<int>(state.range(0));
    const size_t size = Data().Prepare(scale);
    if (size == 0) {
        state.SkipWithError("the master-data file was not written");
        return;
    }
    for (auto _ : state) {
        const long long nanoseconds = RunInFreshProcess(job, scale);
        if (nanoseconds < 0) {
            state.SkipWithError("the fresh process did not do its job");
            break;
        }
        state.SetIterationTime(static_cast<double>(nanoseconds) * 1e-9);
    }
    state.counters["MB"] = static_cast<double>(size) / (1 << 20);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_FirstLoadInAFreshProcess(benchmark::State& state) {
    FreshProcessJob(state, "load");
}
BENCHMARK(BM_FirstLoadInAFreshProcess)
    ->Arg(1)
    ->Arg(16)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Its baseline: one fread of the whole file into a buffer new to the fresh process.
void BM_FreadIntoNewMemoryInAFreshProcess(benchmark::State& state) {
    FreshProcessJob(state, "fread");
}
BENCHMARK(BM_FreadIntoNewMemoryInAFreshProcess)
    ->Arg(1)
    ->Arg(16)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

std::vector<uint32_t> LookupIDs() {
    std::mt19937 random(7);
    std::vector<uint32_t> ids(4096);
    for (uint32_t& id : ids) {
        id = kFirstHero + random() % (kHeroCount + 50); // a few misses
    }
    return ids;
}

void BM_FindHeroTemplate(benchmark::State& state) {
    Data().Prepare(1);
    if (!LoadChecked(state, 1)) {
        return;
    }
    GPMDBManager& manager = GPMDBManager::GetInstance();
    const std::vector<uint32_t> ids = LookupIDs();
    size_t i = 0;
    size_t found = 0;
    for (auto _ : state) {
        const GPMDBHeroTemplateS* hero = manager.FindHeroTemplate(ids[i++ & 4095]);
        found += hero != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(hero);
    }
    if (found == 0) {
        state.SkipWithError("no lookup found a hero");
    }
    manager.Clear();
}
BENCHMARK(BM_FindHeroTemplate);

void BM_StdMapFind(benchmark::State& state) {
    std::map<int, const void*> map;
    static const int dummy = 0;
    for (uint32_t i = 0; i < kHeroCount; ++i) {
        map.emplace(static_cast<int>(kFirstHero + i), &dummy);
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
    // An even number of passes gives the bytes back.
    if (state.iterations() % 2 == 0 && buffer[kMegabyte - 1] != 0x5A) {
        state.SkipWithError("the scrambler did not restore the bytes");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMegabyte));
}
BENCHMARK(BM_Scramble);

void BM_ByteSum(benchmark::State& state) {
    std::vector<uint8_t> buffer(kMegabyte, 0x5A);
    uint32_t sum = 0;
    for (auto _ : state) {
        sum = GPGameUtil::ByteSum(buffer.data(), static_cast<int32_t>(buffer.size()));
        benchmark::DoNotOptimize(sum);
    }
    if (sum != 0x5A * kMegabyte) {
        state.SkipWithError("the byte sum is wrong");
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

// The child mode of the fresh-process benchmarks, or the benchmarks.
int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], kFreshChildFlag) == 0) {
        return RunFreshChild(argv[2], std::atoi(argv[3]), argv[4]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
