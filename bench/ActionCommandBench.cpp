// The longest chain an action text holds, 2,047 bytes of one-letter commands ("&D" lines, D having no
// handler), run through the dispatcher, against copying those bytes once per chained command, which is
// the least a chain that hands its rest on must do.
#include "Game/ui/triggers/UIHandler.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace ActionCommandBenches {

constexpr size_t kLongestText = 2047;

std::string LongestChain() {
    std::string text;
    while (text.size() + 4 <= kLongestText) {
        text += "&D\r\n";
    }
    return text;
}

size_t ChainedCommands(const std::string& text) {
    size_t count = 0;
    for (const char c : text) {
        count += c == '&' ? 1 : 0;
    }
    return count;
}

void BM_ExecuteActionCommandLongestChain(benchmark::State& state) {
    const std::string chain = LongestChain();
    const std::basic_string<unsigned int> text(chain.begin(), chain.end());
    Game::UIHandler handler;
    for (auto _ : state) {
        benchmark::DoNotOptimize(handler.ExecuteActionCommand({}, "D", text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ChainedCommands(chain)));
}
BENCHMARK(BM_ExecuteActionCommandLongestChain);

void BM_MemcpyOncePerChainedCommand(benchmark::State& state) {
    const std::string chain = LongestChain();
    const size_t commands = ChainedCommands(chain);
    std::vector<char> target(chain.size());
    for (auto _ : state) {
        for (size_t i = 0; i < commands; ++i) {
            std::memcpy(target.data(), chain.data(), chain.size());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(commands));
}
BENCHMARK(BM_MemcpyOncePerChainedCommand);

} // namespace ActionCommandBenches
