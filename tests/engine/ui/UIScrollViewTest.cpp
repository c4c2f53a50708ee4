// Scroll views loaded from saved layouts whose included layout is the item template, driven by scripted
// touches and frame updates: item layout, clamps, drags, flings, spring-back and the press gate.
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UIScrollView.h"
#include "tests/engine/ui/WidgetFixture.h"
#include "tests/support/NullPointerAllowance.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::GameMouseInput;
using Game::UINode;
using Game::UIRect;
using Game::UIScrollView;

// A list view of the game's kind: its own type name, so the base makes no item at load.
class GameListView : public UIScrollView {
public:
    const char* GetTypeName() const override { return "UIGameList"; }
    Engine::WeakPointerTo<Game::UIView> GetWeakPointer() override {
        return Engine::WeakPointerTo<GameListView>(this);
    }
    void UseTemplateChildren() { m_itemsFromTemplateChildren = true; }
};

// A list that replaces the three slots: it counts the offsets it is given and always wants to move 0.5.
class SlotList : public GameListView {
public:
    void SetScrollOffset(bool hasX, bool hasY, float x, float y) override {
        ++offsets;
        GameListView::SetScrollOffset(hasX, hasY, x, y);
    }
    float ClampScrollX() override { return 0.5f; }
    float ClampScrollY() override { return -0.25f; }
    int offsets = 0;
};

class UIScrollViewTest : public TestSupport::WidgetFixture {
protected:
    static constexpr float kItemWidth = 1.0f;
    static constexpr float kItemHeight = 0.5f;

    void SetUp() override {
        WidgetFixture::SetUp();
        WriteFrameSet();
        // An item: a 1 x 0.5 picture, or a button of that size.
        SaveLayout("ui/cell.vyu", MakeItem("cell", "ImageView"));
        PointerTo<UINode> button = MakeItem("cell", "Button");
        button->SetActionName("Pick.");
        // Exact touch: the frame set's 14.4 texels per unit would widen the button to 5.5 units.
        button->SetFlag(UINode::kFlagExactTouch, true);
        SaveLayout("ui/button_cell.vyu", button);
        // Three children side by side, for lists whose items are the template's children.
        PointerTo<UINode> row = MakeNode("row", UIRect(-1.5f, 0.25f, 3, 0.5f));
        row->SetFlags(0);
        for (int i = 0; i < 3; ++i) {
            PointerTo<UINode> part = MakeItem("part" + std::to_string(i), "ImageView");
            part->SetRect(UIRect(-1.5f + static_cast<float>(i), 0.25f, 1, 0.5f));
            row->AddChild(part, true);
        }
        SaveLayout("ui/row.vyu", row);
    }

    static PointerTo<UINode> MakeItem(const std::string& name, const char* type) {
        PointerTo<UINode> item = MakeNode(name, UIRect(-0.5f, 0.25f, kItemWidth, kItemHeight), type);
        item->SetFlags(0);
        item->GetView()->SetCutFile("ux/frame.vyc");
        item->GetView()->SetCutId(2);
        return item;
    }

    static PointerTo<Game::UIFileReference> Include(const char* file) {
        PointerTo<Game::UIFileReference> reference;
        reference.Create()->SetFileName(file);
        return reference;
    }

    // A saved screen holding one list view of `rect` that includes `item`, opened as a copy.
    PointerTo<UINode> OpenList(const UIRect& rect, uint32_t flags, const char* item = "ui/cell.vyu") {
        PointerTo<UINode> root = MakeNode("screen", UIRect(-5, 3, 10, 6));
        PointerTo<UINode> list = MakeNode("list", rect, "ScrollView");
        list->SetFlags(flags);
        list->SetFileReference(Include(item));
        root->AddChild(list, true);
        SaveLayout("ui/list.vyu", root);
        m_screen = OpenLayout("ui/list.vyu");
        return m_screen ? m_screen->FindNode("list", false) : PointerTo<UINode>();
    }

    // A list of `count` items in a 5 x 1 view centred on the origin, scrolling horizontally.
    UIScrollView* HorizontalList(int count, PointerTo<UINode>& node, const char* item = "ui/cell.vyu") {
        node = OpenList(UIRect(-2.5f, 0.5f, 5, 1), UINode::kFlagScrollX, item);
        auto* view = ViewOf<UIScrollView>(node);
        if (view != nullptr) {
            for (int i = 1; i < count; ++i) {
                view->AddItem();
            }
            view->SetScrollOffset(true, false, view->GetScrollOffsetX(), 0);
        }
        return view;
    }

