// The item enchant material list on a started game: the items offered for a base, the row buttons by
// enchant level and grade, picking, switching and lifting the material through the command, the marks
// after a rebuild and after the enchant answer through the parser, and what leaving the list refreshes.
#include "tests/Game/screens/ItemListsGame.h"

#include <algorithm>

namespace ItemListsTests {
namespace {

class EnchantMaterialListTest : public ItemListsGame {
protected:
    static constexpr uint64_t kBaseUid = 13;

    void SetBase(int16_t type, uint8_t grade) {
        M().SetEnchantItem(kBaseUid, 0, 0, ItemTemplateOf(type, grade));
    }

    // The three marks of a row: cancel, select, material.
    static std::vector<bool> Marks(const NodeRef& row) {
        return {!Hidden(row->FindNode("item_material_cancel", true)),
                !Hidden(row->FindNode("item_material_select", true)),
                !Hidden(row->FindNode("material_select", true))};
    }
    static std::vector<bool> Picked() { return {true, false, true}; }
    static std::vector<bool> Unpicked() { return {false, true, false}; }
    // The list sorts the inventory when it is made, so rows are compared as sets or found by uid.
    static std::vector<uint64_t> SortedUids(const Game::UIEnchantItemScrollView& list) {
        std::vector<uint64_t> uids = list.rowItemUids;
        std::sort(uids.begin(), uids.end());
        return uids;
    }
    static int RowOf(const Game::UIEnchantItemScrollView& list, uint64_t uid) {
        const auto at = std::find(list.rowItemUids.begin(), list.rowItemUids.end(), uid);
        return at == list.rowItemUids.end() ? -1 : static_cast<int>(at - list.rowItemUids.begin());
    }
};

TEST_F(EnchantMaterialListTest, TheBaseChoosesTheOfferedItems) {
    StartItems();
    MakeItem(1, 1);
    MakeItem(2, 2);
    MakeItem(3, 3);
    MakeItem(4, 4, 3);
    MakeItem(5, 4, 4);
    MakeItem(6, 4)->SetTemplateID(9999);
    MakeItem(7, 5);
    MakeItem(8, 6);
    MakeItem(9, 7);
    MakeItem(10, 8);
    MakeItem(11, 9);
    MakeItem(12, 1, 1, 0, true);
    MakeItem(kBaseUid, 1, 6);
    // The same low 32 bits as the base: another item all the same.
    const uint64_t twin = (uint64_t{1} << 32) | kBaseUid;
    MakeItem(twin, 1);
    SetBase(1, 6);
    const NodeRef screen = OpenEnchantList();
    Game::UIEnchantItemScrollView* list = EnchantList(screen);
    ASSERT_NE(list, nullptr);
    struct Case {
        int16_t baseType;
        uint8_t baseGrade;
        int sortType;
        std::vector<uint64_t> offered;
    };
    const Case cases[] = {
        {1, 5, 0, {1, 2, 3, twin}},
        {1, 6, 0, {1, 2, 3, 10, twin}},
        {1, 6, -1, {1, 2, 3, 10, twin}},
        {1, 6, 2, {2}},
        {1, 6, 4, {}},
        {3, 6, 8, {1, 2, 3, 10, twin}},
        {4, 6, 0, {5, 6}},
        {4, 5, 4, {5, 6}},
        {5, 5, 0, {7, 8, 9}},
        {9, 6, 0, {7, 8, 9, 11}},
        {2, 5, 3, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.baseType << " grade " << int{c.baseGrade} << " sort " << c.sortType);
        SetBase(c.baseType, c.baseGrade);
        M().SetEnchantItemTypeFilter(c.sortType);
        list->Refresh();
        EXPECT_EQ(SortedUids(*list), c.offered);
        for (int row = 0; row < list->GetRowCount(); ++row) {
            list->SelectIndex(row);
            ASSERT_NE(list->GetSelectedItem(), nullptr);
            EXPECT_EQ(list->GetSelectedItem()->GetUID(), list->rowItemUids[static_cast<size_t>(row)]);
        }
    }
    // Without a base template the list is empty and names no item.
    M().SetEnchantItem(kBaseUid, 0, 0, 4242);
    list->Refresh();
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_EQ(list->GetSelectedItem(), nullptr);
}

TEST_F(EnchantMaterialListTest, TheLoadShowsEveryTypeAndEachRowItsButton) {
    StartItems();
    MakeItem(1, 1, 1, 4);
    MakeItem(2, 1, 6, 5);
    MakeItem(3, 1, 5, 5);
    MakeItem(4, 1, 1, 5)->SetTemplateID(9999);
    MakeItem(5, 2);
    SetBase(1, 6);
    M().SetEnchantItemTypeFilter(2);
    const NodeRef screen = OpenEnchantList();
    Game::UIEnchantItemScrollView* list = EnchantList(screen);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(M().GetEnchantItemTypeFilter(), 0) << "the load shows every type";
    ASSERT_EQ(list->GetRowCount(), 5);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    // Buttons shown by item: enchant, upgrade, evolution.
    const std::vector<std::vector<bool>> buttons = {{true, false, false},
                                                    {false, false, true},
                                                    {false, true, false},
                                                    {false, true, false},
                                                    {true, false, false}};
    for (uint64_t uid = 1; uid <= 5; ++uid) {
        const NodeRef node = list->GetRow(RowOf(*list, uid));
        ASSERT_TRUE(node) << uid;
        EXPECT_EQ((std::vector<bool>{!Hidden(node->FindNode("btn_item_enchant", true)),
                                     !Hidden(node->FindNode("btn_item_upgrade", true)),
                                     !Hidden(node->FindNode("btn_evolution_upgrade", true))}),
                  buttons[uid - 1])
            << uid;
    }
    // The screen's own marks: select shown, the other two hidden.
    EXPECT_FALSE(Hidden(screen->FindNode("item_material_select", false)));
    EXPECT_TRUE(Hidden(screen->FindNode("item_material_cancel", false)));
    EXPECT_TRUE(Hidden(screen->FindNode("material_select", false)));
    Game::Action::CloseUIFile(screen);

    // A row layout without the evolution button shows the upgrade from level 5 on.
    WriteNodes(
        "ui/plain_row.vyu",
        LNode("plain_row", "", {LNode("btn_item_enchant", "Button"), LNode("btn_item_upgrade", "Button")}));
    const NodeRef plain = OpenScreen(
        "ui/plain_enchant.vyu",
        LNode("plain_enchant", "",
              {ItemScrollBar(), List("materials", "Item Enchant ScrollView", "ui/plain_row.vyu")}));
    Game::UIEnchantItemScrollView* plainList = EnchantList(plain);
    ASSERT_NE(plainList, nullptr);
    ASSERT_EQ(plainList->GetRowCount(), 5);
    EXPECT_FALSE(Hidden(plainList->GetRow(RowOf(*plainList, 2))->FindNode("btn_item_upgrade", true)))
        << "grade 6, level 5";
}

TEST_F(EnchantMaterialListTest, TheCommandPicksSwitchesAndLiftsTheMaterialOfTheSelectedRow) {
    StartItems();
    MakeItem(1, 1);
    MakeItem(2, 2);
    MakeItem(3, 3);
    MakeItem(kBaseUid, 1, 6);
    SetBase(1, 6);
    const NodeRef screen = OpenEnchantList();
    Game::UIEnchantItemScrollView* list = EnchantList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    list->SelectIndex(2);
    EXPECT_EQ(list->GetSelectedRowNumber(), 3);
    list->SelectIndex(-1);
    EXPECT_EQ(list->GetSelectedRowNumber(), 0);
    RunCommand("Enchant item select or lift.");
    EXPECT_FALSE(M().itemEnchantMaterialPick.selected) << "no row, no material";

    // Items A, B, then B again: A unpicked, B the material, then lifted.
    const int a = RowOf(*list, 1);
    const int b = RowOf(*list, 2);
    const int c = RowOf(*list, 3);
    ASSERT_TRUE(a >= 0 && b >= 0 && c >= 0);
    struct Step {
        int row;
        uint64_t material;
        std::vector<bool> marksA;
        std::vector<bool> marksB;
    };
    const Step steps[] = {
        {a, 1, Picked(), Unpicked()},
        {b, 2, Unpicked(), Picked()},
        {b, 0, Unpicked(), Unpicked()},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        list->SelectIndex(s.row);
        RunCommand("Enchant item select or lift.");
        EXPECT_EQ(M().itemEnchantMaterialPick.selected, s.material != 0);
        EXPECT_EQ(M().GetEnchantMaterialUid(), s.material);
        EXPECT_EQ(Hidden(screen->FindNode("no_material", true)), s.material != 0);
        EXPECT_EQ(Marks(list->GetRow(a)), s.marksA);
        EXPECT_EQ(Marks(list->GetRow(b)), s.marksB);
        EXPECT_EQ(Marks(list->GetRow(c)), Unpicked());
    }

    // C picked, then the inventory loses A: the rebuild leaves the material state as it was, and its fresh
    // rows are unpicked.
    list->SelectIndex(c);
    RunCommand("Enchant item select or lift.");
    ASSERT_EQ(M().GetEnchantMaterialUid(), 3u);
    const int entry = M().itemEnchantMaterialPick.entry;
    ASSERT_NE(User().GetInventory()->RemoveItem(1), nullptr);
    list->Refresh();
    ASSERT_EQ(SortedUids(*list), (std::vector<uint64_t>{2, 3}));
    EXPECT_EQ(Marks(list->GetRow(RowOf(*list, 2))), Unpicked());
    EXPECT_EQ(Marks(list->GetRow(RowOf(*list, 3))), Unpicked());
    EXPECT_EQ(M().itemEnchantMaterialPick.entry, entry);
    EXPECT_TRUE(M().itemEnchantMaterialPick.selected);

    // The enchant answer through the parser: item 2 is used up, and every row is unpicked.
    TakeRequests();
    PacketBuilder answer(2161, 29 + 32);
    answer.U64(6, kBaseUid).U8(14, 1).U16(15, 4).U64(21, 500);
    answer.U64(29, 2).U32(29 + 16, ItemTemplateOf(2, 1)).U32(29 + 28, 2);
    Deliver(answer);
    ASSERT_EQ(SortedUids(*list), (std::vector<uint64_t>{3}));
    EXPECT_EQ(Marks(list->GetRow(0)), Unpicked());
}

// The enchant answer leaves the popup without a material, and so the pick: the first touch on the row that
// held the used material picks the item now there instead of lifting a material that is gone.
TEST_F(EnchantMaterialListTest, AfterTheEnchantAnswerTheFirstTouchOnAnyRowPicksItsItem) {
    StartItems();
    MakeItem(1, 1);
    MakeItem(2, 1);
    MakeItem(3, 1);
    MakeItem(kBaseUid, 1, 6);
    SetBase(1, 6);
    const NodeRef screen = OpenEnchantList();
    Game::UIEnchantItemScrollView* list = EnchantList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    list->SelectIndex(0);
    RunCommand("Enchant item select or lift.");
    const uint64_t used = list->rowItemUids[0];
    ASSERT_EQ(M().GetEnchantMaterialUid(), used);

    // The enchant answer through the parser: the material is used up, the base rises to level 1.
    TakeRequests();
    PacketBuilder answer(2161, 29 + 32);
    answer.U64(6, kBaseUid).U8(14, 1).U16(15, 4).U64(21, 500);
    answer.U64(29, used).U32(29 + 16, ItemTemplateOf(1, 1)).U32(29 + 28, 2);
    Deliver(answer);
    ASSERT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(M().GetEnchantMaterialUid(), 0u);

    // The same row number again, now another item: it becomes the material.
    list->SelectIndex(0);
    const uint64_t next = list->rowItemUids[0];
    ASSERT_NE(next, used);
    RunCommand("Enchant item select or lift.");
    EXPECT_TRUE(M().itemEnchantMaterialPick.selected);
    EXPECT_EQ(M().GetEnchantMaterialUid(), next);
    EXPECT_EQ(Marks(list->GetRow(0)), Picked());
}

TEST_F(EnchantMaterialListTest, LeavingForgetsTheMaterialAndRefreshesTheOpenLists) {
    StartItems();
    MakeItem(1, 1);
    MakeItem(kBaseUid, 1, 6);
    SetBase(1, 6);
    const NodeRef inventory = OpenInventory();
    Game::UIInventoryItemScrollView* items = InventoryList(inventory);
    ASSERT_NE(items, nullptr);
    const NodeRef screen = OpenEnchantList();
    Game::UIEnchantItemScrollView* list = EnchantList(screen);
    ASSERT_NE(list, nullptr);
    list->SelectIndex(0);
    RunCommand("Enchant item select or lift.");
    ASSERT_EQ(M().GetEnchantMaterialUid(), 1u);

    // Leaving the inventory with the material list open rebuilds the material list.
    MakeItem(2, 3);
    Game::Action::CloseUIFile(inventory);
    EXPECT_EQ(SortedUids(*list), (std::vector<uint64_t>{1, 2}));
    const NodeRef again = OpenInventory();
    items = InventoryList(again);
    MakeItem(3, 3);
    Game::Action::CloseUIFile(screen);
    EXPECT_EQ(M().GetEnchantMaterialUid(), 0u);
    std::vector<uint64_t> listed = items->rowItemUids;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<uint64_t>{1, 2, 3, kBaseUid}));
}

