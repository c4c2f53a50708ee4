// The hero detail fills, which re-run on every refresh of the open views (several per battle tick):
// - FillHeroDetail and FillHeroDetailCustomEquip of a hero wearing five items, on a 400-node popup;
// - against finding the same node names with UINode::FindNode alone, the floor of any fill that looks its
//   nodes up by name each time it runs.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/FileUtility.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/MasterDataWriter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace UIHandlerDetailBenches {

using DetailBenchNode = Engine::PointerTo<Game::UINode>;

// Times two UIHandler fills on a synthetic popup, and a third run that only looks up the node
// names. RunDetailBench prepares the same state for each: a headless game, master data with one
// equipped hero, and a node tree built from the table in DetailBenchNames. Only the passed
// callable runs inside the timed loop. Nothing is reset between iterations, so after the first one
// a fill works on nodes it has already been through, as a refresh does.
constexpr int kDetailBenchNodes = 400;
// Set-up gives the hero this UID and both fills ask for the hero by it, so the two uses must stay
// the same.
constexpr uint64_t kDetailBenchHero = 77;

// The names the two fills look up, with the view type of each (empty: none).
const std::vector<std::pair<std::string, std::string>>& DetailBenchNames() {
    // Built on the first call and shared afterwards. Making the popup already triggers that call,
    // so the timed lookups don't pay for building the strings.
    static const std::vector<std::pair<std::string, std::string>> names = [] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const char* name : {"txt_hero_name",
                                 "txt_hero_job",
                                 "icon_job",
                                 "img_leader",
                                 "btn_card_sell",
                                 "btn_remove_party",
                                 "btn_addtoparty",
                                 "btn_move_party",
                                 "btn_enchant_03",
                                 "random_level_btn",
                                 "btn_enchant_00",
                                 "btn_enchant_01_check",
                                 "btn_enchant_02",
                                 "btn_enchant_04",
                                 "custom_equip_icon1_item_type2_lock",
                                 "custom_equip_icon2_item_slot2_lock",
                                 "custom_equip_icon4_lock",
                                 "custom_equip_icon1_lock",
                                 "custom_equip_icon2_lock",
                                 "txt_card_exp_per",
                                 "txt_card_level_count",
                                 "txt_card_level_max",
                                 "txt_attack",
                                 "txt_magic",
                                 "group_hero_position",
                                 "txt_dps_count",
                                 "txt_dps_count_add",
                                 "txt_dfs_count",
                                 "txt_dfs_count_add",
                                 "txt_hp_count",
                                 "txt_hp_count_add",
                                 "txt_active_count",
                                 "txt_active_count_add",
                                 "select_item_enchant",
                                 "select_item_grade",
                                 "upgrade_edge_7"}) {
            out.emplace_back(name, "");
        }
        // The second string is passed to ViewFactory::CreateView as the view type, so it has to be
        // spelled as the factory knows it.
        for (const char* name :
             {"custom_equip_icon1_item", "custom_equip_icon2_item", "custom_equip_icon3_item",
              "custom_equip_icon1_item_type2", "custom_equip_icon2_item_slot2", "custom_equip_icon4_item",
              "custom_equip_icon1_subitem", "custom_equip_icon2_subitem", "custom_act_skill_icon1",
              "custom_act_skill_icon2", "custom_pas_skill_icon1", "select_item_icon"}) {
            out.emplace_back(name, "Icon");
        }
        for (const char* name : {"custom_equip_icon1_item_eff", "custom_equip_icon2_item_eff",
                                 "custom_equip_icon3_item_eff", "custom_equip_icon1_subitem_eff",
                                 "custom_equip_icon2_subitem_eff", "custom_equip_icon4_item_eff"}) {
            out.emplace_back(name, "SceneView");
        }
        for (int n = 1; n <= 7; ++n) {
            out.emplace_back("upgrade_edge_" + std::to_string(n), "");
        }
        // These names matter beyond lookup: MakeDetailBenchPopup adds stars or marks to a node
        // when it finds "_grade" or "_enchant" in its name.
        for (const char* group :
             {"custom_equip_icon1_item_grade", "custom_equip_icon2_item_grade",
              "custom_equip_icon3_item_grade", "custom_equip_icon1_item_grade_slot2",
              "custom_equip_icon2_item_grade_slot2", "custom_equip_icon4_item_grade",
              "custom_equip_icon1_sub_grade", "custom_equip_icon2_sub_grade", "custom_equip_icon1_enchant",
              "custom_equip_icon2_enchant", "custom_equip_icon3_enchant", "custom_equip_icon1_enchant_slot2",
              "custom_equip_icon2_enchant_slot2", "custom_equip_icon4_enchant",
              "custom_equip_icon1_sub_enchant", "custom_equip_icon2_sub_enchant"}) {
            out.emplace_back(group, "");
        }
        // Four rows of five names make 20 entries; row 2, for example, yields
        // "txt_main_option_item_type2_num".
        for (int row = 1; row <= 4; ++row) {
            const std::string r = std::to_string(row);
            for (const std::string& name :
                 {"txt_name_item_type" + r, "txt_main_option_item_type" + r,
                  "txt_main_option_item_type" + r + "_num", "txt_sub_option_item_type" + r,
                  "txt_sub_option_item_type" + r + "_num"}) {
                out.emplace_back(name, "");
            }
        }
        // In the selected variants "_sel" comes last, after "_num", so the row loop above can't
        // produce them.
        for (const char* name : {"txt_name_item_type1_sel", "txt_main_option_item_type1_sel",
                                 "txt_main_option_item_type1_num_sel", "txt_sub_option_item_type1_sel",
                                 "txt_sub_option_item_type1_num_sel", "txt_main_option_item_accessory",
                                 "txt_main_option_item_gem"}) {
            out.emplace_back(name, "Textbox");
        }
        out.emplace_back("bar_card_exp", "BarGauge");
        out.emplace_back("hero_detail", "Hero Card Portrait");
        // The table ends with 106 entries, which is also the number of lookups in one
        // FindNodeAlone iteration.
        return out;
    }();
    return names;
}