    static std::vector<float> ItemLefts(UIScrollView& view) {
        std::vector<float> lefts;
        const UIScrollView::ItemList& items = view.GetItems();
        for (int index = items.head; index != 0; index = items.Next(index)) {
            lefts.push_back(items.Item(index)->GetScreenRect(nullptr, true).x);
        }
        return lefts;
    }

    bool Offer(const GameMouseInput& input) { return m_screen->OnMouseInput(input); }

    PointerTo<UINode> m_screen;
};

TEST_F(UIScrollViewTest, LoadingTakesTheTemplateMakesOneItemAndAlignsIt) {
    PointerTo<UINode> node = OpenList(UIRect(-2.5f, 0.5f, 5, 1), UINode::kFlagScrollX | UINode::kFlagClip);
    auto* view = ViewOf<UIScrollView>(node);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetTypeName(), "UIScrollView");
    EXPECT_TRUE(node->HasFlag(UINode::kFlagClip));
    ASSERT_TRUE(view->GetItemTemplate());
    EXPECT_EQ(view->GetItemTemplate()->GetFileName(), "ui/cell.vyu");
    EXPECT_FALSE(node->GetFileReference());
    EXPECT_FLOAT_EQ(view->GetItemWidth(), kItemWidth);
    EXPECT_FLOAT_EQ(view->GetItemHeight(), kItemHeight);
    ASSERT_EQ(view->GetItems().count, 1u);
    ASSERT_EQ(node->GetChildren().count, 1u);
    EXPECT_TRUE(node->GetChildItem(node->GetChildren().head) == view->GetItems().Item(view->GetItems().head));
    // The template's root is not in the tree; the item is a copy of it.
    EXPECT_FALSE(view->GetItems().Item(view->GetItems().head) == view->GetItemTemplate()->GetRootNode());
    // Held at the view's left end: the first item's centre at -2.
    EXPECT_FLOAT_EQ(view->GetScrollOffsetX(), -2.0f);
    EXPECT_EQ(ItemLefts(*view), std::vector<float>{-2.5f});
    // Not a content node: no request.
    EXPECT_TRUE(m_widgets->contentRequests.empty());
}

TEST_F(UIScrollViewTest, AContentNodeListAsksForItsContentOnceAtLoad) {
    PointerTo<UINode> node = OpenList(UIRect(-2.5f, 0.5f, 5, 1), UINode::kFlagScrollX | UINode::kFlagContent);
    ASSERT_TRUE(node);
    ASSERT_EQ(m_widgets->contentRequests.size(), 1u);
    EXPECT_EQ(m_widgets->contentRequests[0].node, "list");
    EXPECT_EQ(m_widgets->contentRequests[0].viewType, "UIScrollView");
    EXPECT_TRUE(m_widgets->contentRequests[0].afterLoad);
}

TEST_F(UIScrollViewTest, ItemsFollowFromTheOffsetAndTheViewKeepsItsOwnBounds) {
    PointerTo<UINode> node;
    UIScrollView* view = HorizontalList(10, node);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetItems().count, 10u);
    std::vector<float> expected;
    for (int i = 0; i < 10; ++i) {
        expected.push_back(-2.5f + static_cast<float>(i));
    }
    EXPECT_EQ(ItemLefts(*view), expected);
    // Items reaching past the view do not widen it.
    EXPECT_EQ(node->GetScreenRect(nullptr, true), UIRect(-2.5f, 0.5f, 5, 1));

    // Vertical: top to bottom from the offset, whatever the items' own heights.
    PointerTo<UINode> column = OpenList(UIRect(-1, 1.5f, 2, 3), UINode::kFlagScrollY);
    auto* vertical = ViewOf<UIScrollView>(column);
    ASSERT_NE(vertical, nullptr);
    PointerTo<UINode> tall = vertical->AddItem();
    tall->SetRect(UIRect(-0.5f, 0.5f, 1, 1));
    vertical->AddItem();
    vertical->LayoutItems(false, true, 0, 1.0f);
    std::vector<float> tops;
    const UIScrollView::ItemList& items = vertical->GetItems();
    for (int index = items.head; index != 0; index = items.Next(index)) {
        tops.push_back(items.Item(index)->GetScreenRect(nullptr, true).y);
    }
    // Each item is centred S below the offset, S the heights before it: a taller item overlaps.
    EXPECT_EQ(tops, (std::vector<float>{1.25f, 1.0f, -0.25f}));
}

