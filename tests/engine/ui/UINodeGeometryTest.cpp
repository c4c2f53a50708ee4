/*
 * Checks how a UINode turns its own rectangle into UI space: through its ancestors' centres and
 * scales, through the image of its view, and through anchoring and fitting to a screen. Rectangles
 * are given as left, top, width and height with y pointing up, so a centre is (x + width / 2, y -
 * height / 2), and a child's rectangle is measured from its parent's centre. The tests build small
 * trees by hand. Where caching matters, a ProbeView with a fixed content rectangle counts how
 * often it is measured.
 */
#include "engine/ui/UINode.h"

#include "tests/engine/ui/ProbeView.h"
#include "tests/engine/ui/UIFixture.h"

#include <string>

namespace {

using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;
using TestSupport::AttachProbe;
using TestSupport::ProbeView;

class UINodeGeometryTest : public TestSupport::UIFixture {
protected:
    // Compares with a tolerance, because rectangles that went through scales and halved sizes
    // carry float rounding.
    static void ExpectRect(const UIRect& actual, const UIRect& expected, const std::string& what = "") {
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
        EXPECT_NEAR(actual.width, expected.width, 1e-4) << what;
        EXPECT_NEAR(actual.height, expected.height, 1e-4) << what;
    }

    // A node with a probe view whose content rectangle is fixed.
    static PointerTo<UINode> MakeContentNode(const std::string& name, const UIRect& rect,
                                             const UIRect& content, ProbeView** probe = nullptr) {
        PointerTo<UINode> node = MakeNode(name, rect);
        // The raw pointer passed out through probe does not keep the view alive, so the caller has
        // to hold on to the returned node while reading it.
        ProbeView* view = AttachProbe(*node, nullptr);
        view->fixedContent = true;
        view->content = content;
        if (probe != nullptr) {
            *probe = view;
        }
        return node;
    }
};

TEST_F(UINodeGeometryTest, RectanglesAreCarriedThroughScalesAndAncestors) {
    PointerTo<UINode> root = MakeNode("root", UIRect(-4, 3, 8, 6));    // centre (0, 0)
    PointerTo<UINode> parent = MakeNode("parent", UIRect(0, 2, 2, 2)); // centre (1, 1) in root
    PointerTo<UINode> child = MakeNode("child", UIRect(1, 0, 2, 1));   // centre (2, -0.5) in parent
    parent->AddChild(child, true);
    root->AddChild(parent, true);
    parent->SetLocalScale(2, 3);

    // Child space -> parent space (x2, x3), then + parent centre, then root.
    ExpectRect(child->MapToScreen(UIRect(-1, 0.5f, 2, 1)), UIRect((1 * 2) + 1, (0 * 3) + 1, 4, 3));
    float x = 0;
    float y = 0;
    // GetWorldCenter only adds up the centres and ignores the local scale: 2 + 1 = 3 and -0.5 + 1
    // = 0.5. With the parent's scale applied it would be (5, -0.5).
    child->GetWorldCenter(x, y);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_FLOAT_EQ(y, 0.5f);
    child->GetAccumulatedScale(x, y);
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 3);

    // The node scale is handed down to the descendants and multiplies the finished position as
    // well as the size: (3, 1, 4, 3) becomes (1.5, 0.5, 2, 1.5). The effective scale is the
    // product of both kinds, 2 * 0.5 = 1 and 3 * 0.5 = 1.5.
    root->SetScale(0.5f);
    EXPECT_FLOAT_EQ(child->GetScale(), 0.5f);
    ExpectRect(child->MapToScreen(UIRect(-1, 0.5f, 2, 1)), UIRect(1.5f, 0.5f, 2, 1.5f));
    child->GetEffectiveScale(x, y);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 1.5f);
    ExpectRect(child->GetScreenRectUnscaled(), UIRect(3, 1, 4, 3));

    // Screen-fixed: no node scale, and the conversion against the UI camera (11.111112 x 6.25).
    child->SetScreenFixed(true);
    ExpectRect(child->MapToScreen(UIRect(-1, 0.5f, 2, 1)), UIRect(3, 1, 4, 3));
    ExpectRect(UINode::ToScreenFixedRect(UIRect(1, 1, 2, 2)), UIRect(1, 1, 2, 2));
    UINode::GetScreenFixedScale(x, y);
    EXPECT_FLOAT_EQ(x, 1);
}

