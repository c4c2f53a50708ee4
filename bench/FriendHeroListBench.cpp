// The friend hero list's fill of 100 hero views (FillFriendHeroes: rows of three cards, each card's hero
// rebuilt from its view with the stat rules and filled), first fill and refill, against its floor: 34
// plain deep copies of the row template plus 100 heroes built with InitStatsFromTemplate alone.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/screens/UIHeroCardVerticalScrollViewFriend.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>

namespace FriendHeroListBenches {

using FriendBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

constexpr int kFriendBenchViews = 100;
// 100 views at three cards a row need 34 rows: 33 full ones and a last one with a single view.
// This must change together with kFriendBenchViews or the row template's card count.
constexpr int kFriendBenchRows = 34;
constexpr uint32_t kFriendBenchHero = 601;
constexpr uint32_t kFriendBenchItem = 701;

// A node gets a view only when a type is named; without one it is a bare node.
LayoutWriter::Node FriendBenchLayoutNode(const std::string& name, const std::string& type = "") {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    n.hasView = !type.empty();
    n.rect[2] = 1;
    n.rect[3] = 1;
    return n;
}

// Builds one card of the row: a "Hero Card" node with its button, icons, texts, gauge and image as
// direct children. The number of children matters to the results, since each row copy duplicates
// three of these cards.
LayoutWriter::Node FriendBenchCard(const std::string& name) {
    LayoutWriter::Node card = FriendBenchLayoutNode(name, "Hero Card");
    card.children.push_back(FriendBenchLayoutNode("btn_card", "Button"));
    for (const char* icon : {"custom_equip_icon1_item", "custom_equip_icon2_item", "custom_equip_icon3_item",
                             "custom_equip_icon4_item", "custom_act_skill_icon1", "custom_act_skill_icon2",
                             "custom_pas_skill_icon1"}) {
        card.children.push_back(FriendBenchLayoutNode(icon, "Icon"));
    }
    for (const char* text :
         {"card_hero_level", "txt_card_level_max", "txt_card_exp_per", "txt_str_point", "txt_card_jobname",
          "txt_dps_count", "txt_dps_count_add", "txt_dfs_count", "txt_dfs_count_add", "txt_hp_count",
          "txt_hp_count_add", "txt_active_count", "txt_active_count_add"}) {
        card.children.push_back(FriendBenchLayoutNode(text, "Textbox"));
    }
    // These are added without a type, so they carry no view.
    for (const char* plain : {"card_real_enchant_00", "card_real_enchant_01", "card_real_enchant_02",
                              "card_new", "img_staff", "img_sword", "txt_attack", "txt_magic"}) {
        card.children.push_back(FriendBenchLayoutNode(plain));
    }
    card.children.push_back(FriendBenchLayoutNode("bar_card_exp", "BarGauge"));
    card.children.push_back(FriendBenchLayoutNode("img_card_type", "ImageView"));
    return card;
}

// Sets up what the benchmarks share: master data, a row layout, 100 hero views in the friend state
// and a screen holding the list. A step that fails returns early and leaves list null, so callers
// have to check their pointers before use. The game passed in must outlive the fixture, which is
// why the benchmarks declare it first.
struct FriendBenchFixture {
    FriendBenchNode screen;
    Game::UIHeroCardVerticalScrollViewFriend* list = nullptr;
    FriendBenchNode rowTemplate;

    explicit FriendBenchFixture(const TestSupport::HeadlessGame& game) {
        TestSupport::MasterDataWriter master;
        // One hero and one item record are enough, because the views below all use these two IDs.
        master.Add(5).U32(0, kFriendBenchHero).Text(8, "Knight").U8(170, 3).U32(172, 120).U32(184, 900);
        master.Add(8).U32(0, kFriendBenchItem).Text(4, "sword").U8(84, 1).I16(85, 3).U32(87, 100);
        LayoutWriter::Node row = FriendBenchLayoutNode("row");
        row.children = {FriendBenchCard("card_1"), FriendBenchCard("card_2"), FriendBenchCard("card_3")};
        // The order matters: the master file has to be written before Load can read it, and the
        // chain stops at the first failure.
        if (!master.Write(game.Dir().File("res/master.mdb")) ||
            !GPMDBManager::GetInstance().Load("master.mdb") ||
            !LayoutWriter::Write(game.Dir().File("res/ui/friend_row.vyu"), row)) {
            return;
        }
        GCClientManager::GetInstance().CreateUser();
        Game::Friend& friends = Game::GameManager::GetInstance().GetFriendState();
        for (int i = 0; i < kFriendBenchViews; ++i) {
            GPPacketDataDeckHero view;
            // The third-row figures show the spread: view 0 passes 1 and 0, view 35 passes 6 and
            // 5, and view 99 passes 10 and 9, so the cards are not all alike.
            view.Set(kFriendBenchHero, static_cast<int16_t>(1 + i % 30), 0, static_cast<int8_t>(i % 10), 0x10,
                     0);
            view.SetValue(0, kFriendBenchItem);
            view.SetByte(0, 3);
            std::array<uint8_t, 44> bytes{};
            // The friend state keeps each view as 44 raw bytes, so the packet's bytes must span at
            // least that many.
            std::memcpy(bytes.data(), view.GetBytes(), bytes.size());
            friends.heroViews.push_back(bytes);
        }
        Engine::PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
        // Without a scene and its root node there is nowhere to attach the screen, so list stays
        // null.
        if (!scene || !scene->GetUIRoot()) {
            return;
        }
        screen.Create()->SetName("friend_village");
        FriendBenchNode node;
        node.Create()->SetName("friend_hero_deck_list");
        node->SetRect(Game::UIRect(-5, 3, 10, 6));
        node->AttachView(Game::ViewFactory::GetInstance().CreateView(
                             Game::UIHeroCardVerticalScrollViewFriend::kLayoutTypeName),
                         Game::UIHeroCardVerticalScrollViewFriend::kLayoutTypeName);
        node->SetFlags(Game::UINode::kFlagScrollY);
        Engine::PointerTo<Game::UIFileReference> reference;
        reference.Create()->SetFileName("ui/friend_row.vyu");
        // The node receives its view, scroll flag and row layout reference before it joins the
        // screen, so UpdateViewContents below finds it complete.
        node->SetFileReference(reference);
        screen->AddChild(node, true);
        scene->GetUIRoot()->AddChild(screen, true);
        screen->UpdateViewContents();
        // The cast gives null when the node has no view or one of another class, and the
        // benchmarks then report an error instead of running.
        list = dynamic_cast<Game::UIHeroCardVerticalScrollViewFriend*>(node->GetView().Get());
        if (list != nullptr && list->GetItemTemplate()) {
            // Kept for the floor benchmark, which copies this node directly without going through
            // the list.
            rowTemplate = list->GetItemTemplate()->GetRootNode();
        }
    }