TEST_F(UIScrollViewTest, ClampsKeepTheContentWithinTheView) {
    struct Case {
        int count;
        bool centre;
        float offset;
        float clamp;
    };
    const Case cases[] = {
        // Narrower content: held with its first item at the left end (or centre).
        {3, false, -2.0f, 0.0f},
        {3, false, 1.0f, -3.0f},
        {3, false, -4.0f, 2.0f},
        {3, true, 1.0f, -1.0f},
        // Wider content: anywhere between its two ends, no gap at either.
        {10, false, -2.0f, 0.0f},
        {10, false, -5.0f, 0.0f},
        {10, false, -7.0f, 0.0f},
        {10, false, -8.0f, 1.0f},
        {10, false, 0.0f, -2.0f},
        {10, true, 0.0f, 0.0f},
        {10, true, 0.5f, -0.5f},
        {10, true, -9.0f, 0.0f},
        {10, true, -9.5f, 0.5f},
    };
    for (const Case& c : cases) {
        PointerTo<UINode> node;
        UIScrollView* view = HorizontalList(c.count, node);
        ASSERT_NE(view, nullptr);
        view->SetCenterAlign(c.centre);
        view->SetScrollOffset(true, false, c.offset, 0);
        EXPECT_NEAR(view->ClampScrollX(), c.clamp, 1e-5) << c.count << " " << c.centre << " " << c.offset;
        // With overscroll refused, every offset is clamped at once.
        view->SetAllowOverscroll(false);
        view->SetScrollOffset(true, false, c.offset, 0);
        EXPECT_NEAR(view->GetScrollOffsetX(), c.offset + c.clamp, 1e-5) << c.count << " " << c.offset;
        EXPECT_NEAR(view->ClampScrollX(), 0, 1e-5);
    }
}

TEST_F(UIScrollViewTest, VerticalClampsMeasureFromTheTop) {
    struct Case {
        int count;
        float offset;
        float clamp;
    };
    // A view 3 high (top 1.5); items 0.5 high, the first centred on the offset.
    const Case cases[] = {
        {4, 1.25f, 0.0f}, {4, 0.0f, 1.25f},  {4, 2.0f, -0.75f},  {10, 1.25f, 0.0f},
        {10, 2.0f, 0.0f}, {10, 3.25f, 0.0f}, {10, 4.0f, -0.75f}, {10, 0.0f, 1.25f},
    };
    for (const Case& c : cases) {
        PointerTo<UINode> node = OpenList(UIRect(-1, 1.5f, 2, 3), UINode::kFlagScrollY);
        auto* view = ViewOf<UIScrollView>(node);
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->GetScrollOffsetY(), 1.25f);
        for (int i = 1; i < c.count; ++i) {
            view->AddItem();
        }
        view->SetScrollOffset(false, true, 0, c.offset);
        EXPECT_NEAR(view->ClampScrollY(), c.clamp, 1e-5) << c.count << " " << c.offset;
    }
}

TEST_F(UIScrollViewTest, ATapNeverScrollsAndADragMovesOneAndAHalfTimesTheFinger) {
    PointerTo<UINode> node;
    UIScrollView* view = HorizontalList(10, node);
    ASSERT_NE(view, nullptr);

    EXPECT_TRUE(Offer(Touch(0, 0, true, false, false)));
    EXPECT_TRUE(view->IsTouching());
    EXPECT_FALSE(Offer(Release(0, 0)));
    EXPECT_FALSE(view->IsTouching());
    EXPECT_FLOAT_EQ(view->GetScrollOffsetX(), -2.0f);

    // Drag left by 0.2, 0.2 (the threshold is reached here and this move scrolls), then 0.6.
    struct Step {
        GameMouseInput input;
        bool consumed;
        bool dragging;
        float offset;
    };
    const Step steps[] = {
        {Touch(1, 0, true, false, false), true, false, -2.0f},
        {Move(0.8f, 0, -0.2f, 0), false, false, -2.0f},
        {Move(0.6f, 0, -0.2f, 0), false, true, -2.3f},
        {Move(0.0f, 0, -0.6f, 0), false, true, -3.2f},
        // Vertical movement does not count on a horizontal list.
        {Move(0.0f, 1, 0, 1.0f), false, true, -3.2f},
        {Release(0, 1), true, false, -3.2f},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Offer(s.input), s.consumed);
        EXPECT_EQ(view->IsDragging(), s.dragging);
        EXPECT_NEAR(view->GetScrollOffsetX(), s.offset, 1e-5);
    }
    // Released at rest: no coasting.
    EXPECT_EQ(view->GetVelocityX(), 0);
    EXPECT_EQ(view->GetVelocityY(), 0);
}