TEST_F(UINodeGeometryTest, BoundingRectanglesOfNodesWithoutViews) {
    struct Case {
        const char* what;
        UIRect rect;
        UIRect expected;
        bool empty;
    };
    // A side of zero is replaced by 0.5, centred on the same point: x 0 becomes -0.25, and y 2
    // becomes 2.25. The node is reported as empty only when both sides are zero.
    const Case cases[] = {
        {"plain", UIRect(1, 2, 4, 2), UIRect(1, 2, 4, 2), false},
        {"no width", UIRect(0, 10, 0, 10), UIRect(-0.25f, 10, 0.5f, 10), false},
        {"no height", UIRect(1, 2, 4, 0), UIRect(1, 2.25f, 4, 0.5f), false},
        {"no size", UIRect(1, 2, 0, 0), UIRect(0.75f, 2.25f, 0.5f, 0.5f), true},
    };
    for (const Case& c : cases) {
        PointerTo<UINode> node = MakeNode("n", c.rect);
        // Starts as the opposite of the expected answer, so the check fails if the call leaves the
        // flag unwritten.
        bool empty = !c.empty;
        ExpectRect(node->GetScreenRect(&empty, true), c.expected, c.what);
        EXPECT_EQ(empty, c.empty) << c.what;
    }

    // Children widen the rectangle unless hidden, left out or empty.
    PointerTo<UINode> parent = MakeNode("parent", UIRect(0, 0, 2, 2));
    // Each of the four children lies towards a different side, so a wrong union shows by its edge
    // which child was counted: right for "far", left for "hidden", above for "outside" and below
    // for "empty".
    PointerTo<UINode> far = MakeNode("far", UIRect(10, 0, 2, 2));
    PointerTo<UINode> hidden = MakeNode("hidden", UIRect(-20, 0, 2, 2));
    hidden->SetFlag(UINode::kFlagHidden, true);
    PointerTo<UINode> outside = MakeNode("outside", UIRect(0, 20, 2, 2));
    outside->SetFlag(UINode::kFlagOutOfBounds, true);
    PointerTo<UINode> empty = MakeNode("empty", UIRect(0, -30, 0, 0));
    parent->AddChild(far, true);
    parent->AddChild(hidden, true);
    parent->AddChild(outside, true);
    parent->AddChild(empty, true);
    // "far" sits at x 11..13, y -1..-3 in UI space (the parent's centre is (1, -1)).
    ExpectRect(parent->GetScreenRect(nullptr, true), UIRect(0, 0, 13, 3));
    bool none = false;
    // Without children the result is a 0.5 square at the node's own top-left corner, not around
    // its centre, and the flag reports that nothing was found.
    ExpectRect(MakeNode("lone", UIRect(3, 4, 1, 1))->GetChildrenScreenRect(&none), UIRect(3, 4, 0.5f, 0.5f));
    EXPECT_TRUE(none);
}

TEST_F(UINodeGeometryTest, ContentRectanglesMirrorAndStretch) {
    // The view's image: 2 x 1, its centre 1 right of the node's centre.
    const UIRect content(0, 0.5f, 2, 1);
    struct Case {
        uint32_t flags;
        UIRect expected; // node rectangle (0, 0, 4, 4): centre (2, -2)
    };
    // Bit 0x1 keeps the image's width and bit 0x2 its height; a cleared bit stretches that side to
    // the node's. Stretching scales the offset from the node's centre too: with 0x1 the top edge
    // 0.5 becomes 0.5 * 4 = 2, which lands on -2 + 2 = 0. Mirroring negates the centre after that,
    // so 0x4 alone turns centre x 2 into -2 and the left edge into 2 - 2 - 2 = -2.
    const Case cases[] = {
        {0x3, UIRect(2, -1.5f, 2, 1)},
        {0x3 | 0x4, UIRect(0, -1.5f, 2, 1)},      // centre x mirrored
        {0x3 | 0x800000, UIRect(2, -1.5f, 2, 1)}, // centre y 0 stays
        {0x2, UIRect(2, -1.5f, 4, 1)},            // width stretched x2 (4 / 2)
        {0x1, UIRect(2, 0, 2, 4)},                // height stretched x4
        {0x0, UIRect(2, 0, 4, 4)},
        {0x0 | 0x4, UIRect(-2, 0, 4, 4)},
    };
    for (const Case& c : cases) {
        PointerTo<UINode> node = MakeContentNode("n", UIRect(0, 0, 4, 4), content);
        node->SetFlags(c.flags);
        bool empty = true;
        ExpectRect(node->GetContentRect(&empty), c.expected, std::to_string(c.flags));
        EXPECT_FALSE(empty);
    }
}

