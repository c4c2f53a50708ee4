#pragma once

// A started game for the inventory and the item enchant material lists: the screens and the row layout are
// written with the layout writer (the list node includes the row layout, the scroll bar holds a thumb on a
// track 2 high), item templates of every type and grade come from the master-data writer, the sort-order
// layouts are named in the game-data name table, and requests are read back at the game-server peer.

#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/screens/UIEnchantItemScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/GuildListsGame.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ItemListsTests {

using GuildListsTests::LHidden;
using GuildListsTests::List;
using GuildListsTests::LNode;
using TestSupport::LayoutWriter;
using TriggersII::NodeRef;

// Template id of an item of that type and grade.
inline uint32_t ItemTemplateOf(int16_t type, uint8_t grade) {
    return 5000u + static_cast<uint32_t>(type) * 10u + grade;
}

class ItemListsGame : public GuildListsTests::GuildListsGame {
protected:
    static constexpr const char* kItemRowFile = "ui/item_row.vyu";

    void StartItems() {
        for (int16_t type = 1; type <= 9; ++type) {
            for (uint8_t grade = 1; grade <= 6; ++grade) {
                AddItem({.id = ItemTemplateOf(type, grade), .grade = grade, .type = type});
            }
        }
        LayoutWriter::Node row =
            LNode("item_row", "",
                  {LHidden(LNode("img_itemselection", "ImageView")), LNode("btn_item_enchant", "Button"),
                   LNode("btn_item_upgrade", "Button"), LNode("btn_evolution_upgrade", "Button"),
                   LNode("item_material_select"), LHidden(LNode("item_material_cancel")),
                   LHidden(LNode("material_select"))});
        WriteNodes(kItemRowFile, row);
        StartConnected();
        for (uint32_t id : {59u, 60u, 61u, 62u, 70u, 71u}) {
            const std::string file = "ui/id" + std::to_string(id) + ".vyu";
            WriteNodes(file, LNode("layout_" + std::to_string(id)));
            NameLayout(id, file);
        }
    }

    // An item of the local user's inventory, worn (slot 1) or not.
    GPItem* MakeItem(uint64_t uid, int16_t type, uint8_t grade = 1, uint8_t level = 0, bool worn = false) {
        GPItem* item = GCItemPool::GetInstance().Acquire(true);
        item->SetUID(uid);
        item->SetTemplateID(ItemTemplateOf(type, grade));
        item->SetItemType(type);
        item->SetLevel(level);
        item->SetEquipSlot(worn ? 1u : 0u);
        EXPECT_TRUE(GCItemPool::GetInstance().Add(item, true));
        EXPECT_EQ(User().GetInventory()->AddItem(item), GPInventory::kAddDone);
        return item;
    }

    // The scroll bar "scrollbar_item" with its thumb on a track 2 high whose top is at 1.
    static LayoutWriter::Node ItemScrollBar() {
        LayoutWriter::Node thumb = LNode("hide_scroll_bar", "ImageView");
        thumb.rect[1] = 1;
        thumb.rect[3] = 2;
        return LNode("scrollbar_item", "", {thumb});
    }

    NodeRef OpenInventory() {
        return OpenScreen(
            "ui/inventory.vyu",
            LNode("inventory", "",
                  {ItemScrollBar(), List("items", "Inventory Item ScrollView", kItemRowFile),
                   LNode("txt_inven_limit_count", "Textbox"), LNode("item_inven_add_btn", "Button"),
                   LNode("inven_align"), LNode("inven_align_full")}));
    }
    static Game::UIInventoryItemScrollView* InventoryList(const NodeRef& screen) {
        return ViewAt<Game::UIInventoryItemScrollView>(screen, "items");
    }

    // The material screen: the list, the enchant popup's material panels, then the screen's own marks
    // (searched last to first, so they come before the rows' marks).
    NodeRef OpenEnchantList() {
        return OpenScreen("ui/item_enchant.vyu",
                          LNode("item_enchant", "",
                                {ItemScrollBar(), List("materials", "Item Enchant ScrollView", kItemRowFile),
                                 LNode("material_enchant_item"), LNode("no_material"),
                                 LHidden(LNode("item_material_select")), LNode("item_material_cancel"),
                                 LNode("material_select")}));
    }
    static Game::UIEnchantItemScrollView* EnchantList(const NodeRef& screen) {
        return ViewAt<Game::UIEnchantItemScrollView>(screen, "materials");
    }

    // The uids the list's rows keep, in row order.
    template <class List> static std::vector<uint64_t> RowUids(const List& list) { return list.rowItemUids; }

    // The UI ids whose layouts are open, bottom first (layouts of the name table's "ui/id" files).
    std::vector<uint32_t> OpenIds() {
        std::vector<uint32_t> ids;
        for (const std::string& file : OpenLayouts()) {
            if (file.rfind("ui/id", 0) == 0) {
                ids.push_back(static_cast<uint32_t>(std::stoul(file.substr(5))));
            }
        }
        return ids;
    }

    // Runs an action command with its parameter lines.
    void RunCommand(const std::string& command, const std::string& lines = "") {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), command,
                                  Engine::StringToU32String(lines));
    }

    // A received packet through the parser, handled at once.
    void Deliver(const PacketBuilder& packet) {
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
    }

    // A point over row i inside the list: the middle of where the two overlap.
    static std::pair<float, float> RowPoint(Game::UIScrollBarListView& list, int i) {
        const Game::UIRect view = list.GetOwner()->GetScreenRect();
        const Game::UIRect row = list.GetRow(i)->GetScreenRect();
        const float left = std::max(view.x, row.x);
        const float right = std::min(view.x + view.width, row.x + row.width);
        return {(left + right) / 2, row.y - row.height / 2};
    }
    static bool TapRow(Game::UIScrollBarListView& list, int i) {
        const auto [x, y] = RowPoint(list, i);
        return Tap(list, x, y);
    }
};

} // namespace ItemListsTests
