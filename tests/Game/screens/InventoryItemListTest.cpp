// The inventory item list on a started game: row selection and its frame, taps, the row layout, the
// scroll bar and thumb of the shared list frame; which items it lists by tab, entry and sort type and the
// item each row names; the count text and add-slot button; the load's sort-order layouts and the unload's
// 860 at the game-server peer.
#include "Game/data/records/GCHero.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "tests/Game/screens/ItemListsGame.h"

#include <algorithm>

namespace ItemListsTests {
namespace {

class InventoryItemListTest : public ItemListsGame {};

TEST_F(InventoryItemListTest, SelectionClampsAndHidesTheFrameOfTheRowItLeaves) {
    StartItems();
    const NodeRef empty = OpenInventory();
    Game::UIInventoryItemScrollView* list = InventoryList(empty);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), -1) << "an empty list selects nothing at load";
    list->SelectIndex(0);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    Game::Action::CloseUIFile(empty);

    for (uint64_t uid = 1; uid <= 3; ++uid) {
        MakeItem(uid, 1);
    }
    const NodeRef screen = OpenInventory();
    list = InventoryList(screen);
    ASSERT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    const auto frame = [&](int row) { return list->GetRow(row)->FindNode("img_itemselection", true); };
    for (int row = 0; row < 3; ++row) {
        frame(row)->SetFlag(Game::UINode::kFlagHidden, false);
    }
    list->SelectIndex(5);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_TRUE(Hidden(frame(0))) << "the row left";
    EXPECT_FALSE(Hidden(frame(2)));
    list->SelectIndex(2);
    EXPECT_TRUE(Hidden(frame(2))) << "selected again, the frame goes too";
    list->SelectIndex(-1);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_FALSE(Hidden(frame(1)));
}

TEST_F(InventoryItemListTest, APressInsideAndAReleaseOverARowSelectIt) {
    StartItems();
    MakeItem(1, 1);
    MakeItem(2, 1);
    const NodeRef screen = OpenInventory();
    Game::UIInventoryItemScrollView* list = InventoryList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 2);
    EXPECT_TRUE(TapRow(*list, 1));
    EXPECT_EQ(list->GetSelectedIndex(), 1);

    // Neither the list's speed nor the movement after the press matter here.
    list->SetVelocity(5, 0);
    const auto [x, y] = RowPoint(*list, 0);
    EXPECT_TRUE(Tap(*list, x, y, {{20, 5}, {3, 0}}));
    EXPECT_EQ(list->GetSelectedIndex(), 0);

    // A release below the last row clears the selection and gives the scroll view's answer.
    const Game::UIRect view = screen->FindNode("items", true)->GetScreenRect();
    const Game::UIRect last = list->GetRow(1)->GetScreenRect();
    const float below = (last.y - last.height + (view.y - view.height)) / 2;
    ASSERT_GT(below, view.y - view.height);
    list->SetVelocity(0, 0);
    EXPECT_FALSE(Tap(*list, x, below));
    EXPECT_EQ(list->GetSelectedIndex(), -1);

    // A press outside the list, then a release over a row: nothing is selected.
    Game::GameMouseInput press;
    press.began = 1;
    press.hasPosition = 1;
    press.screenX = view.x + view.width + 5;
    press.screenY = y;
    list->OnMouseInput(press, false);
    Game::GameMouseInput release;
    release.ended = 1;
    release.screenX = x;
    release.screenY = y;
    list->OnMouseInput(release, false);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
}

