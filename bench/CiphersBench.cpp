// The kit's AES and RC4 envelopes against the same envelopes built from libtomcrypt's ECB and stream
// routines and zlib's CRC-32 (the same bytes in and out: copy, padding, check value), at 1 KB and 64 KB (and
// a small message). An envelope should stay within 1.2 times its reference.
#include "transport/CryptoAesKey.h"
#include "transport/CryptoRc4Key.h"

#include <benchmark/benchmark.h>
#include <tomcrypt.h>
// libtomcrypt defines byte() as a macro, which later headers use as a name.
#undef byte
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace CiphersBenches {
using namespace Netkit;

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

// The AES envelope built from libtomcrypt's ECB and zlib's CRC-32: the plaintext copied into the output,
// zero padding, the check value and the pad count, then every block enciphered in place. `out` has room
// for the envelope; the answer is its length.
int SealWithLibtomcrypt(symmetric_key& schedule, const unsigned char* plain, int length, unsigned char* out) {
    const int pad = 16 - (length + 5) % 16;
    const int total = length + 5 + pad;
    std::memcpy(out, plain, static_cast<size_t>(length));
    std::memset(out + length, 0, static_cast<size_t>(pad));
    const auto crc = static_cast<uint32_t>(crc32(0, plain, static_cast<uInt>(length)));
    for (int i = 0; i < 4; ++i) {
        out[length + pad + i] = static_cast<unsigned char>(crc >> (8 * i));
    }
    out[total - 1] = static_cast<unsigned char>(pad);
    int result = CRYPT_OK;
    for (int at = 0; at < total; at += 16) {
        result |= aes_ecb_encrypt(out + at, out + at, &schedule);
    }
    return result == CRYPT_OK ? total : -1;
}

// Its opening: every block deciphered into the output, the pad count read, the check value compared; the
// answer is the plaintext's length, -1 for an envelope that does not check.
int OpenWithLibtomcrypt(symmetric_key& schedule, const unsigned char* sealed, int length,
                        unsigned char* out) {
    int result = CRYPT_OK;
    for (int at = 0; at < length; at += 16) {
        result |= aes_ecb_decrypt(sealed + at, out + at, &schedule);
    }
    const int plainLength = length - out[length - 1] - 5;
    if (result != CRYPT_OK || plainLength < 0) {
        return -1;
    }
    const uint32_t stored =
        static_cast<uint32_t>(out[length - 5]) | (static_cast<uint32_t>(out[length - 4]) << 8) |
        (static_cast<uint32_t>(out[length - 3]) << 16) | (static_cast<uint32_t>(out[length - 2]) << 24);
    return static_cast<uint32_t>(crc32(0, out, static_cast<uInt>(plainLength))) == stored ? plainLength : -1;
}

void BM_LibtomcryptAesEnvelope(benchmark::State& state) {
    std::vector<unsigned char> key(16, 7), plain(static_cast<size_t>(state.range(0)), 1),
        out(plain.size() + 64);
    symmetric_key schedule;
    if (aes_setup(key.data(), 16, 0, &schedule) != CRYPT_OK) {
        state.SkipWithError("no key schedule");
        return;
    }
    CCryptoAesKey aes;
    aes.MakeKey(key.data(), 16, 16);
    std::vector<unsigned char> kit(out.size());
    int expected = static_cast<int>(kit.size());
    aes.Encrypt(plain.data(), static_cast<int>(plain.size()), kit.data(), &expected);
    for (auto _ : state) {
        if (SealWithLibtomcrypt(schedule, plain.data(), static_cast<int>(plain.size()), out.data()) !=
            expected) {
            state.SkipWithError("the envelope was not made");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    if (!state.error_occurred() && !std::equal(kit.begin(), kit.begin() + expected, out.begin())) {
        state.SkipWithError("the reference's envelope differs from the kit's");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LibtomcryptAesEnvelope)->Apply(Sizes);

void BM_LibtomcryptAesEnvelopeOpen(benchmark::State& state) {
    std::vector<unsigned char> key(16, 7), plain(static_cast<size_t>(state.range(0)), 1),
        sealed(plain.size() + 64), out(sealed.size());
    symmetric_key schedule;
    if (aes_setup(key.data(), 16, 0, &schedule) != CRYPT_OK) {
        state.SkipWithError("no key schedule");
        return;
    }
    // Sealed by the kit: the reference must open the kit's own envelope.
    CCryptoAesKey aes;
    aes.MakeKey(key.data(), 16, 16);
    int sealedLength = static_cast<int>(sealed.size());
    aes.Encrypt(plain.data(), static_cast<int>(plain.size()), sealed.data(), &sealedLength);
    for (auto _ : state) {
        if (OpenWithLibtomcrypt(schedule, sealed.data(), sealedLength, out.data()) !=
            static_cast<int>(plain.size())) {
            state.SkipWithError("the envelope did not open");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LibtomcryptAesEnvelopeOpen)->Apply(Sizes);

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

// The RC4 envelope from libtomcrypt's stream and zlib's CRC-32. The kit restarts the key stream for every
// message from the state its key set-up made once, so the reference copies a state set up once too.
void BM_LibtomcryptRc4Envelope(benchmark::State& state) {
    std::vector<unsigned char> key(256, 9), plain(static_cast<size_t>(state.range(0)), 1),
        out(plain.size() + 4);
    rc4_state keyed;
    if (rc4_stream_setup(&keyed, key.data(), 256) != CRYPT_OK) {
        state.SkipWithError("no key set-up");
        return;
    }
    const auto length = static_cast<unsigned long>(plain.size());
    for (auto _ : state) {
        rc4_state stream = keyed;
        const auto crc = static_cast<uint32_t>(crc32(0, plain.data(), static_cast<uInt>(length)));
        unsigned char trailer[4];
        for (int i = 0; i < 4; ++i) {
            trailer[i] = static_cast<unsigned char>(crc >> (8 * i));
        }
        if (rc4_stream_crypt(&stream, plain.data(), length, out.data()) != CRYPT_OK ||
            rc4_stream_crypt(&stream, trailer, 4, out.data() + length) != CRYPT_OK) {
            state.SkipWithError("the stream did not run");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    CCryptoRc4Key rc4;
    rc4.SetKey(key.data(), 256);
    std::vector<unsigned char> kit(out.size());
    int kitLength = static_cast<int>(kit.size());
    rc4.Encrypt(plain.data(), static_cast<int>(plain.size()), kit.data(), &kitLength);
    if (!state.error_occurred() && kit != out) {
        state.SkipWithError("the reference's envelope differs from the kit's");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LibtomcryptRc4Envelope)->Apply(Sizes);

void BM_LibtomcryptRc4EnvelopeOpen(benchmark::State& state) {
    std::vector<unsigned char> key(256, 9), plain(static_cast<size_t>(state.range(0)), 1),
        sealed(plain.size() + 4), out(sealed.size());
    rc4_state keyed;
    if (rc4_stream_setup(&keyed, key.data(), 256) != CRYPT_OK) {
        state.SkipWithError("no key set-up");
        return;
    }
    // Sealed by the kit: the reference must open the kit's own envelope.
    CCryptoRc4Key rc4;
    rc4.SetKey(key.data(), 256);
    int sealedLength = static_cast<int>(sealed.size());
    rc4.Encrypt(plain.data(), static_cast<int>(plain.size()), sealed.data(), &sealedLength);
    const auto plainLength = static_cast<unsigned long>(plain.size());
    for (auto _ : state) {
        rc4_state stream = keyed;
        if (rc4_stream_crypt(&stream, sealed.data(), static_cast<unsigned long>(sealedLength), out.data()) !=
            CRYPT_OK) {
            state.SkipWithError("the stream did not run");
            break;
        }
        const uint32_t stored = static_cast<uint32_t>(out[plainLength]) |
                                (static_cast<uint32_t>(out[plainLength + 1]) << 8) |
                                (static_cast<uint32_t>(out[plainLength + 2]) << 16) |
                                (static_cast<uint32_t>(out[plainLength + 3]) << 24);
        if (static_cast<uint32_t>(crc32(0, out.data(), static_cast<uInt>(plainLength))) != stored) {
            state.SkipWithError("the envelope did not open");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LibtomcryptRc4EnvelopeOpen)->Apply(Sizes);

} // namespace CiphersBenches
