// The kit's AES and RC4 envelopes against libtomcrypt's raw ECB and stream routines over the same bytes, at
// 1 KB and 64 KB (and a small message). An envelope should stay within 1.2 times its raw cipher.
#include "transport/CryptoAesKey.h"
#include "transport/CryptoRc4Key.h"

#include <benchmark/benchmark.h>
#include <tomcrypt.h>

#include <vector>

using namespace Netkit;

namespace {

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(64)->Arg(1024)->Arg(65536);
}

void BM_AesEnvelope(benchmark::State& state) {
    std::vector<unsigned char> key(16, 7), plain(static_cast<size_t>(state.range(0)), 1),
        out(plain.size() + 64);
    CCryptoAesKey aes;
    aes.MakeKey(key.data(), 16, 16);
    const int expected = aes.GetEnvelopeLength(static_cast<int>(plain.size()));
    for (auto _ : state) {
        int length = static_cast<int>(out.size());
        if (!aes.Encrypt(plain.data(), static_cast<int>(plain.size()), out.data(), &length) ||
            length != expected) {
            state.SkipWithError("the envelope was not made");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AesEnvelope)->Apply(Sizes);

void BM_AesEnvelopeOpen(benchmark::State& state) {
    std::vector<unsigned char> key(16, 7), plain(static_cast<size_t>(state.range(0)), 1),
        sealed(plain.size() + 64), out(sealed.size());
    CCryptoAesKey aes;
    aes.MakeKey(key.data(), 16, 16);
    int sealedLength = static_cast<int>(sealed.size());
    aes.Encrypt(plain.data(), static_cast<int>(plain.size()), sealed.data(), &sealedLength);
    for (auto _ : state) {
        int length = static_cast<int>(out.size());
        if (!aes.Decrypt(sealed.data(), sealedLength, out.data(), &length) ||
            length != static_cast<int>(plain.size())) {
            state.SkipWithError("the envelope did not open");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AesEnvelopeOpen)->Apply(Sizes);

void BM_LibtomcryptAesEcb(benchmark::State& state) {
    std::vector<unsigned char> key(16, 7), data(static_cast<size_t>(state.range(0)) + 16, 1);
    symmetric_key schedule;
    if (aes_setup(key.data(), 16, 0, &schedule) != CRYPT_OK) {
        state.SkipWithError("no key schedule");
        return;
    }
    for (auto _ : state) {
        int result = CRYPT_OK;
        for (size_t at = 0; at + 16 <= data.size(); at += 16) {
            result |= aes_ecb_encrypt(data.data() + at, data.data() + at, &schedule);
        }
        if (result != CRYPT_OK) {
            state.SkipWithError("a block was not enciphered");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LibtomcryptAesEcb)->Apply(Sizes);

void BM_LibtomcryptAesEcbDecrypt(benchmark::State& state) {
    std::vector<unsigned char> key(16, 7), data(static_cast<size_t>(state.range(0)) + 16, 1);
    symmetric_key schedule;
    if (aes_setup(key.data(), 16, 0, &schedule) != CRYPT_OK) {
        state.SkipWithError("no key schedule");
        return;
    }
    for (auto _ : state) {
        int result = CRYPT_OK;
        for (size_t at = 0; at + 16 <= data.size(); at += 16) {
            result |= aes_ecb_decrypt(data.data() + at, data.data() + at, &schedule);
        }
        if (result != CRYPT_OK) {
            state.SkipWithError("a block was not deciphered");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LibtomcryptAesEcbDecrypt)->Apply(Sizes);

void BM_Rc4Envelope(benchmark::State& state) {
    std::vector<unsigned char> key(256, 9), plain(static_cast<size_t>(state.range(0)), 1),
        out(plain.size() + 4);
    CCryptoRc4Key rc4;
    rc4.SetKey(key.data(), 256);
    for (auto _ : state) {
        int length = static_cast<int>(out.size());
        if (!rc4.Encrypt(plain.data(), static_cast<int>(plain.size()), out.data(), &length) ||
            length != static_cast<int>(plain.size()) + 4) {
            state.SkipWithError("the envelope was not made");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Rc4Envelope)->Apply(Sizes);

void BM_Rc4EnvelopeOpen(benchmark::State& state) {
    std::vector<unsigned char> key(256, 9), plain(static_cast<size_t>(state.range(0)), 1),
        sealed(plain.size() + 4), out(sealed.size());
    CCryptoRc4Key rc4;
    rc4.SetKey(key.data(), 256);
    int sealedLength = static_cast<int>(sealed.size());
    rc4.Encrypt(plain.data(), static_cast<int>(plain.size()), sealed.data(), &sealedLength);
    for (auto _ : state) {
        int length = static_cast<int>(out.size());
        if (!rc4.Decrypt(sealed.data(), sealedLength, out.data(), &length) ||
            length != static_cast<int>(plain.size())) {
            state.SkipWithError("the envelope did not open");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Rc4EnvelopeOpen)->Apply(Sizes);

void BM_LibtomcryptRc4Stream(benchmark::State& state) {
    std::vector<unsigned char> key(256, 9), data(static_cast<size_t>(state.range(0)) + 4, 1);
    for (auto _ : state) {
        // The kit restarts the stream for every message, so the reference does too.
        rc4_state stream;
        if (rc4_stream_setup(&stream, key.data(), 256) != CRYPT_OK ||
            rc4_stream_crypt(&stream, data.data(), data.size(), data.data()) != CRYPT_OK) {
            state.SkipWithError("the stream did not run");
            break;
        }
        rc4_stream_done(&stream);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LibtomcryptRc4Stream)->Apply(Sizes);

} // namespace
