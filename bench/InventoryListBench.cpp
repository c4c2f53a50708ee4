// The inventory item list: its Refresh of 100 items (rows copied, filled with the item details, count text
// and add-slot button, selection and thumb) against 100 plain copies of its row layout; and one frame of
// the list with its bar shown over 100 rows (layout at the pitch, fade step, thumb) against a loop that
// moves 100 rectangles.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/FileUtility.h"
#include "engine/core/Rectangle.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"

#include "bench/LayoutCopyFloor.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace InventoryListBenches {

using InventoryBenchNode = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// Times the inventory list's refresh and its per-frame work, each with a plain loop to compare
// against. InventoryBenchFixture writes the data and layouts, then fills the local user's
// inventory; Open afterwards loads the screen and hands out the list view. The fixture's ok has to
// be checked before Open is called. The items are in the inventory before the screen opens,
// because the benchmarks expect 100 rows before they refresh or scroll anything. The rectangle
// loop needs neither game nor fixture.
constexpr int kInventoryBenchItems = 100;
constexpr uint32_t kInventoryBenchTemplate = 5011;

LayoutWriter::Node InventoryBenchNodeOf(const std::string& name, const std::string& type = "",
                                        std::vector<LayoutWriter::Node> children = {}) {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    // An empty type makes a bare container without a view, as for item_row or scrollbar_item;
    // "Textbox" or "Icon" gives the node a view of that type.
    n.hasView = !type.empty();
    n.rect[2] = 2;
    n.rect[3] = 1;
    n.children = std::move(children);
    return n;
}

// The inventory screen with its bar, count text and add button over a row layout like the game's (item
// icon, grade stars, enchant level, new mark, selection frame), and 100 unworn items.
struct InventoryBenchFixture {
    explicit InventoryBenchFixture(const TestSupport::HeadlessGame& game) {
        TestSupport::MasterDataWriter master;
        master.Add(8).U32(0, kInventoryBenchTemplate).Text(4, "Sword").U8(84, 3).I16(85, 1).I16(115, 7);
        std::vector<LayoutWriter::Node> cells = {
            InventoryBenchNodeOf("img_itemselection", "ImageView"),
            InventoryBenchNodeOf("item_icon", "Item Icon", {InventoryBenchNodeOf("icon", "Icon")}),
            InventoryBenchNodeOf("txt_item_name", "Textbox"),
            InventoryBenchNodeOf("txt_item_enchant", "Textbox"),
            InventoryBenchNodeOf("img_new", "ImageView")};
        // The names run from img_grade_star_01 to img_grade_star_07; the fixed 0 pads one digit
        // only. With the five cells above, the icon inside item_icon and the row node itself, a
        // row has 14 nodes, so 100 copies make 1,400.
        for (int star = 1; star <= 7; ++star) {
            cells.push_back(InventoryBenchNodeOf("img_grade_star_0" + std::to_string(star), "ImageView"));
        }
        LayoutWriter::Node thumb = InventoryBenchNodeOf("hide_scroll_bar", "ImageView");
        thumb.rect[1] = 2;
        thumb.rect[3] = 4;
        LayoutWriter::Node list = InventoryBenchNodeOf("items", "Inventory Item ScrollView");
        list.rect[0] = -2;
        list.rect[1] = 2;
        list.rect[2] = 4;
        list.rect[3] = 4;
        list.flags = Game::UINode::kFlagScrollY;
        // Has to match the path the row layout is written to under res below: the list takes its
        // row template from this file.
        list.include = "ui/item_row.vyu";
        const std::string res = game.Dir().File("res/");
        Engine::MakeDirectories(res + "ui");
        // Each step runs only if the one before it succeeded, so Load finds the master data on
        // disk. A failure leaves ok false, and the item loop below cannot set it back to true.
        ok = master.Write(res + "master.mdb") && GPMDBManager::GetInstance().Load("master.mdb") &&
             LayoutWriter::Write(res + "ui/item_row.vyu", InventoryBenchNodeOf("item_row", "", cells)) &&
             LayoutWriter::Write(
                 res + "ui/inventory.vyu",
                 InventoryBenchNodeOf("inventory", "",
                                      {InventoryBenchNodeOf("scrollbar_item", "", {thumb}), list,
                                       InventoryBenchNodeOf("txt_inven_limit_count", "Textbox"),
                                       InventoryBenchNodeOf("item_inven_add_btn", "Button")}));
        GCClientManager::GetInstance().CreateUser();
        GCLocalUser* user = GCClientManager::GetInstance().GetUser();
        if (user == nullptr) {
            ok = false;
            return;
        }
        // Leaves 50 places free above the 100 items, so the limit is not reached while they are
        // added.
        user->GetInventory()->SetLimit(150);
        for (int i = 0; i < kInventoryBenchItems; ++i) {
            GPItem* item = GCItemPool::GetInstance().Acquire(true);
            item->SetUID(static_cast<uint64_t>(1000 + i));
            item->SetTemplateID(kInventoryBenchTemplate);
            item->SetItemType(1);
            // Levels cycle from 0 to 5 and the new mark alternates, so the rows differ: item 7
            // gets level 1 and is new, item 12 gets level 0 and is not.
            item->SetLevel(static_cast<uint8_t>(i % 6));
            item->SetNew(static_cast<uint8_t>(i % 2));
            ok = ok && GCItemPool::GetInstance().Add(item, true) &&
                 user->GetInventory()->AddItem(item) == GPInventory::kAddDone;
        }
    }

