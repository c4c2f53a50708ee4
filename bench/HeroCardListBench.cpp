// The hero list's fill of 199 heroes (FillList: 50 rows of four cards, every card filled), first fill into
// a list without rows and refill over its own rows, against the floor of clearing a node and adding 50 bare
// deep copies of the same row template.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include "bench/LayoutCopyFloor.h"
#include "bench/ListBenchMount.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace HeroCardListBenches {

using HeroListBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// Measures the hero list through a real mounted screen. Each benchmark starts a headless game,
// then builds a HeroListBenchFixture, which writes and loads the game data, gives the local user
// the heroes and mounts the list. The fixture reports no status: an early return leaves its
// members unset, and the benchmarks turn that into a skip. The game has to be started before the
// fixture is built and has to outlive it, which the order of the two locals ensures.
constexpr int kHeroListBenchHeroes = 199;
// 199 heroes at four a row fill 49 rows and leave three over, so 50 rows. HeroListBenchReady
// compares against this number exactly and the floor copies as many rows, so it has to change
// together with the hero count.
constexpr int kHeroListBenchRows = 50;
constexpr uint32_t kHeroListBenchTemplate = 1001;

LayoutWriter::Node HeroListBenchCard(int n) {
    LayoutWriter::Node card = LayoutWriter::SmallNode("card_" + std::to_string(n), "Hero Card");
    // 37 children make a card of 38 nodes; four cards and the row node come to 153, so 50 rows are
    // 7,650 nodes. A node added here makes the first fill and the floor dearer alike.
    const std::pair<const char*, const char*> nodes[] = {
        {"btn_card", "Button"},
        {"img_leader", "ImageView"},
        {"card_new", "ImageView"},
        {"img_hero_limit_level", "ImageView"},
        {"txt_hero_limit_level", "Textbox"},
        {"card_real_enchant_00", "ImageView"},
        {"card_real_enchant_01", "ImageView"},
        {"card_real_enchant_02", "ImageView"},
        {"custom_equip_icon1_item", "Icon"},
        {"custom_equip_icon2_item", "Icon"},
        {"custom_equip_icon3_item", "Icon"},
        {"custom_equip_icon4_item", "Icon"},
        {"custom_act_skill_icon1", "Icon"},
        {"custom_act_skill_icon2", "Icon"},
        {"custom_pas_skill_icon1", "Icon"},
        {"card_hero_level", "Textbox"},
        {"img_staff", "ImageView"},
        {"img_sword", "ImageView"},
        {"txt_card_level_max", "Textbox"},
        {"team_all", "ImageView"},
        {"hero_master", "ImageView"},
        {"txt_hp_count", "Textbox"},
        {"txt_card_exp_per", "Textbox"},
        {"bar_card_exp", "BarGauge"},
        {"txt_str_point", "Textbox"},
        {"txt_card_jobname", "Textbox"},
        {"render_3d", "Hero Card Portrait"},
        {"txt_dps_count", "Textbox"},
        {"txt_dps_count_add", "Textbox"},
        {"txt_dfs_count", "Textbox"},
        {"txt_dfs_count_add", "Textbox"},
        {"txt_hp_count_add", "Textbox"},
        {"txt_active_count", "Textbox"},
        {"txt_active_count_add", "Textbox"},
        {"img_card_type", "ImageView"},
        {"txt_attack", "Textbox"},
        {"txt_magic", "Textbox"},
    };
    for (const auto& [name, type] : nodes) {
        card.children.push_back(LayoutWriter::SmallNode(name, type));
    }
    return card;
}

struct HeroListBenchFixture {
    HeroListBenchNode screen;
    HeroListBenchNode listNode;
    // Owns nothing. Null until the mount at the end of the constructor, so it doubles as the sign
    // of a failed set-up.
    Game::UIHeroCardVerticalScrollView* list = nullptr;
    HeroListBenchNode rowTemplate;

