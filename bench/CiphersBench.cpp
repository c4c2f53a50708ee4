// The kit's AES and RC4 envelopes against libtomcrypt's raw ECB and stream routines over the same bytes.
#include "transport/CryptoAesKey.h"
#include "transport/CryptoRc4Key.h"

#include <benchmark/benchmark.h>
#include <tomcrypt.h>

#include <vector>

using namespace Netkit;

namespace {

void BM_AesEnvelope(benchmark::State& state) {
    std::vector<unsigned char> key(16, 7), plain(static_cast<size_t>(state.range(0)), 1),
        out(plain.size() + 64);
    CCryptoAesKey aes;
    aes.MakeKey(key.data(), 16, 16);
    for (auto _ : state) {
        int length = static_cast<int>(out.size());
        benchmark::DoNotOptimize(
            aes.Encrypt(plain.data(), static_cast<int>(plain.size()), out.data(), &length));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AesEnvelope)->Arg(64)->Arg(1024)->Arg(16384);

void BM_LibtomcryptAesEcb(benchmark::State& state) {
    std::vector<unsigned char> key(16, 7), data(static_cast<size_t>(state.range(0)) + 16, 1);
    symmetric_key schedule;
    aes_setup(key.data(), 16, 0, &schedule);
    for (auto _ : state) {
        for (size_t at = 0; at + 16 <= data.size(); at += 16)
            aes_ecb_encrypt(data.data() + at, data.data() + at, &schedule);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LibtomcryptAesEcb)->Arg(64)->Arg(1024)->Arg(16384);

void BM_Rc4Envelope(benchmark::State& state) {
    std::vector<unsigned char> key(256, 9), plain(static_cast<size_t>(state.range(0)), 1),
        out(plain.size() + 4);
    CCryptoRc4Key rc4;
    rc4.SetKey(key.data(), 256);
    for (auto _ : state) {
        int length = static_cast<int>(out.size());
        benchmark::DoNotOptimize(
            rc4.Encrypt(plain.data(), static_cast<int>(plain.size()), out.data(), &length));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Rc4Envelope)->Arg(64)->Arg(1024)->Arg(16384);

void BM_LibtomcryptRc4Stream(benchmark::State& state) {
    std::vector<unsigned char> key(256, 9), data(static_cast<size_t>(state.range(0)) + 4, 1);
    for (auto _ : state) {
        // The kit restarts the stream for every message, so the reference does too.
        rc4_state stream;
        rc4_stream_setup(&stream, key.data(), 256);
        rc4_stream_crypt(&stream, data.data(), data.size(), data.data());
        rc4_stream_done(&stream);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LibtomcryptRc4Stream)->Arg(64)->Arg(1024)->Arg(16384);

} // namespace
