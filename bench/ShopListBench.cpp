// The shop's tab-10 fill of 50 records (FillTab10: clear, copy the entry layout per record, name, icon,
// help, sale, bonus, price and the gacha group) against its floor: clearing a plain node and adding 50 bare
// deep copies of the same entry layout, nothing filled.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIShopScrollView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include "bench/LayoutCopyFloor.h"

#include <benchmark/benchmark.h>

#include <string>

namespace ShopListBenches {

using ShopBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// Both benchmarks, the master data and the fill check share this count. A timed fill and a timed
// run of bare copies therefore handle the same number of entries and can be compared directly.
constexpr int kShopBenchRecords = 50;

// Builds one layout node in memory. An empty type leaves hasView false, so the node is a plain
// container, while a named type asks for a view of that type. The hidden flag is added to the
// flags with OR, so the other default flags stay.
LayoutWriter::Node ShopBenchLayoutNode(const std::string& name, const std::string& type = "",
                                       bool hidden = false) {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    n.hasView = !type.empty();
    n.rect[2] = 2;
    n.rect[3] = 1;
    if (hidden) {
        n.flags |= Game::UINode::kFlagHidden;
    }
    return n;
}

// The shop entry: name, icon, help, sale, bonus, price, gift mark, count and the gacha group.
LayoutWriter::Node ShopBenchEntry() {
    // The entry itself gets no type and so has no view of its own. It only groups the children
    // below.
    LayoutWriter::Node entry = ShopBenchLayoutNode("shop_entry");
    entry.children = {ShopBenchLayoutNode("txt_item_name", "Textbox"),
                      ShopBenchLayoutNode("img_item_icon", "Icon"),
                      ShopBenchLayoutNode("shop_item_help", "Button", true),
                      ShopBenchLayoutNode("txt_item_sale", "Textbox", true),
                      ShopBenchLayoutNode("shop_bonus_img", "ImageView"),
                      ShopBenchLayoutNode("img_price_icon", "ImageView"),
                      ShopBenchLayoutNode("txt_item_value", "Textbox"),
                      ShopBenchLayoutNode("cash_gift_mark", "ImageView", true),
                      ShopBenchLayoutNode("txt_shop_current_cnt", "Textbox", true),
                      ShopBenchLayoutNode("gacha_shop_card", "ImageView", true),
                      ShopBenchLayoutNode("gacha_possibility", "Textbox"),
                      ShopBenchLayoutNode("gacha_reamin_text", "Textbox"),
                      ShopBenchLayoutNode("gacha_reamin_gauge", "BarGauge"),
                      ShopBenchLayoutNode("gacha_shop_card_btn", "Button")};
    return entry;
}

struct ShopBenchFixture {
    ShopBenchNode screen;
    // A bare pointer to the view held by the scroll node. It is usable only while the node tree
    // lives. It stays null when any step of the constructor fails, and the fill benchmark tests
    // for that.
    Game::UIShopScrollView* list = nullptr;
    ShopBenchNode entryLayout;