DetailBenchNode MakeDetailBenchNode(const std::string& name, const std::string& type) {
    DetailBenchNode node;
    node.Create()->SetName(name);
    // An empty type leaves the node without a view, which is how the plain entries of the table
    // and the filler are made.
    if (!type.empty()) {
        node->AttachView(Game::ViewFactory::GetInstance().CreateView(type), type);
    }
    return node;
}

// The popup: the named nodes (groups with their stars and marks) under a few panels, then unnamed filler
// up to 400 nodes, the filler first so that lookups walk past it as in a real layout.
DetailBenchNode MakeDetailBenchPopup(DetailBenchNode& body) {
    DetailBenchNode screen = MakeDetailBenchNode("custom_screen", "");
    // Handed back through the parameter because the fills start from the body, while the return
    // value is the screen above it.
    body = MakeDetailBenchNode("custom_body", "");
    // Counts the screen and the body. Each node made below must be added to the count, or the
    // filler loop misses its total.
    int count = 2;
    DetailBenchNode filler = MakeDetailBenchNode("decor", "");
    body->AddChild(filler, true);
    ++count;
    for (const auto& [name, type] : DetailBenchNames()) {
        DetailBenchNode node = MakeDetailBenchNode(name, type);
        ++count;
        // Matches anywhere in the name, so "select_item_grade" gets seven stars as well. The star
        // names repeat under each group and identify a star only within its group.
        if (name.find("_grade") != std::string::npos) {
            for (int n = 1; n <= 7; ++n) {
                node->AddChild(MakeDetailBenchNode("img_grade_star_0" + std::to_string(n), ""), true);
                ++count;
            }
        } else if (name.find("_enchant") != std::string::npos) {
            for (int n = 1; n <= 5; ++n) {
                node->AddChild(MakeDetailBenchNode("enchant_+" + std::to_string(n), ""), true);
                ++count;
            }
        } else if (name.rfind("upgrade_edge_", 0) == 0) {
            node->AddChild(MakeDetailBenchNode("item_upgrade_1_4", ""), true);
            node->AddChild(MakeDetailBenchNode("item_upgrade_5", ""), true);
            count += 2;
        }
        body->AddChild(node, true);
    }
    // These five hang from the screen beside the body, not inside the subtree handed to the fills.
    for (const char* name : {"btn_weapon_enchant_type1", "btn_weapon_upgrade_type1",
                             "btn_weapon_evolution_upgrade_type1", "btn_itemrelieve1", "btn_itemrelieve2"}) {
        screen->AddChild(MakeDetailBenchNode(name, ""), true);
        ++count;
    }
    // The nodes so far come to 263: screen, body, filler parent, 106 named nodes, 149 children and
    // five buttons. The loop therefore adds 137. If the table grew past the target, it would add
    // none and the popup would exceed 400.
    for (int i = 0; count < kDetailBenchNodes; ++i, ++count) {
        filler->AddChild(MakeDetailBenchNode("decor_" + std::to_string(i), ""), true);
    }
    screen->AddChild(body, true);
    return screen;
}

