// The world map's refresh of 150 stage buttons (each finds its 14 children, reads the stage progress and
// the stage template, and shows its flags, label, focus and stars), against the floor of the same
// 150 x 14 child look-ups alone.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIWorldMapStageButton.h"
#include "Game/screens/UIZoneSelectScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/FileUtility.h"
#include "engine/ui/UINode.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace StageButtonBenches {

using StageButtonBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// Number of map buttons, of stage records and, through Ready, of views that must be found before
// anything is timed.
constexpr int kStageButtonBenchButtons = 150;
// Action numbers 1001.. are zone 10, the zone of icon 10.
constexpr int kStageButtonBenchFirstNumber = 1001;
// Used twice: to give every button its children and to drive the floor's look-ups. A name added
// here changes both benchmarks together.
constexpr const char* kStageButtonBenchChildren[] = {
    "img_level_normal", "img_level_hard",   "flag",        "flag_2",      "flag_3",      "play_focus_ef",
    "stage_num",        "stage_num_2",      "stage_num_3", "spot_star_1", "spot_star_2", "spot_star_3",
    "img_boss_star_on", "img_boss_star_off"};

LayoutWriter::Node StageButtonBenchNodeOf(const std::string& name, const std::string& type = "") {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    n.hasView = !type.empty();
    n.rect[2] = 2;
    n.rect[3] = 1;
    return n;
}

// buttons and nodes run in parallel: entry i of both belongs to "stage_" + i. The buttons are bare
// pointers to views, and the counted references in nodes and map keep the tree behind them alive.
struct StageButtonBenchFixture {
    StageButtonBenchNode map;
    std::vector<Game::UIWorldMapStageButton*> buttons;
    std::vector<StageButtonBenchNode> nodes;

    // Writes the data and two layouts, sets up a user with progress, opens the map and selects its
    // zone, then collects the buttons. Any failure leaves buttons empty, so Ready reports false.
    explicit StageButtonBenchFixture(const TestSupport::HeadlessGame& game) {
        TestSupport::MasterDataWriter master;
        for (int i = 0; i < kStageButtonBenchButtons; ++i) {
            // A record id is the button's action number plus 1000. Button 0 has action 1001 and
            // record 2001, and button 149 has action 1150 and record 2150. The field at offset 4
            // holds the following record's id, with 0 in the last record.
            const uint32_t id = static_cast<uint32_t>(1000 + kStageButtonBenchFirstNumber + i);
            master.Add(14)
                .U32(0, id)
                .U32(4, i + 1 < kStageButtonBenchButtons ? id + 1 : 0)
                .I16(88, static_cast<int16_t>(i + 1))
                .U32(90, GPStageProgress::kLatestStageKind)
                .Text(626, std::to_string(i + 1));
        }
        LayoutWriter::Node icon = StageButtonBenchNodeOf("zone_icon_10", "Button");
        LayoutWriter::Node icons = StageButtonBenchNodeOf("zone_icons");
        icons.children.push_back(icon);
        LayoutWriter::Node strip = StageButtonBenchNodeOf("zone_strip", "Zone Select ScrollView");
        strip.flags |= Game::UINode::kFlagScrollX;
        // The icons sit in a layout file of their own, which the strip names here. That file must
        // be written before the map is opened.
        strip.include = "ui/bench_icons.vyu";
        LayoutWriter::Node root = StageButtonBenchNodeOf("world_map");
        root.children.push_back(strip);
        for (int i = 0; i < kStageButtonBenchButtons; ++i) {
            LayoutWriter::Node button =
                StageButtonBenchNodeOf("stage_" + std::to_string(i), "World Map Stage Button");
            // The action number is stored as text, "1001" to "1150", and ties the button to its
            // stage record.
            button.actionText = std::to_string(kStageButtonBenchFirstNumber + i);
            for (const char* child : kStageButtonBenchChildren) {
                button.children.push_back(StageButtonBenchNodeOf(child, "ImageView"));
            }
            // This fifteenth child has no view and is not in the name list, so the floor never
            // looks it up.
            button.children.push_back(StageButtonBenchNodeOf("btn_spot"));
            root.children.push_back(button);
        }
        Engine::MakeDirectories(game.Dir().File("res/ui"));
        // The chain stops at the first failure. Load comes after the write of the file it reads,
        // and both layouts are on disk before OpenUIFile needs them.
        if (!master.Write(game.Dir().File("res/master.mdb")) ||
            !GPMDBManager::GetInstance().Load("master.mdb") ||
            !LayoutWriter::Write(game.Dir().File("res/ui/bench_icons.vyu"), icons) ||
            !LayoutWriter::Write(game.Dir().File("res/ui/bench_map.vyu"), root)) {
            return;
        }
        GCClientManager::GetInstance().CreateUser();
        GCLocalUser* user = GCClientManager::GetInstance().GetUser();
        // A third of the stages cleared, with every star count among them.
        for (int s = 1; s <= kStageButtonBenchButtons / 3; ++s) {
            user->GetStageClearCounts()[s] = 1;
            user->GetStageStars()[s] = static_cast<uint8_t>(1 + s % 3);
        }
        // Set before the map opens, so that a refresh during loading already finds the progress
        // arrays.
        GPStageProgress::GetInstance().SetProgressArrays(user->GetStageClearCounts(), user->GetStageStars());
        map = Game::Action::OpenUIFile("ui/bench_map.vyu", false);
        Engine::PointerTo<Game::UIZoneSelectScrollView> zones =
            Game::GameManager::GetInstance().GetZoneSelectScrollView();
        // The icon layout holds a single icon, so any other item count means that the strip did
        // not load as written.
        if (!map || !zones || zones->GetItems().count != 1) {
            return;
        }
        zones->MoveToZone(zones->GetItems().head, true);
        for (int i = 0; i < kStageButtonBenchButtons; ++i) {
            StageButtonBenchNode node = map->FindNode("stage_" + std::to_string(i), true);
            auto* button = node ? dynamic_cast<Game::UIWorldMapStageButton*>(node->GetView().Get()) : nullptr;
            if (button == nullptr) {
                // One missing button empties the whole list, so a partly loaded map is never
                // timed.
                buttons.clear();
                return;
            }
            buttons.push_back(button);
            nodes.push_back(node);
        }
    }

