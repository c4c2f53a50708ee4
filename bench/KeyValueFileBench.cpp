// Opening a key/value file of 10,000 pairs against std::getline of the same lines into a std::map.
#include "engine/core/KeyValueFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace KeyValueFileBenches {

// Holds the temporary file that both benchmarks read, so they parse the same bytes. The
// constructor writes it and the destructor deletes it; Pairs keeps a single instance, built on the
// first call and destroyed at program exit.
class PairsFile {
public:
    PairsFile() {
        // A writable array, because mkstemp replaces the X's in place with the name it picked.
        char name[] = "/tmp/kvbenchXXXXXX";
        const int fd = ::mkstemp(name);
        ::close(fd);
        m_path = name;
        std::FILE* f = std::fopen(m_path.c_str(), "w");
        for (int i = 0; i < 10000; ++i) {
            std::fprintf(f, "Key.Number.%05d\nThe value text of entry %d\n\n", i, i);
        }
        std::fclose(f);
    }
    ~PairsFile() { std::remove(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

const PairsFile& Pairs() {
    static PairsFile file;
    return file;
}

void BM_GetlineIntoMap(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(Pairs().Path());
        std::map<std::string, std::string> entries;
        std::string key;
        std::string value;
        // Reads a key line, then its value line; the blank line after each pair arrives as an
        // empty key and is skipped. A key without a value line ends the loop unstored.
        while (std::getline(in, key)) {
            if (key.empty()) {
                continue;
            }
            if (!std::getline(in, value)) {
                break;
            }
            entries[key] = value;
        }
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_GetlineIntoMap);

void BM_KeyValueFileOpen(benchmark::State& state) {
    for (auto _ : state) {
        Engine::KeyValueFile file;
        file.Open(Pairs().Path().c_str(), false);
        benchmark::DoNotOptimize(file.GetEntries());
    }
}
BENCHMARK(BM_KeyValueFileOpen);

} // namespace KeyValueFileBenches
