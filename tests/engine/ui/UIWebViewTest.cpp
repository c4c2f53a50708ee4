/*
 * Drives a web view inside a small node tree and checks the open and close calls that reach the
 * recorded native bridge. SetUp builds a root with one web-view node, and the tests call the view
 * directly or go through the root for loading, refreshing and touch input. The bridge keeps its
 * calls in order, so a test reads them back by index as a history of opens and closes. Views close
 * what they opened when they are reset or destroyed, which makes the lifetime of the nodes part of
 * what is tested.
 */
#include "engine/ui/UIWebView.h"

#include "tests/engine/ui/UIFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;
using Game::UIWebView;
using Call = TestSupport::NativeBridgeRecorder::WebViewCall;

class UIWebViewTest : public TestSupport::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        TestSupport::ResetBridge();
        m_root = MakeNode("root", UIRect(-5, 3, 10, 6));
        m_node = MakeNode("event_page", UIRect(-2.5f, 1.25f, 5, 2.5f), "WebView");
        m_node->SetFlags(0);
        m_root->AddChild(m_node, true);
        m_root->SetRect(UIRect(-5, 3, 10, 6));
        m_view = static_cast<UIWebView*>(m_node->GetView().Get());
    }

    // A test may end with its web view open, and destroying the view then makes a close call. Both
    // references to the node, m_node and the root's child, therefore go while the base fixture is
    // still up. m_view does not own the view and is cleared first.
    void TearDown() override {
        m_view = nullptr;
        m_node.Release();
        m_root.Release();
        UIFixture::TearDown();
    }

    static std::vector<Call>& Calls() { return TestSupport::Bridge().webViews; }

    PointerTo<UINode> m_root;
    PointerTo<UINode> m_node;
    UIWebView* m_view = nullptr;
};

// The second open must close the first view before opening its own, so the calls run open, close,
// open.
TEST_F(UIWebViewTest, OpeningTwiceClosesTheFirstView) {
    m_view->OpenWebView("https://example.invalid/first?a=1&b=%20");
    m_view->OpenWebView("https://example.invalid/second");
    const Game::GameManager::PixelRect pixels = m_manager->GetScreenRectInPixels(m_node->GetScreenRect());
    // 160 x 90 surface: the node spans the middle 45% of the width and 40% of the height.
    EXPECT_NEAR(pixels.x, 44, 1);
    // At 14.4 pixels a unit the left edge is 80 - 2.5 x 14.4 = 44 and the top 45 - 1.25 x 14.4 =
    // 27; the tolerance of 1 allows for rounding to whole pixels.
    EXPECT_NEAR(pixels.y, 27, 1);
    EXPECT_NEAR(pixels.width, 72, 1);
    EXPECT_NEAR(pixels.height, 36, 1);
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_TRUE(Calls()[0].open);
    EXPECT_EQ(Calls()[0].name, "event_page");
    EXPECT_EQ(Calls()[0].url, "https://example.invalid/first?a=1&b=%20");
    EXPECT_EQ(Calls()[0].x, pixels.x);
    EXPECT_EQ(Calls()[0].y, pixels.y);
    EXPECT_EQ(Calls()[0].width, pixels.width);
    EXPECT_EQ(Calls()[0].height, pixels.height);
    EXPECT_FALSE(Calls()[1].open);
    EXPECT_EQ(Calls()[1].name, "event_page");
    EXPECT_TRUE(Calls()[2].open);
    EXPECT_EQ(Calls()[2].url, "https://example.invalid/second");
    EXPECT_TRUE(m_view->IsWebViewOpen());
}

TEST_F(UIWebViewTest, ResetAndDestructionCloseOnlyAnOpenView) {
    // Nothing has been opened yet, so this reset must not send a close call.
    m_view->Reset();
    EXPECT_TRUE(Calls().empty());

    PointerTo<UINode> other = MakeNode("notice", UIRect(-1, 1, 2, 2), "WebView");
    static_cast<UIWebView*>(other->GetView().Get())->OpenWebView("about:blank");
    other.Release(); // the node takes its view along
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_FALSE(Calls()[1].open);
    EXPECT_EQ(Calls()[1].name, "notice");

    Calls().clear();
    PointerTo<UINode> renamed = MakeNode("banner", UIRect(-1, 1, 2, 2), "WebView");
    auto* view = static_cast<UIWebView*>(renamed->GetView().Get());
    view->OpenWebView("about:blank");
    // Renamed after opening: the shell keeps the view under the name it was opened with.
    renamed->SetName("renamed");
    // Called through the base type, as code that knows only UIView would do; it must still reach
    // the closing of the web view.
    static_cast<Game::UIView*>(view)->Reset();
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_FALSE(Calls()[1].open);
    EXPECT_EQ(Calls()[1].name, "banner");
    EXPECT_FALSE(view->IsWebViewOpen());
}

// The calls go to the root and must reach the view of its child. Only the request made by
// UpdateViewContents is marked as following a load; the two refreshes are not.
TEST_F(UIWebViewTest, AsksForContentAtLoadAndAtEveryRefresh) {
    m_root->UpdateViewContents();
    m_root->RefreshContents();
    m_root->RefreshContents();
    ASSERT_EQ(m_manager->contentRequests.size(), 3u);
    EXPECT_EQ(m_manager->contentRequests[0].viewType, "UIWebView");
    EXPECT_EQ(m_manager->contentRequests[0].node, "event_page");
    EXPECT_TRUE(m_manager->contentRequests[0].afterLoad);
    EXPECT_FALSE(m_manager->contentRequests[1].afterLoad);
    EXPECT_FALSE(m_manager->contentRequests[2].afterLoad);
}

TEST_F(UIWebViewTest, TakesOnlyPressesInside) {
    struct Case {
        uint32_t flags;
        float x;
        bool began;
        bool ended;
        bool moved;
        bool taken;
    };
    const Case cases[] = {
        {0, 0, true, false, false, true},     {0, 2.5f, true, false, false, true}, // on the edge
        {0, 2.6f, true, false, false, false}, {0, 0, false, true, false, false},
        {0, 0, false, false, true, false},    {UINode::kFlagInputDisabled, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        m_node->SetFlags(c.flags);
        EXPECT_EQ(m_root->OnMouseInput(Touch(c.x, 0, c.began, c.ended, c.moved)), c.taken)
            << c.flags << " " << c.x;
    }
}

TEST_F(UIWebViewTest, CopyKeepsTheOpenState) {
    m_view->OpenWebView("about:blank");
    PointerTo<Game::UIView> copy = m_view->Copy();
    ASSERT_STREQ(copy->GetTypeName(), "UIWebView");
    // OpenWebView was never called on the copy, so its open state can only come from the original.
    EXPECT_TRUE(static_cast<UIWebView*>(copy.Get())->IsWebViewOpen());
}

} // namespace