TEST_F(InventoryItemListTest, RowsStandAtThePitchAndTheBarShowsFadesAndHides) {
    StartItems();
    for (uint64_t uid = 1; uid <= 3; ++uid) {
        MakeItem(uid, 1);
    }
    const NodeRef screen = OpenInventory();
    Game::UIInventoryItemScrollView* list = InventoryList(screen);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsScrollBarVisible()) << "hidden after the load";
    EXPECT_EQ(list->scrollBarTime, 0.0f);

    // The pitch is the row layout's height; a row of another height keeps its centre on the pitch.
    Game::UIRect odd = list->GetRow(1)->GetRect();
    odd.height = 0.5f;
    list->GetRow(1)->SetRect(odd);
    list->SetScrollOffset(false, true, 0, 3.0f);
    for (int i = 0; i < 3; ++i) {
        const Game::UIRect r = list->GetRow(i)->GetRect();
        EXPECT_FLOAT_EQ(r.y - r.height / 2, 3.0f - static_cast<float>(i) * list->GetItemHeight()) << i;
    }
    const Game::UIRect before = list->GetRow(0)->GetRect();
    list->SetScrollOffset(true, false, 7, 9);
    EXPECT_FLOAT_EQ(list->GetRow(0)->GetRect().y, before.y) << "no vertical part, no change";

    // Frames of 0.1 s after a move: the fade starts in the first frame whose timer is below 0.3 s, for
    // that remainder, and the bar goes in the frame that brings the timer to 0.
    EXPECT_TRUE(list->IsScrollBarVisible());
    const Engine::PointerTo<Game::UINode> bar = list->scrollBarNode;
    ASSERT_TRUE(bar);
    int frames = 0;
    float fadeFrom = 0;
    while (list->IsScrollBarVisible() && frames < 10) {
        const float before = list->scrollBarTime;
        const bool wasFading = list->scrollBarFading;
        list->Update(0.1, 0);
        ++frames;
        if (!wasFading && list->scrollBarFading) {
            fadeFrom = before;
        }
        EXPECT_EQ(list->scrollBarFading, wasFading || before < 0.3f) << frames;
    }
    // 0.6 in single precision outlasts six steps of 0.1 by a hair, so the seventh frame hides it.
    EXPECT_EQ(frames, 7);
    EXPECT_GT(fadeFrom, 0.15f);
    EXPECT_LT(fadeFrom, 0.3f);
    EXPECT_NEAR(bar->GetFadeDuration(), fadeFrom, 1e-5);
    EXPECT_EQ(list->scrollBarTime, 0.0f);
    // A move during the fade shows the bar again for a fresh 0.6 s.
    list->SetScrollOffset(false, true, 0, 3.0f);
    for (int frame = 0; frame < 5; ++frame) {
        list->Update(0.1, 0);
    }
    ASSERT_TRUE(list->scrollBarFading);
    list->SetScrollOffset(false, true, 0, 3.0f);
    EXPECT_TRUE(list->IsScrollBarVisible());
    EXPECT_FALSE(list->scrollBarFading);
    EXPECT_FLOAT_EQ(list->scrollBarTime, 0.6f);

    list->SetScrollOffset(false, true, 0, 1.0f);
    list->ScrollToTop(true);
    EXPECT_FALSE(list->IsScrollBarVisible());
    EXPECT_EQ(list->scrollBarTime, 0.0f);
    list->SetScrollOffset(false, true, 0, 1.0f);
    list->ResetScrollPosition(7, true);
    EXPECT_FALSE(list->IsScrollBarVisible());
    list->SetScrollOffset(false, true, 0, 1.0f);
    list->ResetScrollIfRowExists(3, true);
    EXPECT_TRUE(list->IsScrollBarVisible()) << "no row 3: nothing happens";
}