TEST_F(UIScrollViewTest, WithBothAxesTheThresholdCountsBothMovements) {
    PointerTo<UINode> node = OpenList(UIRect(-2.5f, 0.5f, 5, 1), UINode::kFlagScrollX | UINode::kFlagScrollY);
    auto* view = ViewOf<UIScrollView>(node);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Offer(Touch(0, 0, true, false, false)));
    Offer(Move(0.1f, 0.15f, 0.1f, 0.15f));
    EXPECT_FALSE(view->IsDragging());
    EXPECT_NEAR(view->GetDragDistance(), 0.25f, 1e-6);
    Offer(Move(0.15f, 0.16f, 0.05f, 0.01f));
    EXPECT_TRUE(view->IsDragging());
    EXPECT_EQ(view->GetDragDistance(), 0);
    // The touch ending any other way than a release with button 0 leaves the drag too.
    GameMouseInput cancelled = Touch(0, 0, false, false, false);
    cancelled.hasPosition = 0;
    EXPECT_FALSE(Offer(cancelled));
    EXPECT_FALSE(view->IsDragging());
}

TEST_F(UIScrollViewTest, AFlingDecaysAndStopsBelowATenthAndTheSpringWaitsForTheFlingToSlow) {
    PointerTo<UINode> node;
    UIScrollView* view = HorizontalList(10, node);
    ASSERT_NE(view, nullptr);
    view->SetSnapBack(false);
    Offer(Touch(1, 0, true, false, false));
    Offer(Move(0.5f, 0, -0.5f, 0));
    EXPECT_TRUE(Offer(Release(0.5f, 0, 2.0f, 4.0f)));
    EXPECT_FLOAT_EQ(view->GetVelocityX(), 3.0f);
    EXPECT_FLOAT_EQ(view->GetVelocityY(), -6.0f);
    view->SetVelocity(3.0f, 0);
    const float start = view->GetScrollOffsetX();
    // v becomes v (1 - 7 dt): 3, 0.9, 0.27, then 0.081 stops.
    const float velocities[] = {0.9f, 0.27f, 0.0f};
    float offset = start;
    float v = 3.0f;
    for (const float next : velocities) {
        m_screen->Update(0.1, 0);
        offset += v * 0.1f;
        EXPECT_NEAR(view->GetScrollOffsetX(), offset, 1e-5);
        EXPECT_NEAR(view->GetVelocityX(), next, 1e-5);
        v = next;
    }

    // Overscrolled by 2 with a fast fling: no spring while the speed is 10 or more.
    view->SetSnapBack(true);
    view->SetScrollOffset(true, false, 0.0f, 0);
    view->SetVelocity(100.0f, 0);
    m_screen->Update(0.001, 0);
    EXPECT_NEAR(view->GetScrollOffsetX(), 0.1f, 1e-5);
    EXPECT_GT(view->GetVelocityX(), 10.0f);
    // At rest it closes the distance at 10 per second: 2.1 x 10 x 0.01 this frame.
    view->SetVelocity(0, 0);
    m_screen->Update(0.01, 0);
    EXPECT_NEAR(view->GetScrollOffsetX(), 0.1f - 2.1f * 10 * 0.01f, 1e-5);
    // Inside the dead zone nothing moves.
    view->SetScrollOffset(true, false, -2.00005f, 0);
    m_screen->Update(0.1, 0);
    EXPECT_FLOAT_EQ(view->GetScrollOffsetX(), -2.00005f);
}