    // Writes the data and the layout to disk, loads the data, then builds the node tree that reads
    // the layout. Each early return leaves list null and entryLayout empty, so a caller must test
    // the member it needs before using it.
    explicit ShopBenchFixture(const TestSupport::HeadlessGame& game) {
        TestSupport::MasterDataWriter master;
        // Every price kind the tab knows, sales, and the two gacha draws among them.
        for (int i = 0; i < kShopBenchRecords; ++i) {
            // The remainders spread the cases over the records. Record 12 has 12 % 5 = 2 and 12 %
            // 3 = 0, so it gets 30 at offset 106 and 20 at offset 108. Record 13 has 13 % 5 = 3,
            // so it gets 9 at offset 122 and zero at 106 and 108.
            master.Add(9)
                .U32(0, static_cast<uint32_t>(1000 + i))
                .U32(4, 10)
                .Text(8, "goods " + std::to_string(i))
                .U16(88, static_cast<uint16_t>(i % 5))
                .U32(94, i % 5 == 0 ? 100u : 0u)
                .U32(98, i % 5 == 1 ? 1u : 0u)
                .F32(102, 4.5f)
                .U16(106, static_cast<uint16_t>(i % 5 == 2 ? 30 : 0))
                .U16(108, static_cast<uint16_t>(i % 3 == 0 ? 20 : 0))
                .U16(110, static_cast<uint16_t>(1 + i % 20))
                .U16(112, static_cast<uint16_t>(i % 7))
                .U32(114, 1)
                .U32(118, 40)
                .U32(122, i % 5 == 3 ? 9u : 0u);
        }
        // The order matters: the master file must be written before Load reads it, and the ||
        // chain stops at the first step that fails.
        if (!master.Write(game.Dir().File("res/master.mdb")) ||
            !GPMDBManager::GetInstance().Load("master.mdb") ||
            !LayoutWriter::Write(game.Dir().File("res/ui/shop_entry.vyu"), ShopBenchEntry())) {
            return;
        }
        Engine::PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
        if (!scene || !scene->GetUIRoot()) {
            return;
        }
        screen.Create()->SetName("shop_screen");
        ShopBenchNode node;
        node.Create()->SetName("scrollview_display_10");
        node->SetRect(Game::UIRect(-20, 2, 40, 4));
        node->AttachView(Game::ViewFactory::GetInstance().CreateView("Shop ScrollView"), "Shop ScrollView");
        node->SetFlags(Game::UINode::kFlagScrollX);
        Engine::PointerTo<Game::UIFileReference> reference;
        // The name is relative to the resource folder, so it matches the file written above as
        // res/ui/shop_entry.vyu.
        reference.Create()->SetFileName("ui/shop_entry.vyu");
        node->SetFileReference(reference);
        screen->AddChild(node, true);
        scene->GetUIRoot()->AddChild(screen, true);
        screen->UpdateViewContents();
        // The cast yields null if the factory made a view of another class, which ends in the same
        // skip as a failed load.
        list = dynamic_cast<Game::UIShopScrollView*>(node->GetView().Get());
        // A list without an item template still lets the fill benchmark go on to its own count
        // check. Only the floor, which needs entryLayout, is skipped.
        if (list != nullptr && list->GetItemTemplate()) {
            entryLayout = list->GetItemTemplate()->GetRootNode();
        }
    }

    ~ShopBenchFixture() {
        list = nullptr;
        entryLayout.Release();
        screen.Release();
    }
};

void BM_ShopList_FillTab10_50(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    // Declared after game, so it is destroyed first and releases its nodes while the headless game
    // still exists.
    ShopBenchFixture fixture(game);
    if (fixture.list == nullptr) {
        state.SkipWithError("no shop list");
        return;
    }
    // One fill runs before timing to prove that all 50 records arrive. It also means that the
    // first timed fill already has 50 entries to clear, like each later one.
    fixture.list->SetTab(10);
    fixture.list->FillTab10();
    if (fixture.list->GetItems().count != kShopBenchRecords) {
        state.SkipWithError("the list did not fill 50 entries");
        return;
    }
    for (auto _ : state) {
        fixture.list->FillTab10();
        benchmark::DoNotOptimize(fixture.list->GetItems().count);
    }
}
BENCHMARK(BM_ShopList_FillTab10_50);

// The floor: the same clear and 50 deep copies of the entry layout added to a plain node.
void BM_ShopList_BareEntryCopies50(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    ShopBenchFixture fixture(game);
    if (!fixture.entryLayout) {
        state.SkipWithError("no entry layout");
        return;
    }
    RunLayoutCopies(state, fixture.entryLayout, kShopBenchRecords);
}
BENCHMARK(BM_ShopList_BareEntryCopies50);

} // namespace ShopListBenches