TEST_F(InventoryItemListTest, TheThumbIsTheTrackOverTheRowsAtLeastFourTenths) {
    StartItems();
    const NodeRef one = [&] {
        MakeItem(1, 1);
        return OpenInventory();
    }();
    Game::UIInventoryItemScrollView* list = InventoryList(one);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->scrollThumbNode);
    EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().height, 2.0f);
    // One row fits the list: nothing to scroll (the ratio's divisor is below 0), the thumb stays on top.
    list->SetScrollOffset(false, true, 0, 5.0f);
    list->Update(0, 0);
    EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().y, 1.0f);
    for (uint64_t uid = 2; uid <= 100; ++uid) {
        MakeItem(uid, 1);
    }
    list->Refresh();
    EXPECT_EQ(list->GetRowCount(), 100);
    EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().height, 0.4f);

    // The thumb follows the offset between the top and the bottom of its track (the list's height
    // unscaled): ratio = (offset - view / 2 + pitch / 2) / (rows * pitch - view), clamped.
    const float view = one->FindNode("items", true)->GetScreenRectUnscaled().height;
    const float pitch = list->GetItemHeight();
    for (const float wanted : {0.0f, 0.5f, 1.0f}) {
        list->SetScrollOffset(false, true, 0, view / 2 - pitch / 2 + wanted * (100 * pitch - view));
        list->Update(0, 0);
        const float ratio =
            std::clamp((list->GetScrollOffsetY() - view / 2 + pitch / 2) / (100 * pitch - view), 0.0f, 1.0f);
        EXPECT_NEAR(ratio, wanted, 0.02f);
        EXPECT_NEAR(list->scrollThumbNode->GetRect().y, 1.0f - ratio * (2.0f - 0.4f), 1e-4) << wanted;
    }
}

// The rows of every tab, entry and sort type, and the item each row names.
TEST_F(InventoryItemListTest, TheTabEntryAndSortTypeChooseTheRowsAndEachRowNamesItsItem) {
    StartItems();
    for (int16_t type = 1; type <= 9; ++type) {
        MakeItem(static_cast<uint64_t>(type), type);
    }
    MakeItem(10, 4);
    MakeItem(11, 2, 1, 0, true);
    const NodeRef screen = OpenInventory();
    Game::UIInventoryItemScrollView* list = InventoryList(screen);
    ASSERT_NE(list, nullptr);
    struct Case {
        uint32_t tab;
        bool fullEntry;
        int sortType;
        std::vector<int16_t> types;
    };
    const std::vector<int16_t> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 4};
    const Case cases[] = {
        {0, false, 0, {1, 2, 3, 4, 8, 4}},
        {1, false, 0, {5, 6, 7, 9}},
        {1, false, 2, {5, 6, 7, 9}},
        {0, false, 4, {4, 4}},
        {0, false, 6, {1, 2, 3, 4, 8, 4}},
        {3, false, 2, {2}},
        {3, false, 0, all},
        {1, true, 0, all},
        {1, true, 4, all},
        {0, true, 0, all},
        {0, true, 2, {2}},
        {0, true, 5, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << " full " << c.fullEntry << " sort " << c.sortType);
        M().SetInventoryTab(c.tab);
        M().GetButtonChainFields().inventoryFullFlag = c.fullEntry ? 1 : 0;
        M().SetInventoryTypeFilter(c.sortType);
        list->Refresh();
        std::vector<int16_t> types;
        for (int row = 0; row < list->GetRowCount(); ++row) {
            list->SelectIndex(row);
            const GPItem* item = list->GetSelectedItem();
            ASSERT_NE(item, nullptr) << row;
            EXPECT_EQ(item->GetUID(), list->rowItemUids[static_cast<size_t>(row)]);
            EXPECT_EQ(item->GetEquipSlot(), 0u) << "worn items are never listed";
            types.push_back(item->GetItemType());
            ASSERT_NE(list->GetSelectedItemTemplate(), nullptr);
            EXPECT_EQ(list->GetSelectedItemTemplate()->GetItemType(), item->GetItemType());
        }
        EXPECT_EQ(types, c.types);
    }
    list->SelectIndex(-1);
    EXPECT_EQ(list->GetSelectedItem(), nullptr);
    EXPECT_EQ(list->GetSelectedItemTemplate(), nullptr);
}