    explicit HeroListBenchFixture(const TestSupport::HeadlessGame& game) {
        TestSupport::MasterDataWriter master;
        master.Add(5).U32(0, kHeroListBenchTemplate).Text(8, "Arin").I16(168, 1).U8(170, 3).I16(281, 7);
        master.SetHeroExp({100, 200, 300});
        LayoutWriter::Node row = LayoutWriter::SmallNode("row");
        for (int n = 1; n <= 4; ++n) {
            row.children.push_back(HeroListBenchCard(n));
        }
        // The order of the operands matters: Load needs the file that Write has just put on disk,
        // and the first failure ends the chain with list still null.
        if (!master.Write(game.Dir().File("res/master.mdb")) ||
            !GPMDBManager::GetInstance().Load("master.mdb") ||
            !LayoutWriter::Write(game.Dir().File("res/ui/hero_row.vyu"), row)) {
            return;
        }
        GCClientManager::GetInstance().CreateUser();
        GCLocalUser* user = GCClientManager::GetInstance().GetUser();
        const GPMDBHeroTemplateS* heroTemplate =
            GPMDBManager::GetInstance().FindHeroTemplate(kHeroListBenchTemplate);
        for (int i = 0; i < kHeroListBenchHeroes; ++i) {
            GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
            if (hero == nullptr) {
                return;
            }
            // UIDs run from 1 to 199, one for each hero; zero is not used.
            hero->SetUID(static_cast<uint64_t>(i + 1));
            hero->Init(kHeroListBenchTemplate, 1, 2, 50, 0, 0, 0, 0, heroTemplate);
            hero->SetModelID(7);
            GCHeroPool::GetInstance().Add(hero, true);
            user->AddHero(hero);
        }
        // Mounted last, because the fill benchmarks expect 50 rows straight after construction,
        // before they call FillList themselves.
        list = MountListView<Game::UIHeroCardVerticalScrollView>(screen, listNode, rowTemplate, "hero_screen",
                                                                 "hero_list", "ui/hero_row.vyu");
    }

    // Drops the plain pointer first, then the references from the row template out to the screen.
    // This runs while the game still exists, since each benchmark declares the game before the
    // fixture and locals are destroyed in reverse.
    ~HeroListBenchFixture() {
        list = nullptr;
        rowTemplate.Release();
        listNode.Release();
        screen.Release();
    }
};

// Marks the run as skipped when it returns false; the caller still has to return by itself before
// its timing loop.
bool HeroListBenchReady(benchmark::State& state, const HeroListBenchFixture& fixture) {
    if (fixture.list == nullptr || fixture.list->GetItems().count != kHeroListBenchRows) {
        state.SkipWithError("the hero list did not fill 50 rows");
        return false;
    }
    return true;
}

// Every fill starts from a list without rows: all 50 rows are copied from the template.
void BM_HeroCardList_FirstFill199(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    HeroListBenchFixture fixture(game);
    if (!HeroListBenchReady(state, fixture)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing stays outside the timed part. Without it the second iteration would find the
        // rows of the first and measure a refill.
        fixture.list->ClearItems();
        state.ResumeTiming();
        fixture.list->FillList();
        benchmark::DoNotOptimize(fixture.list->GetItems().count);
    }
}
BENCHMARK(BM_HeroCardList_FirstFill199);

// A refill takes over the 50 rows it already has.
void BM_HeroCardList_Refill199(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    HeroListBenchFixture fixture(game);
    if (!HeroListBenchReady(state, fixture)) {
        return;
    }
    // Nothing is cleared here: the ready check has already seen 50 rows, so the first iteration is
    // a refill like the later ones.
    for (auto _ : state) {
        fixture.list->FillList();
        benchmark::DoNotOptimize(fixture.list->GetItems().count);
    }
}
BENCHMARK(BM_HeroCardList_Refill199);

// The floor: clearing a plain node and adding 50 deep copies of the row template, nothing filled.
void BM_HeroCardList_BareRowCopies50(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    HeroListBenchFixture fixture(game);
    // Only the template is needed here, so the list's row count is not checked.
    if (!fixture.rowTemplate) {
        state.SkipWithError("no row template");
        return;
    }
    RunLayoutCopies(state, fixture.rowTemplate, kHeroListBenchRows);
}
BENCHMARK(BM_HeroCardList_BareRowCopies50);

} // namespace HeroCardListBenches
