// The view content dispatch, asked for by every content view on every refresh:
// - dispatching "invite_reward" (the fourth member of the 'i' chain fills it) and an 'i' name no member
//   knows (all eight members compare and leave), against an unordered_map find of the same names, the floor
//   of a name lookup;
// - a frame of 20 refresh-every-frame nodes whose text does not change, against the same nodes' update
//   without the flag.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

namespace ViewContentBenches {

using ContentBenchNode = Engine::PointerTo<Game::UINode>;

constexpr int kContentBenchRows = 20;

ContentBenchNode MakeContentBenchNode(const std::string& name, const char* type) {
    ContentBenchNode node;
    node.Create()->SetName(name);
    if (type != nullptr) {
        node->AttachView(Game::ViewFactory::GetInstance().CreateView(type), type);
    }
    return node;
}

// "invite_reward" beside its five reward buttons and five marks, as the invite screen has them.
ContentBenchNode MakeInviteScreen() {
    ContentBenchNode screen = MakeContentBenchNode("invite_screen", nullptr);
    for (int step : {10, 20, 40, 60, 80}) {
        screen->AddChild(MakeContentBenchNode("btn_friend_" + std::to_string(step), "Button"), true);
        screen->AddChild(MakeContentBenchNode(std::to_string(step) + "_reward_complete", "ImageView"), true);
    }
    screen->AddChild(MakeContentBenchNode("invite_reward", "ImageView"), true);
    screen->AddChild(MakeContentBenchNode("img_unknown_row", "ImageView"), true);
    return screen;
}

void RunDispatchBench(benchmark::State& state, const char* name) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    GCClientManager::GetInstance().CreateUser();
    ContentBenchNode screen = MakeInviteScreen();
    ContentBenchNode node = screen->FindNode(name, true);
    Game::UIHandler& handler = *Game::GameManager::GetInstance().GetUIHandler();
    const Engine::WeakPointerTo<Game::UIView> view = node->GetView()->GetWeakPointer();
    for (auto _ : state) {
        handler.OnUIViewContentUpdateNeeded(view, false);
    }
    benchmark::DoNotOptimize(node->GetFlags());
}

void BM_ViewContent_DispatchInviteReward(benchmark::State& state) {
    RunDispatchBench(state, "invite_reward");
}
BENCHMARK(BM_ViewContent_DispatchInviteReward);

void BM_ViewContent_DispatchUnknownIName(benchmark::State& state) {
    RunDispatchBench(state, "img_unknown_row");
}
BENCHMARK(BM_ViewContent_DispatchUnknownIName);

// The floor: one hash lookup of each name among the 'i' chain's names.
void BM_ViewContent_UnorderedMapFind(benchmark::State& state) {
    std::unordered_map<std::string, int> names;
    int index = 0;
    for (const char* name : {"inven_btn_new",
                             "inven_align",
                             "item_align",
                             "item_type_align",
                             "inven_align_full",
                             "img_deck_icon_sales",
                             "img_sell_item_icon",
                             "img_item_icon_buy",
                             "img_price_icon_buy",
                             "icon_player",
                             "icon_wildcard",
                             "icon_skill01_reserved",
                             "icon_skill02_reserved",
                             "icon_skill01_reserved_Text",
                             "icon_skill02_reserved_Text",
                             "icon_hero_name",
                             "icon_hero_change",
                             "icon_hero_base",
                             "img_hero_icon_enchant",
                             "img_hero_icon_enchant_01",
                             "item_detail",
                             "img_deckgroup_01",
                             "img_deckgroup_02",
                             "img_deckgroup_03",
                             "img_deckgroup_04",
                             "img_vip_grade_gauge",
                             "img_vip_grade_gauge_over",
                             "invite_reward",
                             "ihero_name_preview",
                             "icon_skill03",
                             "icon_skill04",
                             "icon_skill01",
                             "icon_skill02"}) {
        names.emplace(name, index++);
    }
    const std::string known = "invite_reward";
    const std::string unknown = "img_unknown_row";
    for (auto _ : state) {
        benchmark::DoNotOptimize(names.find(known));
        benchmark::DoNotOptimize(names.find(unknown));
    }
}
BENCHMARK(BM_ViewContent_UnorderedMapFind);

// 20 mimic count rows under one root; the count does not change, so every refill sets an equal text.
void RunRowsFrameBench(benchmark::State& state, bool refreshEveryFrame) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    GCClientManager::GetInstance().CreateUser();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    user->SetMimicCount(3);
    user->SetMimicChargeTime(0);
    ContentBenchNode root = MakeContentBenchNode("rows", nullptr);
    Game::UIHandler& handler = *Game::GameManager::GetInstance().GetUIHandler();
    for (int i = 0; i < kContentBenchRows; ++i) {
        ContentBenchNode row = MakeContentBenchNode("event_mimic_remain_count", "Textbox");
        root->AddChild(row, true);
        handler.OnUIViewContentUpdateNeeded(row->GetView()->GetWeakPointer(), false);
        row->SetFlag(Game::UINode::kFlagRefreshEveryFrame, refreshEveryFrame);
    }
    double time = 1.0;
    for (auto _ : state) {
        time += 1.0 / 60.0;
        root->Update(1.0 / 60.0, time);
    }
    benchmark::DoNotOptimize(root->GetFlags());
}

void BM_ViewContent_RefreshEveryFrameRows(benchmark::State& state) {
    RunRowsFrameBench(state, true);
}
BENCHMARK(BM_ViewContent_RefreshEveryFrameRows);

void BM_ViewContent_RowsWithoutRefresh(benchmark::State& state) {
    RunRowsFrameBench(state, false);
}
BENCHMARK(BM_ViewContent_RowsWithoutRefresh);

} // namespace ViewContentBenches