TEST_F(InventoryItemListTest, TheSelectedRowNamesItsItemUntilTheItemLeaves) {
    StartItems();
    MakeItem(1, 1);
    MakeItem(2, 2);
    const NodeRef screen = OpenInventory();
    Game::UIInventoryItemScrollView* list = InventoryList(screen);
    ASSERT_NE(list, nullptr);
    list->SelectIndex(1);
    ASSERT_NE(list->GetSelectedItem(), nullptr);
    EXPECT_EQ(list->GetSelectedItem()->GetUID(), 2u);
    // The inventory changes without a refresh: the row still names the item it shows.
    ASSERT_NE(User().GetInventory()->RemoveItem(1), nullptr);
    MakeItem(3, 1);
    ASSERT_NE(list->GetSelectedItem(), nullptr);
    EXPECT_EQ(list->GetSelectedItem()->GetUID(), 2u);
    ASSERT_NE(User().GetInventory()->RemoveItem(2), nullptr);
    EXPECT_EQ(list->GetSelectedItem(), nullptr) << "gone: nothing to sell";
    TakeRequests();
    RunCommand("Sell item.", "1");
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(InventoryItemListTest, TheCountTextAndTheAddButtonFollowTheUnwornItemsAndSlots) {
    StartItems();
    {
        const NodeRef screen = OpenInventory();
        EXPECT_EQ(TextOf(screen->FindNode("txt_inven_limit_count", true)), "0/50");
        EXPECT_EQ(InventoryList(screen)->GetSelectedIndex(), -1);
        EXPECT_FLOAT_EQ(InventoryList(screen)->scrollThumbNode->GetRect().height, 2.0f);
        Game::Action::CloseUIFile(screen);
    }
    for (uint64_t uid = 1; uid <= 37; ++uid) {
        MakeItem(uid, uid % 2 == 0 ? 1 : 5);
    }
    MakeItem(50, 3, 1, 0, true);
    struct Case {
        uint8_t slots;
        const char* text;
        bool addShown;
    };
    const Case cases[] = {{5, "37/75", true}, {9, "37/95", true}, {10, "37/100", false}};
    const NodeRef screen = OpenInventory();
    for (const Case& c : cases) {
        User().SetExtraItemSlotCount(c.slots);
        User().GetInventory()->SetLimit(50 + 5 * c.slots);
        InventoryList(screen)->Refresh();
        EXPECT_EQ(TextOf(screen->FindNode("txt_inven_limit_count", true)), c.text);
        EXPECT_EQ(!Hidden(screen->FindNode("item_inven_add_btn", true)), c.addShown) << c.text;
    }
}

TEST_F(InventoryItemListTest, TabTriggersAndTheSortTypeCommandRebuildTheOpenList) {
    StartItems();
    MakeItem(1, 1);
    MakeItem(2, 5);
    MakeItem(3, 4);
    const NodeRef screen = OpenInventory();
    Game::UIInventoryItemScrollView* list = InventoryList(screen);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(RowUids(*list), (std::vector<uint64_t>{1, 3}));
    TriggerName("rbtn_jewel_tab");
    EXPECT_EQ(RowUids(*list), (std::vector<uint64_t>{2}));
    TriggerName("rbtn_item_tab");
    EXPECT_EQ(RowUids(*list), (std::vector<uint64_t>{1, 3}));
    RunCommand("Set inventory sort type.", "4");
    EXPECT_EQ(M().GetInventoryTypeFilter(), 4);
    EXPECT_EQ(RowUids(*list), (std::vector<uint64_t>{3}));
    MakeItem(4, 4);
    RunCommand("Set inventory sort type.", "7");
    EXPECT_EQ(M().GetInventoryTypeFilter(), 4) << "7 keeps the type";
    EXPECT_EQ(RowUids(*list), (std::vector<uint64_t>{3, 4})) << "and the list is rebuilt";
}

TEST_F(InventoryItemListTest, TheLoadResetsTheSortTypeChoosesTheComparedSlotAndShowsTheOrderLayout) {
    StartItems();
    struct Case {
        std::vector<int> wornSlots;
        bool hero;
        int comparedSlot;
    };
    const Case cases[] = {
        {{}, true, 1}, {{3, 5}, true, 5}, {{2, 4}, true, 2}, {{3}, true, 3}, {{4}, false, 9},
    };
    // The selected hero is the hero list's.
    const NodeRef heroes = OpenScreen(
        "ui/heroes.vyu", LNode("heroes", "", {LNode("hero_list", "Hero Card Vertical ScrollView")}));
    auto* heroList = ViewAt<Game::UIHeroCardVerticalScrollView>(heroes, "hero_list");
    ASSERT_NE(heroList, nullptr);
    uint64_t uid = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comparedSlot);
        M().SetSelectedEquipSlot(9);
        M().SetInventoryTypeFilter(3);
        GCHero* hero = MakeHero(uid++, 0);
        for (int slot : c.wornSlots) {
            Wear(hero, slot, uid++, ItemTemplateOf(1, 1), 0);
        }
        heroList->SetSelectedHero(c.hero ? hero : nullptr);
        const NodeRef screen = OpenInventory();
        EXPECT_EQ(M().GetInventoryTypeFilter(), 0);
        EXPECT_EQ(M().GetSelectedEquipSlot(), c.comparedSlot);
        Game::Action::CloseUIFile(screen);
    }

    // The order layout of the entry and the saved order, in the list's own screen; the layout that
    // held it closed again.
    struct Layout {
        bool fullEntry;
        uint8_t order;
        const char* node;
        const char* file;
    };
    const Layout layouts[] = {{false, 1, "inven_align", "ui/id59.vyu"},
                              {false, 0, "inven_align", "ui/id60.vyu"},
                              {true, 1, "inven_align_full", "ui/id61.vyu"},
                              {true, 0, "inven_align_full", "ui/id62.vyu"}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.file);
        M().GetButtonChainFields().inventoryFullFlag = l.fullEntry ? 1 : 0;
        User().GetInventory()->SetSortOrder(l.order);
        const NodeRef screen = OpenInventory();
        const NodeRef align = screen->FindNode(l.node, true);
        ASSERT_TRUE(align && align->GetFileReference());
        EXPECT_EQ(align->GetFileReference()->GetFileName(), l.file);
        const std::vector<uint32_t> ids = OpenIds();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 70u) + std::count(ids.begin(), ids.end(), 71u), 0);
        EXPECT_EQ(M().GetItemSortOrderValue(), l.order);
        Game::Action::CloseUIFile(screen);
        TakeRequests();
    }
}

TEST_F(InventoryItemListTest,
       LeavingWithAnOrderOtherThanTheRecordedOneSends860AndEveryLeaveClearsTheNewMarks) {
    StartItems();
    struct Case {
        std::vector<std::string> orders;
        bool sent;
        uint8_t order;
    };
    // Each change records the order before it, so the list compares with the order before the last tap.
    const Case cases[] = {{{}, false, 0}, {{"1"}, true, 1}, {{"1", "1"}, false, 1}, {{"1", "0"}, true, 0}};
    uint64_t uid = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orders.size());
        User().GetInventory()->SetSortOrder(0);
        GPItem* fresh = MakeItem(uid++, 1);
        fresh->SetNew(1);
        const NodeRef screen = OpenInventory();
        TakeRequests();
        for (const std::string& order : c.orders) {
            RunCommand("Set item sorting order.", order);
        }
        Game::Action::CloseUIFile(screen);
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(SizeOf(sent[0]), 12u);
            EXPECT_EQ(I16At(sent[0], 2), 860);
            EXPECT_EQ(U8At(sent[0], 11), c.order) << "the new item order";
        }
        EXPECT_EQ(fresh->IsNew(), 0);
    }
}

} // namespace
} // namespace ItemListsTests
