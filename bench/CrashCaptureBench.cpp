// The crash SDK's capture work: the report written from a captured context (threads, the crashed stack
// walked and each frame's image found, registers, images), beside a bare libunwind step loop over the same
// stack; 256 image lookups in 400 images, beside std::upper_bound on a sorted copy; and one crash saved into
// a store of 100 (its file and the record table rewritten atomically), beside plain writes of the same bytes.
#include "platform/foundation/AppFolders.h"
#include "platform/keychain/Keychain.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxCrashReportWriter.h"
#include "sdk/crash/FyxExpObj.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxModelBase.h"
#include "tests/support/ResetProcessState.h"
#include "devworld/TempDir.h"

#include <benchmark/benchmark.h>

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <fcntl.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace CrashCaptureBenches {

void CrashCaptureBenchNoSleep(double) {}

// A Documents folder of its own, the SDK quiet, the waits after an early crash skipped.
class CrashCaptureBenchFolder {
public:
    CrashCaptureBenchFolder() {
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("keychain"));
        CrashReporter::setLogLevel(0);
        FyxCrashReportWriter::SetSleepFunction(&CrashCaptureBenchNoSleep);
        FyxModelBase::getDefualtAnaModel().setStartTime(0);
    }
    ~CrashCaptureBenchFolder() {
        FyxCrashReportWriter::Release();
        TestSupport::ResetProcessState();
    }
    std::string File(const std::string& name) const { return m_dir.File(name); }

private:
    TestSupport::TempDir m_dir;
};

// A few frames below the benchmark, so both walks have a stack of some depth to step through.
template <int Depth>
__attribute__((noinline)) void CrashCaptureBenchAtDepth(benchmark::State& state,
                                                        void (*body)(benchmark::State&)) {
    if constexpr (Depth == 0) {
        body(state);
    } else {
        CrashCaptureBenchAtDepth<Depth - 1>(state, body);
        benchmark::ClobberMemory();
    }
}

void CrashCaptureBenchWriteReport(benchmark::State& state) {
    CrashCaptureBenchFolder folder;
    if (!FyxCrashReportWriter::Prepare()) {
        state.SkipWithError("no capture file");
        return;
    }
    ucontext_t context{};
    getcontext(&context);
    siginfo_t info{};
    info.si_code = SEGV_MAPERR;
    info.si_addr = reinterpret_cast<void*>(0x10);
    const std::string capture =
        FyxFilePersistHandler::sharedInstance().folderPath() + "/" + FyxCrashHandler::kCaptureFileName;
    std::int64_t written = 0;
    for (auto _ : state) {
        if (!FyxCrashReportWriter::writeCrashReport(&context, SIGSEGV, &info)) {
            state.SkipWithError("report not written");
            break;
        }
        // The capture file grows by a report per pass: start it again now and then, off the clock.
        if (++written % 512 == 0) {
            state.PauseTiming();
            FyxCrashReportWriter::Release();
            unlink(capture.c_str());
            FyxCrashReportWriter::Prepare();
            state.ResumeTiming();
        }
    }
    state.counters["report_bytes"] = static_cast<double>(FyxCrashReportWriter::LastReportForTesting().size());
}

void BM_CrashWriteReportFromContext(benchmark::State& state) {
    CrashCaptureBenchAtDepth<8>(state, &CrashCaptureBenchWriteReport);
}
BENCHMARK(BM_CrashWriteReportFromContext);

void CrashCaptureBenchBareUnwind(benchmark::State& state) {
    ucontext_t context{};
    getcontext(&context);
    int frames = 0;
    for (auto _ : state) {
        unw_cursor_t cursor;
        if (unw_init_local2(&cursor, &context, UNW_INIT_SIGNAL_FRAME) != 0) {
            state.SkipWithError("no cursor");
            break;
        }
        frames = 0;
        for (; frames < FyxCrashReportWriter::kMaxFrames; ++frames) {
            unw_word_t ip = 0;
            if (unw_get_reg(&cursor, UNW_REG_IP, &ip) != 0 || ip == 0) {
                break;
            }
            benchmark::DoNotOptimize(ip);
            if (unw_step(&cursor) <= 0) {
                break;
            }
        }
    }
    state.counters["frames"] = frames;
}

void BM_CrashBareUnwindSameStack(benchmark::State& state) {
    CrashCaptureBenchAtDepth<8>(state, &CrashCaptureBenchBareUnwind);
}
BENCHMARK(BM_CrashBareUnwindSameStack);

// 400 images of 512 KB text, 1 MB apart, and 256 addresses: most inside one, some in the gaps.
struct CrashCaptureBenchImages {
    static constexpr int kImages = 400;
    static constexpr int kLookups = 256;
    std::vector<FyxCrashReportWriter::ImageInfo> images;
    std::vector<uint64_t> addresses;

    CrashCaptureBenchImages() : images(kImages) {
        std::mt19937_64 random(7);
        for (int i = 0; i < kImages; ++i) {
            FyxCrashReportWriter::ImageInfo& image = images[static_cast<std::size_t>(i)];
            std::snprintf(image.path, sizeof image.path, "/usr/lib/libimage%03d.so", i);
            image.name = image.path + 9;
            image.header = 0x7f0000000000ull + static_cast<uint64_t>(i) * 0x100000;
            image.textSize = 0x80000;
            std::snprintf(image.arch, sizeof image.arch, "x86_64");
            image.index = static_cast<uint32_t>(i);
        }
        // Listed as dl_iterate_phdr gives them: not in address order.
        std::shuffle(images.begin(), images.end(), random);
        std::uniform_int_distribution<uint64_t> offset(0, static_cast<uint64_t>(kImages) * 0x100000 - 1);
        for (int i = 0; i < kLookups; ++i) {
            addresses.push_back(0x7f0000000000ull + offset(random));
        }
    }
};