    // The progress arrays came from the user, so the singleton is given null here and does not
    // carry them beyond this fixture. The bare button pointers are dropped before the nodes and
    // the map are released.
    ~StageButtonBenchFixture() {
        GPStageProgress::GetInstance().SetProgressArrays(nullptr, nullptr);
        buttons.clear();
        nodes.clear();
        map.Release();
    }

    bool Ready() const { return buttons.size() == kStageButtonBenchButtons; }
};

void BM_StageButton_Refresh150(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    StageButtonBenchFixture fixture(game);
    if (!fixture.Ready()) {
        state.SkipWithError("the world map did not load 150 stage buttons");
        return;
    }
    // Refreshes one button by hand and looks at its hidden flag. If it is hidden, the zone
    // selection did not take effect and the loop would not time the work of shown buttons, so the
    // run is skipped.
    fixture.buttons.front()->Refresh();
    if (fixture.nodes.front()->HasFlag(Game::UINode::kFlagHidden)) {
        state.SkipWithError("the stage buttons are not in the selected zone");
        return;
    }
    for (auto _ : state) {
        for (Game::UIWorldMapStageButton* button : fixture.buttons) {
            button->Refresh();
        }
        benchmark::DoNotOptimize(fixture.buttons.back()->stageId);
    }
}
BENCHMARK(BM_StageButton_Refresh150);

// The floor: each button's 14 child look-ups alone, nothing read or shown.
void BM_StageButton_FindNodes150x14(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    StageButtonBenchFixture fixture(game);
    if (!fixture.Ready()) {
        state.SkipWithError("the world map did not load 150 stage buttons");
        return;
    }
    // One iteration makes 150 x 14 = 2100 look-ups. The counted pointer returned by FindNode is
    // made and released each time, and that cost belongs to the floor.
    for (auto _ : state) {
        for (const StageButtonBenchNode& node : fixture.nodes) {
            for (const char* child : kStageButtonBenchChildren) {
                StageButtonBenchNode found = node->FindNode(child, true);
                benchmark::DoNotOptimize(found.Get());
            }
        }
    }
}
BENCHMARK(BM_StageButton_FindNodes150x14);

} // namespace StageButtonBenches
