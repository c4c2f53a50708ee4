// The platform SDK's body cipher against memcpy of the same bytes (1 KB, 64 KB, 1 MB; nothing allocated in
// the loop), and one reply's decoding (inflate, decipher, JSON) against parsing the plain JSON alone.
#include "sdk/platform/TeaCipher.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace PlatformTeaBenches {

// The literal is sixteen characters long, 128 bits, and has static storage, so the pointer stays
// valid for the whole run. Enciphering and deciphering both take it from here and therefore agree.
const uint8_t* PlatformBenchKey() {
    return reinterpret_cast<const uint8_t*>("pqwzpqwzpqwzpqwz");
}

// Each Arg registers a separate run that reads its size through state.range(0): 1024, 65536 and
// 1048576 bytes. The cipher and memcpy benches share the list, so their results line up by size.
void PlatformBenchSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024);
}

void BM_TeaEncryptPadded(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    // The output gets 20 bytes more than the input because the padded form is longer; 1024 bytes
    // of plaintext have 1044 to go into.
    std::vector<uint8_t> plain(n, 0x5A), out(n + 20);
    for (auto _ : state) {
        uint64_t length = 0;
        TeaEncryptPadded(plain.data(), static_cast<uint32_t>(n), PlatformBenchKey(), out.data(), &length);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts plaintext bytes, not the padded frame, so the rate compares directly with memcpy.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TeaEncryptPadded)->Apply(PlatformBenchSizes);

void BM_TeaDecryptPadded(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> plain(n, 0x5A), cipher(n + 20), out(n + 20);
    uint64_t cipherLength = 0;
    // Enciphered once before the loop; only deciphering is timed. The length reported here, not
    // the size of the buffer, is what the loop passes on.
    TeaEncryptPadded(plain.data(), static_cast<uint32_t>(n), PlatformBenchKey(), cipher.data(),
                     &cipherLength);
    for (auto _ : state) {
        // Starts from the buffer's size in each pass, because the call receives a pointer to it
        // and can leave another value there.
        int32_t length = static_cast<int32_t>(out.size());
        if (!TeaDecryptPadded(cipher.data(), static_cast<uint32_t>(cipherLength), PlatformBenchKey(),
                              out.data(), &length)) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("the frame did not decipher");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TeaDecryptPadded)->Apply(PlatformBenchSizes);

void BM_MemcpySameBytes(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> plain(n, 0x5A), out(n);
    for (auto _ : state) {
        std::memcpy(out.data(), plain.data(), n);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MemcpySameBytes)->Apply(PlatformBenchSizes);

// Builds 200 entries from the index alone, so both reply benches parse the same text. Entry 7 has
// "player7", sex 1 and distance 70.
std::string PlatformBenchReplyJson() {
    nlohmann::json reply = {{"ret", 0}, {"msg", "success"}, {"lists", nlohmann::json::array()}};
    for (int i = 0; i < 200; ++i) {
        reply["lists"].push_back({{"nickName", "player" + std::to_string(i)},
                                  {"openid", "0123456789ABCDEF" + std::to_string(i)},
                                  {"figureurl_pelta", "https://img.example/head/" + std::to_string(i)},
                                  {"sex", i % 3},
                                  {"distance", i * 10}});
    }
    return reply.dump();
}

// gzip in and out with zlib, as the HTTP layer inflates a "Content-Encoding: gzip" reply.
std::string PlatformBenchGzip(const std::string& bytes) {
    z_stream stream{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Sized from deflateBound after the init, so the bound takes the gzip wrapper into account.
    // This lets a single deflate call with Z_FINISH complete the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the string from the bound down to the bytes really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The size of out on entry is the capacity, so the caller must size it beforehand; on return it is
// the number of bytes produced. The result is true only if the stream reached its end, so damaged
// input or too small a buffer gives false. If the init fails, out is left as it was.
bool PlatformBenchGunzip(const std::string& gz, std::string& out) {
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
    stream.avail_in = static_cast<uInt>(gz.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return rc == Z_STREAM_END;
}

void BM_ReplyDecode(benchmark::State& state) {
    const std::string json = PlatformBenchReplyJson();
    std::vector<uint8_t> cipher(json.size() + 20);
    uint64_t cipherLength = 0;
    TeaEncryptPadded(reinterpret_cast<const uint8_t*>(json.data()), static_cast<uint32_t>(json.size()),
                     PlatformBenchKey(), cipher.data(), &cipherLength);
    // The reply is enciphered first and compressed second, so the loop inflates before it
    // deciphers. Only cipherLength bytes are packed, which leaves the unused tail of the buffer
    // out of the frame.
    const std::string gz = PlatformBenchGzip(
        std::string(reinterpret_cast<const char*>(cipher.data()), static_cast<size_t>(cipherLength)));
    std::string plain(json.size() + 20, '\0');
    std::string inflated;
    for (auto _ : state) {
        // PlatformBenchGunzip shrank the string to the inflated length in the previous pass, so
        // its full size is restored here. The reserved capacity is kept, so later passes normally
        // need no new allocation.
        inflated.assign(json.size() + 20, '\0');
        if (!PlatformBenchGunzip(gz, inflated)) {
            state.SkipWithError("no inflate");
            break;
        }
        int32_t length = static_cast<int32_t>(plain.size());
        TeaDecryptPadded(reinterpret_cast<const uint8_t*>(inflated.data()),
                         static_cast<uint32_t>(inflated.size()), PlatformBenchKey(),
                         reinterpret_cast<uint8_t*>(plain.data()), &length);
        // Parses up to the deciphered length, because plain is larger than the text. The last
        // argument turns exceptions off, so bad input would give a discarded value instead of
        // throwing.
        nlohmann::json parsed = nlohmann::json::parse(plain.data(), plain.data() + length, nullptr, false);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ReplyDecode);

void BM_ReplyPlainParse(benchmark::State& state) {
    const std::string json = PlatformBenchReplyJson();
    for (auto _ : state) {
        // Uses the same no-exception parsing as the full decode, so the difference between the two
        // times is the cost of inflating and deciphering.
        nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ReplyPlainParse);

} // namespace PlatformTeaBenches
