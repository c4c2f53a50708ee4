// Downloading 50 MB over loopback through the patcher's Download (progress messages, partial-file
// retry, file opened at the first block) against a bare libcurl transfer into a file.
#include "engine/resources/ResourcePatcher.h"
#include "devworld/LoopbackHttpServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace DownloadBenches {

// Decimal megabytes: 50,000,000 bytes, not 50 MiB. Both benchmarks derive their byte rate from it.
constexpr std::size_t kSize = 50 * 1000 * 1000;

struct Fixture {
    Fixture() {
        server.SetContent("/big.bin", std::string(kSize, 'd'));
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelvarin-download-bench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's writable
        // buffer. Afterwards pattern holds the name of the folder it made.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder = pattern;
        url = server.GetBaseUrl() + "/big.bin";
        target = folder + "/big.bin";
    }
    ~Fixture() {
        // The server stops before its files' folder goes. The error_code overload keeps a failed
        // removal from throwing out of the destructor.
        server.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    TestSupport::LoopbackHttpServer server;
    std::string folder;
    std::string url;
    std::string target;
};

// The fixture is built on the first call and lives until the program exits, so both benchmarks
// share one server, one folder and one target path, and setup stays outside their timed loops.
Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

// The argument, 0 or 1, becomes Download's third parameter and is reported as "quiet". A nonzero
// return counts as failure.
void BM_PatcherDownload(benchmark::State& state) {
    Fixture& fixture = GetFixture();
    Game::ResourcePatcher patcher;
    for (auto _ : state) {
        if (patcher.Download(fixture.url.c_str(), fixture.target.c_str(), state.range(0) != 0, false) != 0) {
            state.SkipWithError("download failed");
            // SkipWithError does not leave the loop by itself, hence the break.
            break;
        }
        // The progress messages a frame would deliver.
        patcher.ProcessMessages();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSize));
}
BENCHMARK(BM_PatcherDownload)->Arg(0)->Arg(1)->ArgName("quiet")->Unit(benchmark::kMillisecond);

// libcurl passes size as 1, so the item count fwrite returns equals the bytes written. A smaller
// count makes libcurl stop the transfer with a write error.
size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

void BM_BareCurlToFile(benchmark::State& state) {
    Fixture& fixture = GetFixture();
    for (auto _ : state) {
        std::FILE* file = std::fopen(fixture.target.c_str(), "wb");
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, fixture.url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        const CURLcode result = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        // Closing flushes the buffered tail inside the timed loop, and it comes before the result
        // check so that a failed transfer also gives up its file.
        std::fclose(file);
        if (result != CURLE_OK) {
            state.SkipWithError("download failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSize));
}
BENCHMARK(BM_BareCurlToFile)->Unit(benchmark::kMillisecond);

} // namespace DownloadBenches
