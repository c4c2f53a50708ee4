// The game manager's view finders, which packet handlers call per packet:
// - GetShopScrollView and GetChattingBox on a 3,000-node UI tree whose matching view is the node the search
//   reaches last (the first child of the first group, as children are searched last to first);
// - against a linear scan of a std::vector of the same 3,000 type names for the last one.
// The game starts through its entry points on a headless context, with a data folder of fixture files.
#include "Game/manager/GameManager.h"
#include "Game/screens/UIChattingBox.h"
#include "Game/screens/UIShopScrollView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ViewFindersBenches {

constexpr int kFinderGroups = 30;
constexpr int kFinderNodesPerGroup = 100; // the group node and 99 children

// Type names of the other nodes: widgets and lists that are not searched for.
const char* const kFinderFillerTypes[] = {"Button",        "Textbox",          "ImageView",
                                          "ContainerView", "Quest ScrollView", ""};

class FinderGameForBench : public TestSupport::HeadlessGame {
public:
    explicit FinderGameForBench(const char* wantedType) {
        if (Started()) {
            BuildTree(wantedType);
        }
    }

private:
    static Engine::PointerTo<Game::UINode> Node(const std::string& typeName) {
        Engine::PointerTo<Game::UINode> node;
        node.Create();
        if (!typeName.empty()) {
            node->AttachView(Game::ViewFactory::GetInstance().CreateView(typeName), typeName);
        }
        return node;
    }

    void BuildTree(const char* wantedType) {
        Game::UINode* uiRoot = Game::GameManager::GetInstance().GetScene()->GetUIRoot().Get();
        int filler = 0;
        for (int group = 0; group < kFinderGroups; ++group) {
            Engine::PointerTo<Game::UINode> layout = Node("ContainerView");
            for (int child = 1; child < kFinderNodesPerGroup; ++child) {
                const bool wanted = group == 0 && child == 1;
                const std::string type =
                    wanted ? wantedType : kFinderFillerTypes[filler++ % std::size(kFinderFillerTypes)];
                layout->AddChild(Node(type), true);
            }
            uiRoot->AddChild(layout, true);
        }
    }
};

template <class Find> void RunFinder(benchmark::State& state, const char* wantedType, Find find) {
    FinderGameForBench game(wantedType);
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    if (!find(Game::GameManager::GetInstance())) {
        state.SkipWithError("the view was not found");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(find(Game::GameManager::GetInstance()));
    }
}

void BM_ViewFinders_GetShopScrollView3000Nodes(benchmark::State& state) {
    RunFinder(state, "Shop ScrollView", [](Game::GameManager& m) { return m.GetShopScrollView(); });
}
BENCHMARK(BM_ViewFinders_GetShopScrollView3000Nodes);

void BM_ViewFinders_GetChattingBox3000Nodes(benchmark::State& state) {
    RunFinder(state, "Chatting Box", [](Game::GameManager& m) { return m.GetChattingBox(); });
}
BENCHMARK(BM_ViewFinders_GetChattingBox3000Nodes);

void BM_ViewFinders_LinearScanOf3000TypeNames(benchmark::State& state) {
    std::vector<std::string> names;
    int filler = 0;
    for (int i = 0; i < kFinderGroups * kFinderNodesPerGroup - 1; ++i) {
        names.push_back(kFinderFillerTypes[filler++ % std::size(kFinderFillerTypes)]);
    }
    names.push_back("Shop ScrollView");
    const std::string wanted = "Shop ScrollView";
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::find(names.begin(), names.end(), wanted));
    }
}
BENCHMARK(BM_ViewFinders_LinearScanOf3000TypeNames);

} // namespace ViewFindersBenches
