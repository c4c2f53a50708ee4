// The game manager's chat list at its cap, which every chat message passes through:
// - AddChatMessage with the list at its 49-line cap and no chat box open (the oldest line goes, the new one
//   is decoded and stored; the live chat view is not open either);
// - against push_back and pop_front of the same records in a std::deque.
// Heap allocations per message are counters: the list's own storage allocates nothing once grown; what
// remains is the decoding of the two texts into the UI's UTF-32 strings.
#include "Game/manager/GameManager.h"
#include "bench/AllocationCounts.h"
#include "engine/core/StringUtil.h"
#include "tests/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

namespace ChatLinesBenches {

constexpr const char* kChatBenchName = "Wanderer";
constexpr const char* kChatBenchMessage = "See you at the north gate after the raid";

using ChatGameForBench = TestSupport::HeadlessGame;

void BM_ChatLines_AddChatMessageAtTheCap(benchmark::State& state) {
    ChatGameForBench game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    for (int i = 0; i < Game::GameManager::kMaxChatLines + 1; ++i) {
        manager.AddChatMessage(1, kChatBenchName, kChatBenchMessage, 0, 0, 0, 0, 0);
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = BenchAllocations::ThisThread();
        manager.AddChatMessage(1, kChatBenchName, kChatBenchMessage, 0, 0, 0, 0, 0);
        allocations += BenchAllocations::ThisThread() - before;
    }
    if (manager.GetChatMessages().count != static_cast<uint32_t>(Game::GameManager::kMaxChatLines)) {
        state.SkipWithError("the list is not at its cap");
    }
    state.counters["allocs_per_msg"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChatLines_AddChatMessageAtTheCap);

void BM_ChatLines_DequePushBackPopFront(benchmark::State& state) {
    std::deque<Game::stChatting> lines;
    auto add = [&lines] {
        Game::stChatting line;
        line.type = 1;
        line.name = Engine::UTF8ToU32String(kChatBenchName);
        line.message = Engine::UTF8ToU32String(kChatBenchMessage);
        lines.push_back(std::move(line));
        if (lines.size() > static_cast<size_t>(Game::GameManager::kMaxChatLines)) {
            lines.pop_front();
        }
    };
    for (int i = 0; i < Game::GameManager::kMaxChatLines + 1; ++i) {
        add();
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = BenchAllocations::ThisThread();
        add();
        allocations += BenchAllocations::ThisThread() - before;
    }
    state.counters["allocs_per_msg"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChatLines_DequePushBackPopFront);

} // namespace ChatLinesBenches
