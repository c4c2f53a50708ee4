// The limitless tower's floor list: one settling frame of a 300-floor tower (the entries laid out twice
// around the clamp, the background camera moved) against 300 SetRect calls on plain nodes, the least a
// layout of 300 entries must do.
#include "Game/screens/UILimitlessTowerScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/FileUtility.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace TowerFloorBenches {

using TowerBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

constexpr int kTowerBenchFloors = 300;

LayoutWriter::Node TowerBenchNodeOf(const std::string& name, const std::string& type = "",
                                    std::vector<LayoutWriter::Node> children = {}) {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    n.hasView = !type.empty();
    n.rect[2] = 2;
    n.rect[3] = 1;
    n.children = std::move(children);
    return n;
}

// The tower screen with "sce_bg" behind a list 4 high whose entry layout holds the nodes of a floor.
bool WriteTowerBenchScreen(const TestSupport::HeadlessGame& game) {
    std::vector<LayoutWriter::Node> parts;
    for (const char* name : {"limit_tower_level", "floor_defult", "floor_not_clear", "img_tower_lock",
                             "img_tower_clear", "floor_select", "show_rank_arrow"}) {
        parts.push_back(TowerBenchNodeOf(name, "ImageView"));
    }
    LayoutWriter::Node list = TowerBenchNodeOf("tower_list", "Limitless ScrollView");
    list.rect[0] = -1;
    list.rect[1] = 2;
    list.rect[3] = 4;
    list.flags = Game::UINode::kFlagScrollY;
    list.include = "ui/tower_entry.vyu";
    const std::string res = game.Dir().File("res/");
    Engine::MakeDirectories(res + "ui");
    return LayoutWriter::Write(res + "ui/tower_entry.vyu", TowerBenchNodeOf("tower_entry", "", parts)) &&
           LayoutWriter::Write(
               res + "ui/tower.vyu",
               TowerBenchNodeOf("tower", "", {TowerBenchNodeOf("sce_bg", "SceneView"), list}));
}

void BM_TowerFloorList_SettlingFrame300(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started() || !WriteTowerBenchScreen(game)) {
        state.SkipWithError("no headless game");
        return;
    }
    GCClientManager::GetInstance().CreateUser();
    const TowerBenchNode root = Game::Action::OpenUIFile("ui/tower.vyu", false);
    const TowerBenchNode node = root ? root->FindNode("tower_list", false) : TowerBenchNode();
    auto* list = node ? dynamic_cast<Game::UILimitlessTowerScrollView*>(node->GetView().Get()) : nullptr;
    const Game::UIFileReference* layout = list != nullptr ? list->GetItemTemplate().Get() : nullptr;
    if (layout == nullptr || !layout->GetRootNode()) {
        state.SkipWithError("no tower list");
        return;
    }
    // Without a top-floor setting the list loads empty; the floors are the entry layout's copies.
    for (int f = 0; f < kTowerBenchFloors; ++f) {
        list->AppendRow(layout->GetRootNode().Copy());
    }
    list->snapTargetSlot = -1;
    // Entry 150 lies 0.3 below the rest line; with a frame of 0.2 s the settling step overshoots by as
    // much as it corrects, so every frame settles anew and none ever selects.
    list->SetScrollOffset(false, true, 0, 150.3f * list->GetItemHeight());
    for (auto _ : state) {
        list->Update(0.2, 1.0);
        benchmark::DoNotOptimize(list->GetScrollOffsetY());
    }
    state.SetItemsProcessed(state.iterations() * kTowerBenchFloors);
}
BENCHMARK(BM_TowerFloorList_SettlingFrame300);

void BM_TowerFloorList_PlainSetRect300(benchmark::State& state) {
    TowerBenchNode parent;
    parent.Create()->SetName("floors");
    std::vector<TowerBenchNode> floors;
    for (int f = 0; f < kTowerBenchFloors; ++f) {
        TowerBenchNode child;
        child.Create()->SetName("floor");
        parent->AddChild(child, true);
        floors.push_back(child);
    }
    float y = 0;
    for (auto _ : state) {
        y = y > 0 ? -0.3f : 0.3f;
        for (int f = 0; f < kTowerBenchFloors; ++f) {
            Game::UIRect rect = floors[static_cast<size_t>(f)]->GetRect();
            rect.y = y - static_cast<float>(f) + 0.5f;
            floors[static_cast<size_t>(f)]->SetRect(rect);
        }
        benchmark::DoNotOptimize(y);
    }
    state.SetItemsProcessed(state.iterations() * kTowerBenchFloors);
}
BENCHMARK(BM_TowerFloorList_PlainSetRect300);

} // namespace TowerFloorBenches