    ~FriendBenchFixture() {
        // list is a plain pointer to a view that the node holds, so it is cleared before the
        // references are released.
        list = nullptr;
        rowTemplate.Release();
        screen.Release();
    }
};

// Every iteration from an empty list: all 34 rows are fresh copies.
void BM_FriendHeroList_FirstFill100(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    FriendBenchFixture fixture(game);
    if (fixture.list == nullptr) {
        state.SkipWithError("no friend hero list");
        return;
    }
    Game::Friend& friends = Game::GameManager::GetInstance().GetFriendState();
    // A copy, not a reference: the loop clears the friend state's views and needs these to put
    // them back.
    const auto views = friends.heroViews;
    for (auto _ : state) {
        // Filling from no views empties the list, and this happens with the clock stopped. The
        // views are restored before timing resumes, so only the fill that creates the rows is
        // measured.
        state.PauseTiming();
        friends.heroViews.clear();
        fixture.list->FillFriendHeroes();
        friends.heroViews = views;
        state.ResumeTiming();
        fixture.list->FillFriendHeroes();
        benchmark::DoNotOptimize(fixture.list->GetItems().count);
    }
    // Checks the last fill once, outside the timing, so that a fill producing too few rows cannot
    // pass as a fast one.
    if (fixture.list->GetItems().count != kFriendBenchRows) {
        state.SkipWithError("the list did not fill 34 rows");
    }
}
BENCHMARK(BM_FriendHeroList_FirstFill100);

// Refills reuse the 34 rows of the previous fill.
void BM_FriendHeroList_Refill100(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    FriendBenchFixture fixture(game);
    if (fixture.list == nullptr) {
        state.SkipWithError("no friend hero list");
        return;
    }
    // This untimed fill creates the rows, so even the first timed iteration is a refill.
    fixture.list->FillFriendHeroes();
    for (auto _ : state) {
        fixture.list->FillFriendHeroes();
        benchmark::DoNotOptimize(fixture.list->GetItems().count);
    }
}
BENCHMARK(BM_FriendHeroList_Refill100);

// The floor: 34 bare row copies and 100 heroes with their template stats, nothing filled.
void BM_FriendHeroList_RowCopiesAndStats(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    FriendBenchFixture fixture(game);
    // The lookup must follow the fixture, whose constructor loads the master data. This benchmark
    // never touches the list itself, so it checks the row template and the hero template instead.
    const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(kFriendBenchHero);
    if (!fixture.rowTemplate || heroTemplate == nullptr) {
        state.SkipWithError("no row template");
        return;
    }
    FriendBenchNode parent;
    parent.Create()->SetName("rows");
    for (auto _ : state) {
        // Dropping the previous iteration's rows is timed too, so from the second iteration on the
        // floor includes their removal. The parent is not attached to the scene.
        parent->RemoveAllChildren();
        for (int i = 0; i < kFriendBenchRows; ++i) {
            parent->AddChild(fixture.rowTemplate.Copy(), true);
        }
        for (int i = 0; i < kFriendBenchViews; ++i) {
            // A new hero is built for each view, as the fill does for each card. Reading the
            // attack value keeps the compiler from discarding the work.
            GCHero hero;
            hero.Reset();
            hero.InitStatsFromTemplate(heroTemplate, 1.0f);
            benchmark::DoNotOptimize(hero.GetAttack());
        }
        benchmark::DoNotOptimize(parent->GetChildren().count);
    }
}
BENCHMARK(BM_FriendHeroList_RowCopiesAndStats);

} // namespace FriendHeroListBenches
