// The crash SDK's upload packing per exchange: a 64 KB strategy reply opened (envelope, DES, gunzip,
// strategy records) where the HTTP layer answers, and a 30,720-byte crash body built (record, gzip, DES,
// envelope). Each runs beside zlib's compress2/uncompress and libtomcrypt's DES-CBC of the same bytes
// alone, the floor the packing stands on.
#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxReqDataPackage.h"
#include "sdk/crash/FyxRequestPackage.h"
#include "sdk/crash/FyxResponsePackage.h"
#include "sdk/crash/FyxZipUtil.h"
#include "tests/support/CrashUploadPeer.h"
#include "tests/support/SerialPeer.h"

#include <benchmark/benchmark.h>
#include <tomcrypt.h>
// libtomcrypt defines byte() as a macro, which later headers use as a name.
#undef byte
#include <zlib.h>

#include <string>
#include <vector>

namespace CrashUploadBenches {

using TestSupport::CrashUploadPeer;

constexpr std::size_t kCrashBodyBytes = 30720;
const std::string kCrashBenchKey = "%+&Z~Z&?";
const std::string kCrashBenchReplyKey = "W[%T%T%]";

class CrashBenchPayload : public FyxPayloadObject, public FyxObjTransToYnxBufferProtocol {
public:
    explicit CrashBenchPayload(std::string bytes) : m_bytes(std::move(bytes)) {}
    void setDataToBuffer(analyticsplo::YnxWriter* stream) override { stream->write(m_bytes, 0); }

private:
    std::string m_bytes;
};

// Text that compresses about as a crash report does: repeated frames with varying addresses.
std::string CrashBenchText(std::size_t size) {
    std::string text;
    for (unsigned n = 0; text.size() < size; ++n) {
        text += std::to_string(n % 64) + "   libgame.so   0x00007f" + std::to_string(1000000 + n * 7919) +
                " Engine::Update + " + std::to_string(n * 13 % 997) + "\n";
    }
    text.resize(size);
    return text;
}

std::vector<char> CrashBenchMix(std::size_t size) {
    fyx::CommonStrategy common;
    common.securityStrategy.encKey = kCrashBenchKey;
    common.securityStrategy.encPubKey = kCrashBenchReplyKey;
    common.securityStrategy.encAlg = 1;
    common.securityStrategy.zipAlg = 2;
    common.queryInterval = 6;
    common.url = "https://fyx.quenmar.com/analytics/upload";
    const std::string text = CrashBenchText(size);
    for (std::size_t at = 0; at < size; at += 200) {
        fyx::ModuleStrategy module;
        module.moduleKey = static_cast<int32_t>(at / 200);
        module.uploadUrl = text.substr(at, 200);
        common.moduleStrategys.push_back(module);
    }
    analyticsplo::YnxWriter writer;
    writer.write(std::map<int32_t, std::vector<char>>{{300, TestSupport::SerialPeer::EncodeBody(common)}}, 0);
    return std::vector<char>(writer.getBuffer(), writer.getBuffer() + writer.getLength());
}

std::string CrashBenchCbc(const std::string& data, bool encrypt) {
    return CrashUploadPeer::DesCbc(data, kCrashBenchKey, encrypt);
}

void BM_CrashOpenStrategyReply64K(benchmark::State& state) {
    FyxCrashModule::sharedInstance();
    fyx::ResponsePackage response;
    response.cmd = 305;
    const std::vector<char> mix = CrashBenchMix(64 * 1024);
    const std::string sealed = CrashUploadPeer::DesCbc(
        CrashUploadPeer::Gzip(std::string(mix.begin(), mix.end())), kCrashBenchReplyKey, true);
    response.sBuffer.assign(sealed.begin(), sealed.end());
    response.encryType = 1;
    response.zipType = 2;
    const std::string reply = TestSupport::SerialPeer::EncodeReply(0, "detail", response);
    FyxReqDataPackage data;
    for (auto _ : state) {
        std::shared_ptr<FyxError> error;
        std::shared_ptr<FyxResponsePackage> package = data.initWithRspData(reply, &error);
        benchmark::DoNotOptimize(package);
        if (!package) {
            state.SkipWithError("reply not opened");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(mix.size()));
}
BENCHMARK(BM_CrashOpenStrategyReply64K);

void BM_CrashUncompressAndDecipher64K(benchmark::State& state) {
    const std::vector<char> mix = CrashBenchMix(64 * 1024);
    const std::string plain(mix.begin(), mix.end());
    uLongf packedSize = compressBound(static_cast<uLong>(plain.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()),
              Z_DEFAULT_COMPRESSION);
    packed.resize(packedSize);
    const std::string sealed = CrashBenchCbc(packed, true);
    std::string out(plain.size(), '\0');
    for (auto _ : state) {
        const std::string opened = CrashBenchCbc(sealed, false);
        uLongf outSize = static_cast<uLongf>(out.size());
        uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize,
                   reinterpret_cast<const Bytef*>(opened.data()), static_cast<uLong>(opened.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
}
BENCHMARK(BM_CrashUncompressAndDecipher64K);

void BM_CrashBuildCrashBody30K(benchmark::State& state) {
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    FyxReqDataPackage data;
    data.requestPackage = FyxRequestPackage::initWithData(
        model, 206, std::make_shared<CrashBenchPayload>(CrashBenchText(kCrashBodyBytes)));
    for (auto _ : state) {
        std::shared_ptr<FyxError> error;
        std::optional<std::string> body = data.createReqData(&error);
        benchmark::DoNotOptimize(body);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kCrashBodyBytes));
}
BENCHMARK(BM_CrashBuildCrashBody30K);

void BM_CrashCompressAndEncipher30K(benchmark::State& state) {
    const std::string plain = CrashBenchText(kCrashBodyBytes);
    std::string packed(compressBound(static_cast<uLong>(plain.size())), '\0');
    for (auto _ : state) {
        uLongf packedSize = static_cast<uLongf>(packed.size());
        compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()),
                  Z_DEFAULT_COMPRESSION);
        const std::string sealed = CrashBenchCbc(packed.substr(0, packedSize), true);
        benchmark::DoNotOptimize(sealed.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
}
BENCHMARK(BM_CrashCompressAndEncipher30K);

// A reply that expands a thousandfold (4 MiB of zero bytes in about 4 KB): the output grows by doubling, not
// by half the input at a time, which copied the output over some two thousand times.
void BM_CrashUnzipDenseReply4M(benchmark::State& state) {
    const std::string plain(4u << 20, '\0');
    const std::string packed = CrashUploadPeer::Gzip(plain);
    FyxZip* zip = FyxZipUtil::getFyxZipUtil(2);
    for (auto _ : state) {
        const std::optional<std::string> opened = zip->unzip(packed);
        if (!opened || opened->size() != plain.size()) {
            state.SkipWithError("the reply did not open whole");
            break;
        }
        benchmark::DoNotOptimize(opened->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
}
BENCHMARK(BM_CrashUnzipDenseReply4M);

} // namespace CrashUploadBenches
