// Reading and writing a chunked file of about 100,000 small records with shared references, against
// fread and fwrite of as many bytes.
#include "engine/core/ChunkedFile.h"
#include "engine/core/Loader.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Saver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace ChunkedFileBenches {

// Passed to both the save and the load, which have to agree on it.
constexpr uint32_t kRootTag = 0x51062054;
constexpr int kLeaves = 20000;
constexpr int kShared = 100;

// One class plays all three parts of the graph: the root holds only children, a leaf has a value
// and a shared reference, and a shared node has just a name. Load and Save must keep the same
// chunk numbers, 1 to 4, for the same fields.
class BenchNode {
public:
    std::string name;
    int32_t value = 0;
    Engine::PointerTo<BenchNode> shared;
    std::vector<Engine::PointerTo<BenchNode>> children;

    // Reads one header per record and picks the field by its number, so the order of chunks
    // matters only among children, which are appended as they come. The root has 3 + 20,000
    // records, a leaf has 3.
    void Load(Engine::Loader& loader) {
        for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
            switch (loader.ReadChunkHeader()) {
            case 1:
                loader(name);
                break;
            case 2:
                loader.Read(value);
                break;
            case 3:
                loader(shared);
                break;
            case 4: {
                Engine::PointerTo<BenchNode> child;
                loader(child);
                children.push_back(child);
                break;
            }
            default:
                break;
            }
            // Runs after each case, including the default one, so a chunk with an unknown number
            // is passed over and the next header is read from the right place.
            loader.SkipChunk();
        }
    }

    void Save(Engine::Saver& saver) {
        saver.BeginChunk(1);
        saver(name);
        saver.EndChunk();
        saver.BeginChunk(2);
        saver.Write(value);
        saver.EndChunk();
        saver.BeginChunk(3);
        saver(shared);
        saver.EndChunk();
        // Each child gets a chunk of its own with the same number, and a node without children
        // writes none. The shared chunk above is written even when the pointer is empty.
        for (const auto& child : children) {
            saver.BeginChunk(4);
            saver(child);
            saver.EndChunk();
        }
    }
};

Engine::PointerTo<BenchNode> MakeGraph() {
    Engine::PointerTo<BenchNode> root;
    root.Create()->name = "root";
    std::vector<Engine::PointerTo<BenchNode>> shared(kShared);
    for (int i = 0; i < kShared; ++i) {
        shared[i].Create()->name = std::string("shared ") + std::to_string(i);
    }
    for (int i = 0; i < kLeaves; ++i) {
        Engine::PointerTo<BenchNode> leaf;
        leaf.Create()->name = std::string("leaf number ") + std::to_string(i) + std::string(150, '.');
        leaf.Get()->value = i;
        // Leaf 205 points to shared node 205 % 100 = 5, so each shared node is referenced by 200
        // leaves. The shared nodes must be created first, since this copies the pointer.
        leaf.Get()->shared = shared[i % kShared];
        root.Get()->children.push_back(leaf);
    }
    return root;
}

// The process id keeps two benchmark processes apart; within one process, different files need
// different stems.
std::string TempPath(const char* stem) {
    return std::string("/tmp/") + stem + std::string("-") + std::to_string(::getpid()) + ".vyg";
}

// Builds the graph and saves it once, then takes the file's length from the position at its end.
// That length sizes the raw buffers and is the byte count all four benchmarks report.
struct Fixture {
    Fixture() : path(TempPath("chunkbench")), graph(MakeGraph()) {
        Engine::SaveChunkedFile(path.c_str(), kRootTag, graph);
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        size = static_cast<std::size_t>(std::ftell(f));
        std::fclose(f);
    }
    ~Fixture() { std::remove(path.c_str()); }
    std::string path;
    Engine::PointerTo<BenchNode> graph;
    std::size_t size = 0;
};

Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

void BM_FreadWholeFile(benchmark::State& state) {
    std::vector<char> buffer(Data().size);
    for (auto _ : state) {
        std::FILE* f = std::fopen(Data().path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().size));
}
BENCHMARK(BM_FreadWholeFile)->Unit(benchmark::kMillisecond);

// The loaded root goes out of scope in each iteration, so releasing the graph is timed together
// with reading it.
void BM_LoaderReadsGraph(benchmark::State& state) {
    for (auto _ : state) {
        Engine::PointerTo<BenchNode> root = Engine::LoadChunkedFile<BenchNode>(Data().path.c_str(), kRootTag);
        benchmark::DoNotOptimize(root.Get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().size));
    // 20,000 * 5 + 100 * 2 = 100,200.
    state.counters["records"] = kLeaves * 5 + kShared * 2;
}
BENCHMARK(BM_LoaderReadsGraph)->Unit(benchmark::kMillisecond);

void BM_FwriteSameBytes(benchmark::State& state) {
    const std::string out = TempPath("chunkbench-out");
    std::vector<char> buffer(Data().size, 'x');
    for (auto _ : state) {
        std::FILE* f = std::fopen(out.c_str(), "wb");
        benchmark::DoNotOptimize(std::fwrite(buffer.data(), 1, buffer.size(), f));
        // Closing flushes what stdio still buffers, so it belongs inside the timed loop.
        std::fclose(f);
    }
    std::remove(out.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().size));
}
BENCHMARK(BM_FwriteSameBytes)->Unit(benchmark::kMillisecond);

// Saves the fixture's graph again under another name, leaving the file that the reading benchmarks
// use untouched.
void BM_SaverWritesGraph(benchmark::State& state) {
    const std::string out = TempPath("chunkbench-out");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::SaveChunkedFile(out.c_str(), kRootTag, Data().graph));
    }
    std::remove(out.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().size));
}
BENCHMARK(BM_SaverWritesGraph)->Unit(benchmark::kMillisecond);

} // namespace ChunkedFileBenches