    // Returns null when the screen does not open, has no node named "items", or that node's view
    // is of another type. The result is a plain pointer that does not keep the screen alive.
    Game::UIInventoryItemScrollView* Open() {
        const InventoryBenchNode root = Game::Action::OpenUIFile("ui/inventory.vyu", false);
        const InventoryBenchNode node = root ? root->FindNode("items", false) : InventoryBenchNode();
        return node ? dynamic_cast<Game::UIInventoryItemScrollView*>(node->GetView().Get()) : nullptr;
    }

    bool ok = false;
};

void BM_InventoryList_Refresh100Items(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    InventoryBenchFixture fixture(game);
    Game::UIInventoryItemScrollView* list = fixture.ok ? fixture.Open() : nullptr;
    if (list == nullptr || list->GetRowCount() != kInventoryBenchItems) {
        state.SkipWithError("no inventory list of 100 rows");
        return;
    }
    for (auto _ : state) {
        list->Refresh();
        benchmark::DoNotOptimize(list->GetRowCount());
    }
}
BENCHMARK(BM_InventoryList_Refresh100Items);

// The floor: clearing a node and adding 100 plain deep copies of the same row layout.
void BM_InventoryList_PlainRowCopies100(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    InventoryBenchFixture fixture(game);
    Game::UIInventoryItemScrollView* list = fixture.ok ? fixture.Open() : nullptr;
    // The row comes from the opened list's own template, so the floor copies the same nodes that
    // Refresh does.
    const InventoryBenchNode row = list != nullptr && list->GetItemTemplate()
                                       ? list->GetItemTemplate()->GetRootNode()
                                       : InventoryBenchNode();
    if (!row) {
        state.SkipWithError("no row layout");
        return;
    }
    RunLayoutCopies(state, row, kInventoryBenchItems);
}
BENCHMARK(BM_InventoryList_PlainRowCopies100);

// One frame of the list while it moves: the offset laid out over 100 rows with the bar shown, then the
// frame's update (fade step and thumb).
void BM_InventoryList_Frame100Rows(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless game");
        return;
    }
    InventoryBenchFixture fixture(game);
    Game::UIInventoryItemScrollView* list = fixture.ok ? fixture.Open() : nullptr;
    if (list == nullptr || list->GetRowCount() != kInventoryBenchItems) {
        state.SkipWithError("no inventory list of 100 rows");
        return;
    }
    float y = 2;
    for (auto _ : state) {
        // The offset climbs by 0.25 a frame to 90.25 and then drops back to 2, a cycle of 354
        // frames. It differs from the previous frame's each time, and 0.25 is exact in a float, so
        // no rounding error builds up.
        y = y > 90 ? 2 : y + 0.25f;
        list->SetScrollOffset(false, true, 0, y);
        // A fixed step of a sixtieth of a second, so the fade does not depend on how fast the loop
        // runs.
        list->Update(1.0 / 60.0, 0);
        benchmark::DoNotOptimize(list->scrollBarTime);
    }
}
BENCHMARK(BM_InventoryList_Frame100Rows);

// The floor: 100 rectangles moved to the same places.
void BM_InventoryList_RectLoop100(benchmark::State& state) {
    std::vector<Engine::Rectangle<float, true>> rects(kInventoryBenchItems, {0, 0, 2, 1});
    float y = 2;
    for (auto _ : state) {
        y = y > 90 ? 2 : y + 0.25f;
        for (size_t i = 0; i < rects.size(); ++i) {
            // Rows lie one unit apart, with half the height added: at y = 2.25 row 0 lands at
            // 2.75, row 1 at 1.75 and row 99 at -96.25.
            rects[i].y = y - static_cast<float>(i) + rects[i].height / 2;
        }
        // Handing out the pointer makes the compiler keep the writes to the rectangles.
        benchmark::DoNotOptimize(rects.data());
    }
}
BENCHMARK(BM_InventoryList_RectLoop100);

} // namespace InventoryListBenches
