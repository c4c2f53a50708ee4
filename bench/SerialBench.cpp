// The tagged serialisation per byte of an upload and a reply: a crash upload written and wrapped in the
// envelope, and a strategy reply whose unknown nested fields the reader skips. Each runs beside a memcpy of
// the same bytes into a reserved buffer, the floor any encoder or decoder of them stands on; allocations per
// iteration are counted through the global operator new.
#include "sdk/serial/ExceptionUploadRecords.h"
#include "sdk/serial/FyxRecords.h"
#include "sdk/serial/UniPacket.h"

#include "bench/AllocationCounts.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace SerialBenches {

using SerialBenchPacket =
    analyticsquib::UniPacket<analyticsplo::BufferWriter, analyticsplo::BufferReader, std::allocator>;

ExceptionUploadPackage SerialBenchCrashes() {
    ExceptionUploadPackage package;
    for (int n = 0; n < 3; ++n) {
        exceptionupload::ExceptionUpload crash;
        crash.exceptionType = "SIGSEGV";
        crash.excepitonAddress = "0x0000000000000010";
        crash.hash = "5f2c0a9e" + std::to_string(n);
        crash.cashTime = 1700000000000 + n;
        crash.threadName = "main";
        crash.callStack = std::string(4000, 'c');
        crash.mobileInfo.brand = "brand";
        crash.mobileInfo.model = "model";
        crash.mobileInfo.valueMap = {{"a", "1"}, {"b", "2"}};
        crash.runInfo.battery = 0.5f;
        exceptionupload::Attachment log;
        log.type = 1;
        log.fileName = "crash.log";
        log.data.resize(200 * 1024);
        for (size_t i = 0; i < log.data.size(); ++i)
            log.data[i] = static_cast<char>('a' + i % 26);
        crash.attachmentList.push_back(log);
        for (int image = 0; image < 50; ++image) {
            exceptionupload::AppInfo info;
            info.processName = "libimage" + std::to_string(image) + ".so";
            info.processUUID = "0123456789abcdef0123456789abcdef";
            info.processBaseAddr = "0x7f0000000000";
            crash.appInfoList.push_back(info);
        }
        package.list.push_back(crash);
    }
    return package;
}

// Writes the body, files it in a request package and encodes the envelope.
void SerialBenchEncodeUpload(const ExceptionUploadPackage& package, analyticsplo::YnxWriter& body,
                             SerialBenchPacket& packet, std::string& out) {
    body.setLength(0);
    body.write(package.list, 0);
    fyx::RequestPackage request;
    request.cmd = 206;
    request.sBuffer.assign(body.getBuffer(), body.getBuffer() + body.getLength());
    packet.put("detail", request);
    packet.encode(out);
}

void BM_SerialCrashUploadEncode(benchmark::State& state) {
    const ExceptionUploadPackage package = SerialBenchCrashes();
    analyticsplo::YnxWriter body;
    SerialBenchPacket packet;
    packet.servantName = "upload";
    packet.funcName = "access";
    std::string out;
    SerialBenchEncodeUpload(package, body, packet, out);
    const int64_t before = BenchAllocations::Total();
    for (auto _ : state) {
        SerialBenchEncodeUpload(package, body, packet, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAllocations::Total() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_SerialCrashUploadEncode);

void BM_SerialCrashUploadMemcpy(benchmark::State& state) {
    const ExceptionUploadPackage package = SerialBenchCrashes();
    analyticsplo::YnxWriter body;
    SerialBenchPacket packet;
    packet.servantName = "upload";
    packet.funcName = "access";
    std::string encoded;
    SerialBenchEncodeUpload(package, body, packet, encoded);
    std::vector<char> copy;
    copy.reserve(encoded.size());
    const int64_t before = BenchAllocations::Total();
    for (auto _ : state) {
        copy.resize(encoded.size());
        std::memcpy(copy.data(), encoded.data(), encoded.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAllocations::Total() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(encoded.size()));
}
BENCHMARK(BM_SerialCrashUploadMemcpy);

// A common-strategy reply whose module records carry 1,000 unknown nested fields between them.
std::string SerialBenchStrategyReply() {
    analyticsplo::YnxWriter os;
    os.writeHead(analyticsplo::List, 0);
    os.write(int32_t{10}, 0);
    for (int module = 0; module < 10; ++module) {
        os.writeHead(analyticsplo::StructBegin, 0);
        os.write(int32_t{module}, 0);
        os.write(std::string("https://example.invalid/upload"), 1);
        os.write(true, 2);
        for (int unknown = 0; unknown < 100; ++unknown) {
            const auto tag = static_cast<uint8_t>(3 + unknown);
            os.writeHead(analyticsplo::StructBegin, tag);
            os.write(int64_t{1} << 40, 0);
            os.write(std::string("padding padding padding"), 1);
            os.write(analyticsplo::ynx::StringMap{{"k", "v"}, {"key", "value"}}, 2);
            os.writeHead(analyticsplo::StructBegin, 3);
            os.write(int32_t{70000}, 0);
            os.write(std::vector<char>(16, 'b'), 1);
            os.writeByte(analyticsplo::StructEnd);
            os.writeByte(analyticsplo::StructEnd);
        }
        os.writeByte(analyticsplo::StructEnd);
    }
    os.writeHead(analyticsplo::StructBegin, 1);
    os.write(std::string("key"), 0);
    os.write(std::string("pub"), 1);
    os.write(int32_t{1}, 2);
    os.write(int32_t{2}, 3);
    os.writeByte(analyticsplo::StructEnd);
    os.write(int32_t{0}, 2);
    os.write(int32_t{86400}, 3);
    os.write(std::string("https://example.invalid"), 4);

    analyticsplo::YnxWriter response;
    response.writeHead(analyticsplo::StructBegin, 0);
    response.write(int8_t{0}, 0);
    response.write(int32_t{300}, 1);
    response.write(std::vector<char>(os.getBuffer(), os.getBuffer() + os.getLength()), 2);
    response.write(std::string("127.0.0.1"), 3);
    response.writeByte(analyticsplo::StructEnd);
    SerialBenchPacket packet;
    packet.servantName = "upload";
    packet.funcName = "access";
    packet.attributes["detail"]["common.ResponsePackage"].assign(response.getBuffer(),
                                                                 response.getBuffer() + response.getLength());
    std::string out;
    packet.encode(out);
    return out;
}

void BM_SerialStrategyReplyDecode(benchmark::State& state) {
    const std::string reply = SerialBenchStrategyReply();
    const int64_t before = BenchAllocations::Total();
    for (auto _ : state) {
        SerialBenchPacket packet;
        packet.decode(reply.data(), reply.size());
        const fyx::ResponsePackage response = packet.get<fyx::ResponsePackage>("detail");
        analyticsplo::YnxReader is;
        is.setBuffer(response.sBuffer.data(), response.sBuffer.size());
        fyx::CommonStrategy strategy;
        strategy.readFrom(is);
        benchmark::DoNotOptimize(strategy.moduleStrategys.data());
        if (strategy.moduleStrategys.size() != 10)
            state.SkipWithError("strategy not read");
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAllocations::Total() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_SerialStrategyReplyDecode);

void BM_SerialStrategyReplyMemcpy(benchmark::State& state) {
    const std::string reply = SerialBenchStrategyReply();
    std::vector<char> copy;
    copy.reserve(reply.size());
    const int64_t before = BenchAllocations::Total();
    for (auto _ : state) {
        copy.resize(reply.size());
        std::memcpy(copy.data(), reply.data(), reply.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAllocations::Total() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_SerialStrategyReplyMemcpy);

} // namespace SerialBenches
