// Unpacking a 50 MB archive with the engine's extractor against reading its entries into memory with
// minizip alone: the difference is what writing files, making folders and dating them costs.
#include "engine/resources/ZipExtractor.h"

#include <benchmark/benchmark.h>
#include <unzip.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 50;
constexpr std::size_t kEntrySize = 1000 * 1000;

// A temporary folder holding "bench.zip": 50 entries of 1 MB, half of each compressible.
class Archive {
public:
    Archive() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvarin-zip-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder = pattern;
        path = folder + "/bench.zip";
        std::mt19937 random(7);
        std::string data(kEntrySize, '\0');
        zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        for (int i = 0; i < kEntries; ++i) {
            for (std::size_t j = 0; j < data.size(); ++j) {
                data[j] = j % 2 == 0 ? static_cast<char>(random()) : static_cast<char>('a' + j % 7);
            }
            const std::string name =
                "entries/" + std::to_string(i / 10) + "/entry" + std::to_string(i) + ".bin";
            zip_fileinfo info{};
            zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_BEST_SPEED);
            zipWriteInFileInZip(archive, data.data(), static_cast<unsigned>(data.size()));
            zipCloseFileInZip(archive);
        }
        zipClose(archive, nullptr);
    }
    ~Archive() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string folder;
    std::string path;
};

Archive& GetArchive() {
    static Archive archive;
    return archive;
}

void BM_ZipExtractor(benchmark::State& state) {
    Archive& archive = GetArchive();
    for (auto _ : state) {
        const int result = Engine::ZipExtractor(archive.path.c_str()).Extract();
        if (result != 0) {
            state.SkipWithError("extraction failed");
            break;
        }
        state.PauseTiming();
        std::filesystem::remove_all(archive.folder + "/entries");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kEntries * kEntrySize));
}
BENCHMARK(BM_ZipExtractor)->Unit(benchmark::kMillisecond);

void BM_UnzReadIntoMemory(benchmark::State& state) {
    Archive& archive = GetArchive();
    std::vector<char> buffer(8192);
    std::string contents;
    contents.reserve(kEntrySize);
    for (auto _ : state) {
        unzFile zip = unzOpen64(archive.path.c_str());
        for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
            unzOpenCurrentFile(zip);
            contents.clear();
            for (int got;
                 (got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;) {
                contents.append(buffer.data(), static_cast<std::size_t>(got));
            }
            unzCloseCurrentFile(zip);
            benchmark::DoNotOptimize(contents.data());
        }
        unzClose(zip);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kEntries * kEntrySize));
}
BENCHMARK(BM_UnzReadIntoMemory)->Unit(benchmark::kMillisecond);

} // namespace