// Closing the material list puts the inventory back in its grouped order, and the open inventory list shows
// it.
TEST_F(EnchantMaterialListTest, ClosingPutsTheInventoryListBackInItsGroupedOrder) {
    StartItems();
    MakeItem(1, 2);
    MakeItem(2, 1);
    MakeItem(3, 2);
    MakeItem(4, 1);
    MakeItem(kBaseUid, 1, 6);
    SetBase(1, 6);
    const NodeRef inventory = OpenInventory();
    Game::UIInventoryItemScrollView* items = InventoryList(inventory);
    ASSERT_NE(items, nullptr);
    const NodeRef screen = OpenEnchantList();
    ASSERT_NE(EnchantList(screen), nullptr);
    Game::Action::CloseUIFile(screen);
    std::vector<uint64_t> order;
    const GPInventory& held = *User().GetInventory();
    for (int i = 0; i < held.GetItemCount(); ++i) {
        const uint64_t uid = held.GetItem(i)->GetUID();
        if (std::find(items->rowItemUids.begin(), items->rowItemUids.end(), uid) !=
            items->rowItemUids.end()) {
            order.push_back(uid);
        }
    }
    ASSERT_EQ(order.size(), items->rowItemUids.size());
    EXPECT_EQ(items->rowItemUids, order);
    // The grouped order: the items of the other type go to the end.
    EXPECT_EQ(User().GetInventory()->GetItem(held.GetItemCount() - 1)->GetItemType(), 2);
}

} // namespace
} // namespace ItemListsTests
