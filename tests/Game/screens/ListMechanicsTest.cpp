// The shared list frame as the lists that tell taps by a movement budget and a speed gate use it: a list of
// this kind (a small subclass that names its bar and selects on release) under a layout type name of the
// view factory, on the started game with real touches; and a list screen missing its optional nodes.
#include "engine/ui/ViewFactory.h"
#include "tests/Game/screens/ItemListsGame.h"

namespace ItemListsTests {
namespace {

// Three rows of the row layout; a release selects the row under it.
class BudgetedTestList : public Game::UIScrollBarListView {
public:
    const char* GetTypeName() const override { return "BudgetedTestList"; }
    Engine::WeakPointerTo<Game::UIView> GetWeakPointer() override {
        return Engine::WeakPointerTo<BudgetedTestList>(this);
    }
    Engine::PointerTo<Game::UIView> CopyRaw() const override {
        return Engine::PointerTo<BudgetedTestList>(const_cast<BudgetedTestList*>(this)).CopyRaw();
    }
    void Refresh(bool /*reset*/) override {
        RemoveRows();
        for (int i = 0; i < 3; ++i) {
            AppendRowCopy();
        }
        FinishRebuild();
    }

protected:
    const char* GetScrollBarName() const override { return "scrollbar_item"; }
    bool OnListTap(float x, float y, bool baseResult) override { return SelectRowAt(x, y, baseResult); }
    bool UsesScaledListRect() const override { return true; }
};

class ListMechanicsTest : public ItemListsGame {};

TEST_F(ListMechanicsTest, TheBudgetAndTheSpeedGateTellATapFromADrag) {
    StartItems();
    ASSERT_TRUE(Game::ViewFactory::RegisterClass("Raid List ScrollView",
                                                 &Game::ViewFactory::TransformTo<BudgetedTestList>));
    const NodeRef screen = OpenScreen(
        "ui/budget.vyu",
        LNode("budget_screen", "", {ItemScrollBar(), List("budget", "Raid List ScrollView", kItemRowFile)}));
    auto* list = ViewAt<BudgetedTestList>(screen, "budget");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    const auto [x, y] = RowPoint(*list, 1);
    struct Case {
        std::vector<std::pair<int, int>> moves;
        float speedX;
        bool selects;
    };
    const Case cases[] = {
        {{{5, 7}}, 0, true},
        {{{-12, 3}, {0, -5}}, 0.5f, true},
        {{{-12, 4}, {0, -5}}, 0, false},
        {{}, 1.0f, false},
        {{}, -3.0f, false},
        {{{0, 0}}, -0.99f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moves.size() << " moves, speed " << c.speedX);
        list->SelectIndex(0);
        list->SetVelocity(c.speedX, 4);
        const bool handled = Tap(*list, x, y, c.moves);
        EXPECT_EQ(list->GetSelectedIndex(), c.selects ? 1 : 0);
        if (c.selects) {
            EXPECT_TRUE(handled);
        }
        EXPECT_EQ(list->GetVelocityX(), 0.0f) << "the press stops the list all the same";
    }
}

TEST_F(ListMechanicsTest, ListsWithoutTheirOptionalNodesStillListAndSelect) {
    StartItems();
    MakeItem(1, 1);
    MakeItem(2, 5);
    M().SetEnchantItem(99, 0, 0, ItemTemplateOf(1, 6));
    const NodeRef screen = OpenScreen(
        "ui/bare.vyu", LNode("bare", "",
                             {List("items", "Inventory Item ScrollView", kItemRowFile),
                              List("materials", "Item Enchant ScrollView", "ui/missing_row.vyu")}));
    Game::UIInventoryItemScrollView* items = InventoryList(screen);
    Game::UIEnchantItemScrollView* materials = EnchantList(screen);
    ASSERT_NE(items, nullptr);
    ASSERT_NE(materials, nullptr);
    EXPECT_FALSE(items->scrollBarNode);
    EXPECT_EQ(items->GetRowCount(), 1);
    items->SetScrollOffset(false, true, 0, 1);
    items->Update(0.1, 0);
    EXPECT_FLOAT_EQ(items->scrollBarTime, 0.5f) << "the timer runs without a bar";
    // Without a row layout the rows are bare nodes: counted, selected and marked without a fault.
    ASSERT_EQ(materials->GetRowCount(), 1);
    materials->SelectIndex(0);
    ASSERT_NE(materials->GetSelectedItem(), nullptr);
    RunCommand("Enchant item select or lift.");
    EXPECT_EQ(M().GetEnchantMaterialUid(), 0u) << "no popup panels to show it in";
    EXPECT_TRUE(M().itemEnchantMaterialPick.selected);
    materials->ResetMaterialMarks();
}

} // namespace
} // namespace ItemListsTests
