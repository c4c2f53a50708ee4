// The countdown rows' remaining-time text, written every frame: GameManager::MakeRemainTimeText (90061, 4)
// (four unit texts looked up in the UI table on every call) against the same text from snprintf with the
// four unit texts fetched once. The game starts through its entry points on a headless context.
#include "Game/manager/GameManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "tests/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace RemainTimeTextBenches {

constexpr int kSeconds = 90061;

void BM_RemainTime_MakeRemainTimeText(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.MakeRemainTimeText(kSeconds, 4));
    }
}
BENCHMARK(BM_RemainTime_MakeRemainTimeText);

void BM_RemainTime_SnprintfWithCachedUnits(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Game::ResourceManager* resources = Game::ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        state.SkipWithError("no resource manager");
        return;
    }
    std::string units[4];
    const char* keys[4] = {"day", "hour", "minute", "second"};
    for (int i = 0; i < 4; ++i) {
        const Game::UTF8String text = resources->GetUIText(keys[i]);
        units[i].assign(text.begin(), text.end());
    }
    char buffer[128];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%d%s%d%s%d%s%d%s", kSeconds / 86400, units[0].c_str(),
                      kSeconds % 86400 / 3600, units[1].c_str(), kSeconds % 3600 / 60, units[2].c_str(),
                      kSeconds % 60, units[3].c_str());
        benchmark::DoNotOptimize(Engine::UTF8ToU32String(buffer));
    }
}
BENCHMARK(BM_RemainTime_SnprintfWithCachedUnits);

} // namespace RemainTimeTextBenches
