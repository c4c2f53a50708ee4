// 150 friend profile pictures drawn in one frame on a headless context, each read once from the disk cache
// into the profile texture pool, against the PNG loader decoding one such picture.
#include "Game/manager/GameManager.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "engine/core/FileUtility.h"
#include "engine/render/PNGLoader.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceFetcher.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/PNGWriter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace ProfilePictureBenches {

// Builds a friend list of icon views and times how long the scene takes to draw it, then
// separately times the decoding of one PNG. Both measurements use the same generated picture. For
// the draw, each friend's picture and signature are written to disk before the view receives its
// address, and the finished list is then hung under the scene's root. Two frames are rendered
// outside the timed loop, so the first loading stays out of the measurement.
constexpr int kProfileBenchPictures = 150;
constexpr int kProfileBenchSize = 64;

std::string ProfileBenchPng() {
    TestSupport::PNGWriter png;
    png.width = kProfileBenchSize;
    png.height = kProfileBenchSize;
    // Three samples per pixel, so 64 * 64 * 3 = 12288 samples, all with the value 120.
    png.samples.assign(static_cast<std::size_t>(kProfileBenchSize * kProfileBenchSize * 3), 120);
    return png.Encode();
}

// A cached picture as an earlier download left it: the file and the signature of its address.
std::string ProfileBenchCache(const TestSupport::HeadlessGame& game, const std::string& owner,
                              const std::string& url, const std::string& png) {
    const std::string name = std::string(Game::UIOndriProfileIcon::kCacheFolder) + owner + ".png";
    const std::string path = Game::ResourcePath(name).c_str();
    Engine::MakeDirectoryChain(Engine::GetDirectoryPath(path));
    // The path must lie inside the game's directory: cutting off the length of that directory's
    // own path leaves the relative name that Write takes. The prefix is not compared, only its
    // length is used.
    const std::string relative = path.substr(game.Dir().File("").size());
    game.Dir().Write(relative, png);
    unsigned char signature[Game::ResourceFetcher::kSignatureSize];
    Game::ResourceFetcher::ComputeSignature(url.c_str(), signature);
    // The signature is raw bytes, so its length is passed explicitly; a zero byte inside it would
    // otherwise end the string early.
    game.Dir().Write(relative + ".hash",
                     std::string(reinterpret_cast<const char*>(signature), sizeof signature));
    return path;
}

void BM_ProfilePictures_DrawFrameOf150(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // return after it.
        state.SkipWithError("no headless game");
        return;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    Engine::PointerTo<Game::Scene>& scene = manager.GetScene();
    if (!scene || !scene->GetUIRoot()) {
        state.SkipWithError("no scene");
        return;
    }
    const std::string png = ProfileBenchPng();
    game.Dir().Write("res/ui/profile_default.png", png);
    Game::GameDataNameTable::GetInstance().AddEntry(
        Game::GameDataNameTable::UI, Game::UIOndriProfileIcon::kDefaultPictureId, "ui/profile_default.png");
    Engine::PointerTo<Game::UINode> list;
    list.Create()->SetName("friends");
    std::vector<Game::UIOndriProfileIcon*> views;
    for (int k = 0; k < kProfileBenchPictures; ++k) {
        const std::string owner = "friend" + std::to_string(k);
        // The owner is part of the address, so every friend has a distinct one. ProfileBenchCache
        // signs exactly this string and SetImageURL gets it again below; the two must stay
        // identical. It is a loopback address, so a request to it stays on this machine.
        const std::string url = "http://127.0.0.1:9/" + owner + ".png";
        ProfileBenchCache(game, owner, url, png);
        Engine::PointerTo<Game::UINode> node;
        node.Create()->SetName(owner);
        // Every icon gets the same rectangle within the list, so the pictures lie on top of each
        // other.
        node->SetRect(Game::UIRect(-1, 1, 0.2f, 0.2f));
        node->AttachView(Game::ViewFactory::GetInstance().CreateView("Ondri Profile Icon"),
                         "Ondri Profile Icon");
        auto* view = dynamic_cast<Game::UIOndriProfileIcon*>(node->GetView().Get());
        if (view == nullptr) {
            state.SkipWithError("no profile view");
            return;
        }
        view->SetImageURL(url.c_str(), owner.c_str());
        // These pointers are borrowed from the nodes, which the list keeps alive until the settled
        // count has been taken.
        views.push_back(view);
        list->AddChild(node, true);
    }
    scene->GetUIRoot()->AddChild(list, true);
    // The first frames read the cached files; the measured ones only draw (the pool may be emptied
    // past 100 pictures, and then some are read again).
    manager.RenderScene(scene);
    manager.RenderScene(scene);
    for (auto _ : state) {
        manager.RenderScene(scene);
    }
    int settled = 0;
    for (const Game::UIOndriProfileIcon* view : views) {
        settled += view->IsSettled() ? 1 : 0;
    }
    // Reported beside the time: 150 means every icon had settled by the end, and a lower number
    // means that some had not.
    state.counters["settled"] = settled;
    list.Release();
}
BENCHMARK(BM_ProfilePictures_DrawFrameOf150)->Unit(benchmark::kMillisecond);

void BM_ProfilePictures_DecodeOnePng(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    const std::string path = game.Dir().Write("one.png", ProfileBenchPng());
    for (auto _ : state) {
        // The loader is built and destroyed within each iteration, so its setup and teardown count
        // towards the time, while writing the file does not.
        PNGLoader loader(path.c_str(), false);
        benchmark::DoNotOptimize(loader.GetPixels());
    }
}
BENCHMARK(BM_ProfilePictures_DecodeOnePng)->Unit(benchmark::kMillisecond);

} // namespace ProfilePictureBenches
