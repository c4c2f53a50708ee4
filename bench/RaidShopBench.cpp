// The raid shop's production entry, redrawn every frame: one frame of the crafting list in its production
// mode (the remaining time, the gauge and the finish-now price of its one entry) against
// GameManager::MakeRemainTimeText of the same seconds alone, the text that frame writes. The game starts
// through its entry points on a headless context.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIRaidShopScrollView.h"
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

namespace RaidShopBenches {

using TestSupport::LayoutWriter;

// Opens a raid shop screen from layouts and master data written on the spot, with one recipe in
// production, and times the view's Update. The second benchmark times only the making of the
// remaining-time text for the same number of seconds, which shows how much of a frame that text
// can account for. The client clock, the recipe and its end time have to be in place before the
// screen opens.
constexpr int kRaidBenchSeconds = 90061;
constexpr uint32_t kRaidBenchRecipe = 15;
constexpr uint32_t kRaidBenchClock = 100000;

// Every node gets the same rectangle; a caller that needs another one changes it afterwards, as
// the list does below.
LayoutWriter::Node RaidBenchNode(const std::string& name, const std::string& type = "",
                                 std::vector<LayoutWriter::Node> children = {}) {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    // An empty type name makes a plain node without a view, used for pure containers such as
    // complate_group.
    n.hasView = !type.empty();
    n.rect[0] = -2;
    n.rect[1] = 0.5f;
    n.rect[2] = 4;
    n.rect[3] = 1;
    n.children = std::move(children);
    return n;
}

// The raid shop with its production list open, recipe 15 in production for kRaidBenchSeconds more.
Game::UIRaidShopScrollView* OpenRaidBenchShop(const TestSupport::HeadlessGame& game) {
    // The recipe id written here is the one later given to the user as the item in production;
    // with different numbers the user's item would have no record.
    TestSupport::MasterDataWriter master;
    master.Add(29)
        .U32(0, kRaidBenchRecipe)
        .I16(4, 2)
        .I16(6, 1)
        .U32(8, 100)
        .Text(22, "A crafted item")
        .Text(822, "Recipe")
        .I16(902, 3);
    const LayoutWriter::Node entry = RaidBenchNode(
        "entry", "",
        {RaidBenchNode("icon_made_item", "Icon"), RaidBenchNode("txt_made_item_name", "Textbox"),
         RaidBenchNode("txt_made_item_description", "Textbox"), RaidBenchNode("raid_decide_item_receive"),
         RaidBenchNode("complate_group", "",
                       {RaidBenchNode("product_gauge", "BarGauge"),
                        RaidBenchNode("txt_remain_time", "Textbox"),
                        RaidBenchNode("txt_topaz", "Textbox")})});
    LayoutWriter::Node list = RaidBenchNode("making_scroll", Game::UIRaidShopScrollView::kLayoutTypeName);
    list.rect[3] = 4;
    // The list refers to the entry layout by path, so that file has to be written before the shop
    // is opened.
    list.include = "ui/raid_entry.vyu";
    const std::string res = game.Dir().File("res/");
    Engine::MakeDirectories(res + "ui");
    // Runs in order and stops at the first failure. The null result makes the benchmark skip
    // instead of timing an empty shop.
    if (!master.Write(res + "master.mdb") || !GPMDBManager::GetInstance().Load("master.mdb") ||
        !LayoutWriter::Write(res + "ui/raid_entry.vyu", entry) ||
        !LayoutWriter::Write(res + "ui/raid_shop.vyu", RaidBenchNode("raid_shop", "", {list}))) {
        return nullptr;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.CreateUser();
    // The clock takes milliseconds while the end time below is in seconds. 100000 * 1000 is
    // 100000000, which still fits in 32 bits.
    clients.SetTimeMs(kRaidBenchClock * 1000);
    clients.GetUser()->SetItemMakingValue(kRaidBenchRecipe);
    // Ends at second 190061, which is 90061 seconds after the clock: one day, one hour, one minute
    // and one second, so no unit of the remaining time is zero.
    clients.GetUser()->SetItemMakingEndTime(kRaidBenchClock + kRaidBenchSeconds);
    const Engine::PointerTo<Game::UINode> root = Game::Action::OpenUIFile("ui/raid_shop.vyu", false);
    // If the file did not open, the empty root is passed on, and the check in the next line then
    // gives null.
    const Engine::PointerTo<Game::UINode> node = root ? root->FindNode("making_scroll", true) : root;
    auto* shop = node ? dynamic_cast<Game::UIRaidShopScrollView*>(node->GetView().Get()) : nullptr;
    // Only a shop with exactly one entry counts. The pointer is borrowed: the node references here
    // end with the function, so the view lives only as long as the opened screen.
    return shop != nullptr && shop->GetItems().count == 1 ? shop : nullptr;
}

void BM_RaidShop_ProductionFrame(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Game::UIRaidShopScrollView* shop = OpenRaidBenchShop(game);
    if (shop == nullptr) {
        state.SkipWithError("no production entry");
        return;
    }
    for (auto _ : state) {
        // Passes a fixed step of a sixtieth of a second. The loop itself does not move the client
        // clock.
        shop->Update(1.0 / 60.0, 0);
    }
}
BENCHMARK(BM_RaidShop_ProductionFrame);

void BM_RaidShop_RemainTimeTextAlone(benchmark::State& state) {
    // The game is started here as well, though no shop is opened, so the text is made after the
    // same start-up as in the frame benchmark.
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.MakeRemainTimeText(kRaidBenchSeconds, 2));
    }
}
BENCHMARK(BM_RaidShop_RemainTimeTextAlone);

} // namespace RaidShopBenches
