// The messenger-A request's multipart body of a 5 MB byte block and ten text fields against a memcpy of the
// same bytes, and its reply parsing of a 64 KB GB18030 reply against nlohmann::json of the UTF-8 form.
#include "sdk/messenger_a/QuenmarRequest.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <string>

namespace QuenmarRequestBenches {

// Measures two costs of a request class, each beside a plain baseline: building a POST body around
// a large block against copying that block, and parsing a GB18030 reply against parsing the same
// JSON in UTF-8. Inputs are generated before the timed loops, so neither the block pattern nor the
// character conversion is measured.
std::string BlockOf(std::size_t size) {
    std::string block(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // The cast keeps the low eight bits: the bytes run 7, 138, 13 and so on (2 * 131 + 7 =
        // 269, less 256). As 131 is odd, every 256 bytes in a row hold each value once.
        block[i] = static_cast<char>(i * 131 + 7);
    }
    return block;
}

void BM_QuenmarGeneratePostBody(benchmark::State& state) {
    QuenmarParams params;
    for (int i = 0; i < 10; ++i) {
        params.Set("field" + std::to_string(i), "value of field " + std::to_string(i));
    }
    params.Set("pic", QuenmarParamValue::Bytes(BlockOf(5u << 20)));
    params.Set("filename", "a.png");
    // Built once; the loop generates the body again from the same request.
    auto request = QuenmarRequest::getRequestWithParams(params, "POST", nullptr, "https://127.0.0.1/");
    for (auto _ : state) {
        std::string body = request->generatePostBody();
        benchmark::DoNotOptimize(body.data());
    }
    // Only the block's 5242880 bytes are counted, not the fields around it, so the rate compares
    // directly with the memcpy benchmark.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (5 << 20));
}
BENCHMARK(BM_QuenmarGeneratePostBody)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfTheSameBytes(benchmark::State& state) {
    const std::string block = BlockOf(5u << 20);
    for (auto _ : state) {
        // The zero fill and the allocation are inside the loop, so this baseline is more than the
        // bare copy.
        std::string copy(block.size(), '\0');
        std::memcpy(copy.data(), block.data(), block.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (5 << 20));
}
BENCHMARK(BM_MemcpyOfTheSameBytes)->Unit(benchmark::kMillisecond);

std::string Utf8Reply() {
    nlohmann::json reply = {{"ret", 0}, {"items", nlohmann::json::array()}};
    std::string text;
    int i = 0;
    // Stops at the first item that brings the text to 65536 bytes or more, so it overshoots by
    // less than one item.
    while (reply.dump().size() < (64u << 10)) {
        reply["items"].push_back({{"id", i++}, {"nickname", "玩家昵称测试"}, {"note", "好友列表的说明文字"}});
    }
    return reply.dump();
}

std::string ToGb18030ForBench(const std::string& utf8) {
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    // A two-byte UTF-8 character can need four bytes in GB18030, so twice the input is enough
    // room.
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // iconv lowers outLeft by what it writes, so the difference is the length of the result.
    out.resize(out.size() - outLeft);
    return out;
}

void BM_QuenmarParseGb18030Reply(benchmark::State& state) {
    const std::string reply = ToGb18030ForBench(Utf8Reply());
    for (auto _ : state) {
        QuenmarError error;
        auto result = QuenmarRequest::parseJsonResponse(reply, &error);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_QuenmarParseGb18030Reply)->Unit(benchmark::kMicrosecond);

void BM_NlohmannParseOfTheUtf8Form(benchmark::State& state) {
    const std::string reply = Utf8Reply();
    for (auto _ : state) {
        auto result = nlohmann::json::parse(reply);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_NlohmannParseOfTheUtf8Form)->Unit(benchmark::kMicrosecond);

} // namespace QuenmarRequestBenches