TEST_F(UINodeGeometryTest, TheScreenRectangleIsComputedOnceBetweenInvalidations) {
    ProbeView* probe = nullptr;
    PointerTo<UINode> parent = MakeNode("parent", UIRect(0, 0, 10, 10));
    PointerTo<UINode> node = MakeContentNode("n", UIRect(0, 0, 2, 2), UIRect(-1, 1, 2, 2), &probe);
    parent->AddChild(node, true);
    node->GetScreenRect(nullptr, true);
    node->GetScreenRect(nullptr, false);
    // The parent's rectangle includes the child's, and it too has to come from the child's cache,
    // so all three calls cost a single measurement.
    parent->GetScreenRect(nullptr, true);
    EXPECT_EQ(probe->contentRects, 1);

    // The parent moves: the child's cache is dropped and computed once again.
    parent->SetRect(UIRect(1, 0, 10, 10));
    // The parent's centre is now (6, -5) and the node's centre in it (1, -1), so the image is
    // centred on (7, -6) and its top-left corner is (6, -5).
    ExpectRect(node->GetScreenRect(nullptr, true), UIRect(6, -5, 2, 2));
    node->GetScreenRect(nullptr, true);
    EXPECT_EQ(probe->contentRects, 2);

    // A new cut changes the image: the owner measures again.
    node->GetView()->SetCutName("other");
    node->GetScreenRect(nullptr, true);
    EXPECT_EQ(probe->contentRects, 3);

    // MoveRect shifts the caches instead of computing them.
    const UIRect cell = node->GetCellScreenRect(nullptr, 1, 1, true);
    // Read after the cell rectangle has been computed, so that a measurement made for it is not
    // blamed on the move.
    const int beforeMove = probe->contentRects;
    // The size stays 2 x 2, so only the difference between the old and new corner, (2, 1), is
    // added to the cached rectangles: (6, -5) becomes (8, -4).
    node->MoveRect(UIRect(2, 1, 2, 2));
    ExpectRect(node->GetScreenRect(nullptr, true), UIRect(8, -4, 2, 2));
    ExpectRect(node->GetCellScreenRect(nullptr, 1, 1, true),
               UIRect(cell.x + 2, cell.y + 1, cell.width, cell.height));
    const int afterMove = probe->contentRects;
    EXPECT_EQ(afterMove, beforeMove);
    node->GetScreenRect(nullptr, true);
    EXPECT_EQ(probe->contentRects, afterMove);
    // A different size is a SetRect.
    node->MoveRect(UIRect(2, 1, 4, 2));
    EXPECT_EQ(node->GetRect(), UIRect(2, 1, 4, 2));
}

TEST_F(UINodeGeometryTest, SetPositionLeavesZeroComponentsAlone) {
    PointerTo<UINode> node = MakeNode("n", UIRect(1, 2, 3, 4));
    // With true the values replace the position, and with false they are added to it: 7 + 1 = 8
    // and 5 - 1 = 4. Since zero means "leave this one", the absolute form cannot move a node to
    // coordinate 0.
    node->SetPosition(true, 0, 5);
    EXPECT_EQ(node->GetRect(), UIRect(1, 5, 3, 4));
    node->SetPosition(true, 7, 0);
    EXPECT_EQ(node->GetRect(), UIRect(7, 5, 3, 4));
    node->SetPosition(false, 1, -1);
    EXPECT_EQ(node->GetRect(), UIRect(8, 4, 3, 4));
}

