// Unpacking a patch archive of 2,000 files (50 MB) over the tree an earlier extraction left, with the
// engine's extractor against `unzip -o -q` on the same archive and tree (or, where unzip is not installed,
// against writing the same bytes over the same files; the label says which). The extractor should stay
// within 1.2 times the baseline. Unpacking into an emptied folder is measured as well.
#include "engine/resources/ZipExtractor.h"
#include "devworld/TempDir.h"
#include "devworld/ZipFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace ZipExtractorBenches {

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;
constexpr std::size_t kFileSize = 25000;

// A temporary folder holding "patch.zip" and the tree it unpacks to: half of every file random, half
// text, so the archive is about half the size of the tree.
class PatchArchive {
public:
    PatchArchive() {
        std::mt19937 random(7);
        for (int folder = 0; folder < kFolders; ++folder) {
            for (int file = 0; file < kFilesPerFolder; ++file) {
                TestSupport::ZipFixtureEntry entry;
                entry.name = "data/" + std::to_string(folder) + "/file" + std::to_string(file) + ".bin";
                entry.data.resize(kFileSize);
                for (std::size_t i = 0; i < kFileSize; ++i) {
                    entry.data[i] = i % 2 == 0 ? static_cast<char>(random()) : static_cast<char>('a' + i % 7);
                }
                m_entries.push_back(std::move(entry));
            }
        }
        m_ready = TestSupport::WriteZipFixture(Path(), m_entries);
    }

    bool IsReady() const { return m_ready; }
    std::string Path() const { return m_folder.File("patch.zip"); }
    std::string Folder() const { return m_folder.Path(); }
    const std::vector<TestSupport::ZipFixtureEntry>& Entries() const { return m_entries; }

    // True when every file of the tree has its entry's size (the last one read back whole).
    bool TreeIsComplete() const {
        std::error_code error;
        for (const TestSupport::ZipFixtureEntry& entry : m_entries) {
            if (std::filesystem::file_size(m_folder.File(entry.name), error) != entry.data.size() || error) {
                return false;
            }
        }
        return TestSupport::TempDir::Read(m_folder.File(m_entries.back().name)) == m_entries.back().data;
    }

    void RemoveTree() const {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder.File("data"), ignored);
    }

private:
    TestSupport::TempDir m_folder;
    std::vector<TestSupport::ZipFixtureEntry> m_entries;
    bool m_ready = false;
};

PatchArchive& Archive() {
    static PatchArchive archive;
    return archive;
}

bool HaveUnzip() {
    static const bool have = std::system("unzip -v > /dev/null 2>&1") == 0;
    return have;
}

bool Unzip(const PatchArchive& archive) {
    const std::string command = "unzip -o -q '" + archive.Path() + "' -d '" + archive.Folder() + "'";
    return std::system(command.c_str()) == 0;
}

// The same bytes written over the same files, for machines without unzip.
bool WritePlain(const PatchArchive& archive) {
    for (const TestSupport::ZipFixtureEntry& entry : archive.Entries()) {
        std::FILE* file = std::fopen((archive.Folder() + "/" + entry.name).c_str(), "wb");
        if (file == nullptr) {
            return false;
        }
        const bool written = std::fwrite(entry.data.data(), 1, entry.data.size(), file) == entry.data.size();
        if (std::fclose(file) != 0 || !written) {
            return false;
        }
    }
    return true;
}

// Makes sure the tree exists; false (with the benchmark skipped) when the archive or tree cannot be made.
bool PrepareTree(benchmark::State& state) {
    PatchArchive& archive = Archive();
    if (!archive.IsReady()) {
        state.SkipWithError("the archive could not be written");
        return false;
    }
    if (!archive.TreeIsComplete() && Engine::ZipExtractor(archive.Path().c_str()).Extract() != 0) {
        state.SkipWithError("the first extraction failed");
        return false;
    }
    return true;
}

void Finish(benchmark::State& state) {
    if (!state.error_occurred() && !Archive().TreeIsComplete()) {
        state.SkipWithError("the tree is not complete after the extraction");
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(kFolders * kFilesPerFolder * kFileSize));
}

void BM_ZipExtractorOverTree(benchmark::State& state) {
    if (!PrepareTree(state)) {
        return;
    }
    for (auto _ : state) {
        if (Engine::ZipExtractor(Archive().Path().c_str()).Extract() != 0) {
            state.SkipWithError("extraction failed");
            break;
        }
    }
    Finish(state);
}
BENCHMARK(BM_ZipExtractorOverTree)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline over the same tree.
void BM_BaselineOverTree(benchmark::State& state) {
    if (!PrepareTree(state)) {
        return;
    }
    const bool unzip = HaveUnzip();
    state.SetLabel(unzip ? "unzip -o -q" : "plain write of the same bytes (no unzip)");
    for (auto _ : state) {
        if (!(unzip ? Unzip(Archive()) : WritePlain(Archive()))) {
            state.SkipWithError("the baseline failed");
            break;
        }
    }
    Finish(state);
}
BENCHMARK(BM_BaselineOverTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipExtractorFreshTree(benchmark::State& state) {
    if (!PrepareTree(state)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Archive().RemoveTree();
        state.ResumeTiming();
        if (Engine::ZipExtractor(Archive().Path().c_str()).Extract() != 0) {
            state.SkipWithError("extraction failed");
            break;
        }
    }
    Finish(state);
}
BENCHMARK(BM_ZipExtractorFreshTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineFreshTree(benchmark::State& state) {
    if (!PrepareTree(state)) {
        return;
    }
    const bool unzip = HaveUnzip();
    state.SetLabel(unzip ? "unzip -o -q" : "plain write of the same bytes (no unzip)");
    for (auto _ : state) {
        state.PauseTiming();
        Archive().RemoveTree();
        if (!unzip) {
            for (int folder = 0; folder < kFolders; ++folder) {
                std::filesystem::create_directories(Archive().Folder() + "/data/" + std::to_string(folder));
            }
        }
        state.ResumeTiming();
        if (!(unzip ? Unzip(Archive()) : WritePlain(Archive()))) {
            state.SkipWithError("the baseline failed");
            break;
        }
    }
    Finish(state);
}
BENCHMARK(BM_BaselineFreshTree)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace ZipExtractorBenches