// Master data with the hero and its items, a local user and the hero wearing five items.
bool SetUpDetailBench(const TestSupport::HeadlessGame& game) {
    TestSupport::MasterDataWriter master;
    // The first argument of each field call is an offset in the record. The id 1001 at offset 0 is
    // the one FindHeroTemplate asks for below, and 301 at offset 269 equals the id of the next
    // record.
    master.Add(5).U32(0, 1001).Text(8, "Arin").Text(88, "Sir").U8(170, 6).U32(172, 10).U32(257, 303).U32(269,
                                                                                                         301);
    master.Add(10).U32(0, 301).I16(95, 9);
    // Five item records, one for each template id given to the hero's items below.
    for (uint32_t id = 5001; id <= 5005; ++id) {
        master.Add(8).U32(0, id).Text(4, "Blade").U8(84, 5).I16(85, 1).U32(87, 100).I16(115, 17);
    }
    Engine::MakeDirectories(game.Dir().File("res"));
    // Load runs only if the write succeeded. On either failure the function returns before any
    // user, hero or item exists, and the benchmark is skipped.
    if (!master.Write(game.Dir().File("res/master.mdb")) || !GPMDBManager::GetInstance().Load("master.mdb")) {
        return false;
    }
    // Has to come before GetUser() is used below to give the user the hero.
    GCClientManager::GetInstance().CreateUser();
    GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
    hero->SetUID(kDetailBenchHero);
    // The template comes from the master data, so this can only follow a successful Load.
    hero->Init(1001, 1, 12, 1, 3, 0, 0x70, 0, GPMDBManager::GetInstance().FindHeroTemplate(1001));
    hero->SetMaxLevel(30);
    GCHeroPool::GetInstance().Add(hero, true);
    GCClientManager::GetInstance().GetUser()->AddHero(hero);
    // Slot 5 is left out. The last round, i = 4, puts the item with UID 904, template 5005 and
    // level 5 into slot 6.
    const int slots[] = {1, 2, 3, 4, 6};
    for (int i = 0; i < 5; ++i) {
        GPItem* item = GCItemPool::GetInstance().Acquire(true);
        item->SetUID(900 + static_cast<uint64_t>(i));
        item->SetTemplateID(5001 + static_cast<uint32_t>(i));
        item->SetLevel(static_cast<uint8_t>(i + 1));
        item->SetItemType(1);
        GCItemPool::GetInstance().Add(item, true);
        hero->SetEquipItem(slots[i], item);
    }
    // Selects one of the slots filled above, so the selected slot holds an item and isn't an empty
    // case.
    Game::GameManager::GetInstance().SetSelectedEquipSlot(6);
    return true;
}

// Fill is a template parameter, so the lambda is called directly without a std::function in the
// timed loop. It must accept the handler and the body node.
template <class Fill> void RunDetailBench(benchmark::State& state, Fill fill) {
    // Declared before the nodes, so it is destroyed after them. The library may call a benchmark
    // function several times to settle on an iteration count, and each call repeats this whole
    // set-up off the clock.
    TestSupport::HeadlessGame game;
    if (!game.Started() || !SetUpDetailBench(game)) {
        // After SkipWithError the function must return without entering the timed loop.
        state.SkipWithError("no headless game or master data");
        return;
    }
    DetailBenchNode body;
    // The loop doesn't use the screen, but it is held for the whole run because it is the body's
    // parent.
    DetailBenchNode screen = MakeDetailBenchPopup(body);
    Game::UIHandler& handler = *Game::GameManager::GetInstance().GetUIHandler();
    for (auto _ : state) {
        fill(handler, body);
    }
    benchmark::DoNotOptimize(handler.heroBookHeroID);
    // The handler is reached through the GameManager singleton rather than owned here, so the
    // effect it holds is released before the popup and then the game are destroyed.
    handler.selectionEffect.Release();
}

void BM_UIHandler_FillHeroDetail(benchmark::State& state) {
    RunDetailBench(state, [](Game::UIHandler& handler, const DetailBenchNode& body) {
        // The hero is passed by UID, so whatever the fill does to find it is part of the time.
        handler.FillHeroDetail(body, kDetailBenchHero, 0, false);
    });
}
BENCHMARK(BM_UIHandler_FillHeroDetail);

void BM_UIHandler_FillHeroDetailCustomEquip(benchmark::State& state) {
    RunDetailBench(state, [](Game::UIHandler& handler, const DetailBenchNode& body) {
        // Takes the same popup and hero as the fill above, so the two timings differ only by the
        // work of the fills.
        handler.FillHeroDetailCustomEquip(body, kDetailBenchHero);
    });
}
BENCHMARK(BM_UIHandler_FillHeroDetailCustomEquip);

// The same names found by FindNode alone, nothing filled.
void BM_UIHandler_FindNodeAlone(benchmark::State& state) {
    // The handler is unnamed because it isn't used; it is there to fit the call in RunDetailBench.
    RunDetailBench(state, [](Game::UIHandler&, const DetailBenchNode& body) {
        for (const auto& [name, type] : DetailBenchNames()) {
            // Passing the found pointer on as a used value keeps the lookup from being optimised
            // away.
            benchmark::DoNotOptimize(body->FindNode(name, true).Get());
        }
    });
}
BENCHMARK(BM_UIHandler_FindNodeAlone);

} // namespace UIHandlerDetailBenches