TEST_F(UINodeGeometryTest, AnchorModesPlaceTheCentreAgainstTheArea) {
    const UIRect area(-5, 3, 10, 6); // edges: left -5, right 5, top 3, bottom -3
    // Modes 1 to 3 leave y alone, 4 to 6 hang from the top and 7 to 9 stand on the bottom; within
    // each group x follows the left edge, the right edge or nothing. Offsets point inwards, so
    // mode 5 gives 5 - 1 = 4 and 3 - 0.5 = 2.5. Modes outside 1 to 9 move nothing.
    struct Case {
        int mode;
        float cx;
        float cy;
    };
    // Offsets 1 and 0.5; the node starts centred at (2, 1).
    const Case cases[] = {
        {1, -4, 1},     {2, 4, 1},     {3, 2, 1},     {4, -4, 2.5f}, {5, 4, 2.5f}, {6, 2, 2.5f},
        {7, -4, -2.5f}, {8, 4, -2.5f}, {9, 2, -2.5f}, {-1, 2, 1},    {0, 2, 1},    {10, 2, 1},
    };
    for (const Case& c : cases) {
        PointerTo<UINode> parent = MakeNode("p", UIRect(1, 2, 2, 2));
        PointerTo<UINode> child = MakeNode("c", UIRect(1, 2, 2, 2));
        child->SetAnchor(UIRect(0, 0, 0, 0), 7);
        child->SetAnchorOffsets(1, 0.5f);
        parent->AddChild(child, true);
        for (UINode* node : {parent.Get(), child.Get()}) {
            node->SetAnchorOffsets(1, 0.5f);
        }
        parent->SetAnchor(area, c.mode);
        // Has to follow SetAnchor, which recomputes the offsets from the current centre and would
        // overwrite values set earlier.
        parent->SetAnchorOffsets(1, 0.5f);
        parent->ApplyAnchor(area);
        const UIRect r = parent->GetRect();
        EXPECT_FLOAT_EQ(r.x + r.width / 2, c.cx) << c.mode;
        EXPECT_FLOAT_EQ(r.y - r.height / 2, c.cy) << c.mode;
        // The children are placed against the same area.
        const UIRect cr = child->GetRect();
        EXPECT_FLOAT_EQ(cr.x + cr.width / 2, -4) << c.mode;
        EXPECT_FLOAT_EQ(cr.y - cr.height / 2, -2.5f) << c.mode;
    }

    // SetAnchor keeps the node where it is: the offsets follow from the current centre.
    PointerTo<UINode> node = MakeNode("n", UIRect(1, 2, 2, 2));
    // Mode 5 measures from the right and top edges: 5 - 2 = 3 and 3 - 1 = 2. Applying the same
    // area again therefore gives back the same rectangle.
    node->SetAnchor(area, 5);
    EXPECT_FLOAT_EQ(node->GetAnchorOffsetX(), 3);
    EXPECT_FLOAT_EQ(node->GetAnchorOffsetY(), 2);
    node->ApplyAnchor(area);
    EXPECT_EQ(node->GetRect(), UIRect(1, 2, 2, 2));
    // Mode 6 keeps x whatever the width of the area.
    node->SetAnchor(area, 6);
    node->ApplyAnchor(UIRect(-50, 3, 100, 6));
    EXPECT_FLOAT_EQ(node->GetRect().x, 1);
}

TEST_F(UINodeGeometryTest, FitToScreenScalesScreensNarrowerThanFiveToThree) {
    struct Case {
        const char* what;
        float aspect;
        float scale;
    };
    const Case cases[] = {{"4:3", 4.0f / 3.0f, 0.8f},
                          {"3:2", 1.5f, 0.9f},
                          {"5:3", 5.0f / 3.0f, 1.0f},
                          {"16:9", 16.0f / 9.0f, 1.0f}};
    for (const Case& c : cases) {
        // The height stays 6.25 and only the width varies. The expected scale is the aspect
        // divided by 5/3 and capped at 1: 4:3 gives 0.8, and 16:9 stays at 1.
        const float w = c.aspect * 6.25f;
        const UIRect screen(-w / 2, 3.125f, w, 6.25f);
        PointerTo<UINode> root = MakeNode("root", UIRect(-1, 1, 2, 2));
        PointerTo<UINode> corner = MakeNode("corner", UIRect(0, 0, 1, 1));
        corner->SetAnchor(UIRect(0, 0, 0, 0), 4);
        // Half of the node's 1 x 1 size, so its top-left corner falls exactly on the corner of the
        // layout area.
        corner->SetAnchorOffsets(0.5f, 0.5f);
        root->AddChild(corner, true);
        // For 4:3 the 8.3333 x 6.25 screen is laid out as 10.4167 x 7.8125. Its left edge -5.2083
        // times 0.8 is -4.1667, the real screen's left edge. The root is centred on (0, 0), so it
        // adds no shift of its own.
        root->FitToScreen(screen);
        EXPECT_NEAR(root->GetScale(), c.scale, 1e-6) << c.what;
        EXPECT_NEAR(corner->GetScale(), c.scale, 1e-6) << c.what;
        // Laid out on the screen widened by 1 / scale, then drawn at the scale: the corner node's top-left
        // corner lands on the screen's.
        const UIRect placed = corner->GetScreenRect(nullptr, true);
        EXPECT_NEAR(placed.x, screen.x, 1e-4) << c.what;
        EXPECT_NEAR(placed.y, screen.y, 1e-4) << c.what;
    }
}

} // namespace