TEST_F(UIScrollViewTest, ContentComesToRestWithinItsLimits) {
    struct Case {
        int count;
        float drag; // finger movement after the threshold
        float rest; // offset at rest
    };
    const Case cases[] = {
        {3, 1.0f, -2.0f},                       // narrower: back to the left end
        {3, -1.0f, -2.0f},  {10, -2.0f, -5.0f}, // wider, inside the limits: stays
        {10, -6.0f, -7.0f},                     // past the last item: back to the right end
        {10, 2.0f, -2.0f},                      // past the first: back to the left end
    };
    for (const Case& c : cases) {
        PointerTo<UINode> node;
        UIScrollView* view = HorizontalList(c.count, node);
        ASSERT_NE(view, nullptr);
        Offer(Touch(0, 0, true, false, false));
        Offer(Move(0.2f * (c.drag > 0 ? 1.0f : -1.0f), 0, 0.2f * (c.drag > 0 ? 1.0f : -1.0f), 0));
        Offer(Move(c.drag, 0, c.drag, 0));
        Offer(Release(c.drag, 0));
        for (int i = 0; i < 300; ++i) {
            m_screen->Update(1.0 / 30, 0);
        }
        EXPECT_NEAR(view->GetScrollOffsetX(), c.rest, 1e-3) << c.count << " " << c.drag;
    }
}

TEST_F(UIScrollViewTest, PressesOutsideNeverReachTheItems) {
    PointerTo<UINode> node;
    UIScrollView* view = HorizontalList(10, node, "ui/button_cell.vyu");
    ASSERT_NE(view, nullptr);
    // Item 7 lies at 4.5 .. 5.5, outside the view (which ends at 2.5).
    const UIScrollView::ItemList& items = view->GetItems();
    int index = items.head;
    for (int i = 0; i < 7; ++i) {
        index = items.Next(index);
    }
    PointerTo<UINode> outside = items.Item(index);
    auto* button = ViewOf<Game::UIButton>(outside);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(Offer(Touch(5.0f, 0, true, false, false)));
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(view->IsTouching());
    // Moves and releases do reach the items.
    EXPECT_TRUE(node->GetView()->IsMouseInputInside(Move(5.0f, 0, 0, 0)));
    EXPECT_TRUE(node->GetView()->IsMouseInputInside(Release(5.0f, 0)));
}

TEST_F(UIScrollViewTest, AButtonAmongTheItemsClicksOnATapAndLetsGoWhenDragged) {
    PointerTo<UINode> node;
    UIScrollView* view = HorizontalList(10, node, "ui/button_cell.vyu");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetItems().count, 0u);
    PointerTo<UINode> first = view->GetItems().Item(view->GetItems().head);
    auto* button = ViewOf<Game::UIButton>(first);
    ASSERT_NE(button, nullptr);

    // A tap clicks.
    EXPECT_TRUE(Offer(Touch(-2.0f, 0, true, false, false)));
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(view->IsTouching());
    Offer(Release(-2.0f, 0));
    RunTasks();
    ASSERT_EQ(m_widgets->handled.size(), 1u);
    EXPECT_EQ(m_widgets->handled[0].action, "Pick.");
    for (int i = 0; i < 4; ++i) {
        m_screen->Update(1.0 / 30, 0); // the click lock runs out
    }

    // A drag moves the button away under the finger: it lets go, and the release does not click.
    Offer(Touch(-2.0f, 0, true, false, false));
    EXPECT_TRUE(button->IsPressed());
    Offer(Move(-2.2f, 0, -0.2f, 0));
    Offer(Move(-2.4f, 0, -0.2f, 0));
    EXPECT_TRUE(view->IsDragging());
    m_screen->Update(1.0 / 30, 0);
    EXPECT_FALSE(button->IsPressed());
    Offer(Release(-2.4f, 0));
    RunTasks();
    EXPECT_EQ(m_widgets->handled.size(), 1u);
}

TEST_F(UIScrollViewTest, AGameListWithoutItemsScrollsNothingAndClampsToZero) {
    PointerTo<UINode> node = MakeNode("list", UIRect(-2.5f, 0.5f, 5, 1));
    node->SetFlags(UINode::kFlagScrollX);
    PointerTo<GameListView> list;
    list.Create();
    node->AttachView(PointerTo<Game::UIView>(list), "Limitless ScrollView");
    node->SetFileReference(Include("ui/cell.vyu"));
    m_screen = MakeNode("screen", UIRect(-5, 3, 10, 6));
    m_screen->AddChild(node, true);
    m_screen->UpdateViewContents();
    EXPECT_EQ(list->GetItems().count, 0u);
    EXPECT_EQ(node->GetChildren().count, 0u);
    EXPECT_TRUE(list->GetItemTemplate());
    EXPECT_EQ(list->ClampScrollX(), 0);
    Offer(Touch(0, 0, true, false, false));
    Offer(Move(-0.4f, 0, -0.4f, 0));
    EXPECT_NEAR(list->GetScrollOffsetX(), -0.6f, 1e-6);
    // The list fills itself from the template later.
    PointerTo<UINode> item = list->AddItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetName(), "cell");
    list->ClearItems();
    EXPECT_EQ(list->GetItems().count, 0u);
    EXPECT_EQ(node->GetChildren().count, 0u);
}

