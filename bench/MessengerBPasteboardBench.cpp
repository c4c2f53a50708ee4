/*
 * Compares sending a 10 MiB payload through the messenger share path and the general pasteboard
 * with writing and reading the same number of bytes in one plain file. Both benchmarks work inside
 * a temporary directory, stop with an error when the size read back is wrong, and report
 * throughput from the payload size. The gap between them is what serialization and the pasteboard
 * add.
 */
#include "sdk/messenger_b/AppCommunicate.h"
#include "sdk/messenger_b/AppCommunicateData.h"
#include "sdk/messenger_b/MWApiObject.h"
#include "sdk/messenger_b/MoorloApiUtil.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Pasteboard.h"

#include "tests/support/ResetProcessState.h"
#include "devworld/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace MessengerBPasteboardBenches {

// 10 * 1024 * 1024 bytes.
constexpr std::size_t kLargestObject = 10485760;

// A share carrying the largest app-extend object, written to the general pasteboard and read back.
void BM_MessengerBLargestMessageThroughGeneralPasteboard(benchmark::State& state) {
    TestSupport::TempDir dir;
    Platform::Pasteboard::SetRootFolder(dir.File("runtime"));
    Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kSystemVersionKey, "8.1");
    SendMessageToMWReq req;
    auto message = MWMediaMessage::message();
    auto object = MWAppExtendObject::object();
    object->setExtInfo(std::string("ext"));
    object->setFileData(std::vector<std::uint8_t>(kLargestObject, 0x5A));
    message->setMediaObject(object);
    req.setMessage(message);
    for (auto _ : state) {
        AppCommunicateData data;
        // The request is serialized first, and the pasteboard write runs only if that succeeded.
        // Both happen in every iteration, so both are timed.
        if (!data.ReqToData(&req) || !AppCommunicate::setAppCommunicateData(&data, std::string("wx1"))) {
            state.SkipWithError("write failed");
            break;
        }
        // Must use the same app ID as the write above.
        const auto back = AppCommunicate::appCommunicateDataForAppID(std::string("wx1"));
        if (!back || !back->fileData() || back->fileData()->size() != kLargestObject) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(back);
    }
    // The payload counts once per iteration although it is both written and read; the plain file
    // benchmark counts the same way, so the two rates compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLargestObject));
    // The pasteboard root and the system version were set on process-wide objects, so they are
    // reset before the next benchmark, while the directory still exists.
    TestSupport::ResetProcessState();
}
BENCHMARK(BM_MessengerBLargestMessageThroughGeneralPasteboard)->Unit(benchmark::kMillisecond);

// The same bytes written to one plain file and read back.
void BM_MessengerBSameBytesThroughPlainFile(benchmark::State& state) {
    TestSupport::TempDir dir;
    const std::string path = dir.File("plain");
    const std::vector<char> bytes(kLargestObject, 0x5A);
    for (auto _ : state) {
        {
            // The inner scope closes the stream, which flushes it, before the file is opened for
            // reading; otherwise the tail could be missing.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(path, std::ios::binary);
        // The iterators are single-pass, so the vector can't know the size ahead and grows as it
        // reads. That growth is part of the time.
        std::vector<char> back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (back.size() != kLargestObject) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLargestObject));
}
BENCHMARK(BM_MessengerBSameBytesThroughPlainFile)->Unit(benchmark::kMillisecond);

} // namespace MessengerBPasteboardBenches