void BM_CrashFindImage256In400(benchmark::State& state) {
    const CrashCaptureBenchImages data;
    FyxCrashReportWriter::SetImagesForTesting(data.images.data(), static_cast<int>(data.images.size()));
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (uint64_t address : data.addresses) {
            const FyxCrashReportWriter::ImageInfo* image = FyxCrashReportWriter::FindImage(address);
            benchmark::DoNotOptimize(image);
            found += image != nullptr ? 1 : 0;
        }
    }
    state.counters["found"] = found;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * CrashCaptureBenchImages::kLookups);
    FyxCrashReportWriter::loadImageInfos();
}
BENCHMARK(BM_CrashFindImage256In400);

// The floor: a copy sorted by start address (ties keep list order, so the last holding image still wins
// among equal starts) searched with std::upper_bound. The sort is made once, outside the loop.
void BM_CrashUpperBound256In400SortedCopy(benchmark::State& state) {
    const CrashCaptureBenchImages data;
    std::vector<FyxCrashReportWriter::ImageInfo> sorted = data.images;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.header < b.header; });
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (uint64_t address : data.addresses) {
            auto after =
                std::upper_bound(sorted.begin(), sorted.end(), address,
                                 [](uint64_t value, const auto& image) { return value < image.header; });
            const FyxCrashReportWriter::ImageInfo* image = nullptr;
            if (after != sorted.begin()) {
                const auto& candidate = *std::prev(after);
                if (address <= candidate.header + candidate.textSize) {
                    image = &candidate;
                }
            }
            benchmark::DoNotOptimize(image);
            found += image != nullptr ? 1 : 0;
        }
    }
    state.counters["found"] = found;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * CrashCaptureBenchImages::kLookups);
}
BENCHMARK(BM_CrashUpperBound256In400SortedCopy);

// A crash about as large as a stored report: 8 KB of stack text.
std::shared_ptr<FyxExpObj> CrashCaptureBenchCrash(const std::string& hash, int64_t time) {
    auto crash = std::make_shared<FyxExpObj>();
    crash->hash = hash;
    crash->time = time;
    crash->cashTime = time;
    crash->dcount = 1;
    crash->exceptionType = "SIGSEGV";
    crash->excepitonAddress = "0x0000000000000010";
    crash->threadName = "main";
    for (int frame = 0; crash->callStack.size() < 8192; ++frame) {
        crash->callStack += std::to_string(frame) + "  libgame.so  0x00007f3a" +
                            std::to_string(100000 + frame * 37) + " Engine::Update + " +
                            std::to_string(frame * 13) + "\n";
    }
    return crash;
}

constexpr int64_t kCrashCaptureBenchTime = 1425690301000;

void CrashCaptureBenchFillStore(FyxFilePersistHandler& store) {
    store.loadAllDatas();
    for (int i = 0; i < 100; ++i) {
        store.saveOneCrash(
            CrashCaptureBenchCrash("H" + std::to_string(1000 + i), kCrashCaptureBenchTime + i * 1000));
    }
}

void BM_CrashSaveOneCrashInto100(benchmark::State& state) {
    CrashCaptureBenchFolder folder;
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    CrashCaptureBenchFillStore(store);
    const std::shared_ptr<FyxExpObj> crash = CrashCaptureBenchCrash("NEW", kCrashCaptureBenchTime + 500000);
    for (auto _ : state) {
        if (!store.saveOneCrash(crash)) {
            state.SkipWithError("not saved");
            break;
        }
        state.PauseTiming();
        store.deleteCrash(crash);
        crash->storeKey.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrashSaveOneCrashInto100);

bool CrashCaptureBenchPlainWrite(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return close(fd) == 0 && ok;
}

// The floor: the same two files' bytes (the crash and the table of 101 records) written plainly.
void BM_CrashPlainWriteOfTheSameBytes(benchmark::State& state) {
    CrashCaptureBenchFolder folder;
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    CrashCaptureBenchFillStore(store);
    const std::shared_ptr<FyxExpObj> crash = CrashCaptureBenchCrash("NEW", kCrashCaptureBenchTime + 500000);
    store.saveOneCrash(crash);
    const std::string crashBytes = crash->encodeData();
    std::ifstream table(store.crashMetaFile(), std::ios::binary);
    std::stringstream tableBytes;
    tableBytes << table.rdbuf();
    const std::string crashPath = folder.File("plain_crash.data");
    const std::string tablePath = folder.File("plain_meta.data");
    for (auto _ : state) {
        if (!CrashCaptureBenchPlainWrite(crashPath, crashBytes) ||
            !CrashCaptureBenchPlainWrite(tablePath, tableBytes.str())) {
            state.SkipWithError("not written");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(crashBytes.size() + tableBytes.str().size());
}
BENCHMARK(BM_CrashPlainWriteOfTheSameBytes);

} // namespace CrashCaptureBenches