TEST_F(UIScrollViewTest, TemplateChildrenBecomeTheItemsAndTheViewIsTheirExtent) {
    PointerTo<UINode> node = MakeNode("list", UIRect(-2.5f, 0.5f, 5, 1));
    node->SetFlags(UINode::kFlagScrollX);
    PointerTo<GameListView> list;
    list.Create()->UseTemplateChildren();
    node->AttachView(PointerTo<Game::UIView>(list), "Limitless ScrollView");
    node->SetFileReference(Include("ui/row.vyu"));
    m_screen = MakeNode("screen", UIRect(-5, 3, 10, 6));
    m_screen->AddChild(node, true);
    m_screen->UpdateViewContents();
    ASSERT_EQ(list->GetItems().count, 3u);
    EXPECT_EQ(node->GetChildren().count, 3u);
    const UIScrollView::ItemList& items = list->GetItems();
    EXPECT_EQ(items.Item(items.head)->GetName(), "part0");
    EXPECT_EQ(items.Item(items.tail)->GetName(), "part2");
    EXPECT_TRUE(items.Item(items.head)->GetParent() == node);
    EXPECT_EQ(ItemLefts(*list), (std::vector<float>{-2.5f, -1.5f, -0.5f}));
    // The view's own width is taken as the content's: always held at the left end.
    list->SetScrollOffset(true, false, -5.0f, 0);
    EXPECT_NEAR(list->ClampScrollX(), 3.0f, 1e-5);

    // Without a template the load takes the missing-object path, gives up and makes no items.
    PointerTo<UINode> bare = MakeNode("bare", UIRect(-2.5f, 0.5f, 5, 1));
    PointerTo<GameListView> empty;
    empty.Create()->UseTemplateChildren();
    bare->AttachView(PointerTo<Game::UIView>(empty), "Limitless ScrollView");
    TestSupport::NullPointerAllowance noTemplate;
    bare->UpdateViewContents();
    EXPECT_EQ(noTemplate.Count(), 1u);
    EXPECT_EQ(empty->GetItems().count, 0u);
    EXPECT_FALSE(empty->AddItem());
}

TEST_F(UIScrollViewTest, TheLoadTheTouchAndTheFrameGoThroughTheReplacedSlots) {
    PointerTo<UINode> node = MakeNode("list", UIRect(-2.5f, 0.5f, 5, 1));
    node->SetFlags(UINode::kFlagScrollX | UINode::kFlagScrollY);
    PointerTo<SlotList> list;
    list.Create()->UseTemplateChildren();
    node->AttachView(PointerTo<Game::UIView>(list), "Limitless ScrollView");
    node->SetFileReference(Include("ui/row.vyu"));
    m_screen = MakeNode("screen", UIRect(-5, 3, 10, 6));
    m_screen->AddChild(node, true);
    m_screen->UpdateViewContents();
    // Load: offset 0, then each axis aligned by its clamp.
    EXPECT_EQ(list->offsets, 3);
    EXPECT_FLOAT_EQ(list->GetScrollOffsetX(), 0.5f);
    EXPECT_FLOAT_EQ(list->GetScrollOffsetY(), -0.25f);

    Offer(Touch(0, 0, true, false, false));
    Offer(Move(0.4f, 0, 0.4f, 0));
    EXPECT_EQ(list->offsets, 4);
    Offer(Release(0.4f, 0));

    // The spring uses the replaced clamps: 0.5 x 10 x 0.1 and -0.25 x 10 x 0.1.
    const float x = list->GetScrollOffsetX();
    const float y = list->GetScrollOffsetY();
    m_screen->Update(0.1, 0);
    EXPECT_EQ(list->offsets, 6);
    EXPECT_NEAR(list->GetScrollOffsetX(), x + 0.5f, 1e-5);
    EXPECT_NEAR(list->GetScrollOffsetY(), y - 0.25f, 1e-5);
}

} // namespace
