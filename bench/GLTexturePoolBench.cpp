// A cached GLTexturePool::GetTexture against a std::map<std::string, ...> lookup of the same path.
#include "engine/render/GLTexturePool.h"
#include "platform/gl/GLContext.h"

#include <benchmark/benchmark.h>

#include <map>
#include <vector>
#include <memory>
#include <string>

namespace GLTexturePoolBenches {

// Paths of the kind the game asks for; none exists, so each is the cached black placeholder.
std::string PathOf(int i) {
    return "/data/res/ui/texture_" + std::to_string(i) + ".png";
}

void BM_StdMapLookup(benchmark::State& state) {
    std::map<std::string, std::shared_ptr<int>> map;
    for (int i = 0; i < 200; ++i)
        map.emplace(PathOf(i), std::make_shared<int>(i));
    const std::string path = PathOf(123);
    for (auto _ : state) {
        std::shared_ptr<int> found = map.find(path.c_str())->second;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_StdMapLookup);

void BM_CachedGetTexture(benchmark::State& state) {
    std::unique_ptr<Platform::GLContext> context = Platform::GLContext::CreateHeadless(16, 16);
    if (!context) {
        state.SkipWithError("no GL context");
        return;
    }
    const bool weak = state.range(0) != 0;
    {
        Engine::GLTexturePool pool;
        pool.SetCacheMode(weak, false);
        // Holders keep the weak entries alive, as the game's users do.
        std::vector<Engine::PointerTo<Engine::GLTexture>> held;
        for (int i = 0; i < 200; ++i)
            held.push_back(pool.GetTexture(PathOf(i).c_str(), 0));
        const std::string path = PathOf(123);
        for (auto _ : state) {
            Engine::PointerTo<Engine::GLTexture> texture = pool.GetTexture(path.c_str(), 0);
            benchmark::DoNotOptimize(texture);
        }
    }
}
BENCHMARK(BM_CachedGetTexture)->ArgName("weak")->Arg(0)->Arg(1);

} // namespace GLTexturePoolBenches
