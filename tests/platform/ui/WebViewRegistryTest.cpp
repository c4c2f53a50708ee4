/*
 * Opens, moves and closes named web pages through the one WebViewRegistry and checks where they
 * land on screen, then checks the idle timer's switch. A page is opened with a frame in pixels,
 * which the registry divides by the screen scale to get points. The presenter then returns an
 * object that the registry holds for as long as the page is open. Opening does not place a page:
 * its holder view hears of its frame, visibility and uncovered parts when
 * UIScreenWindow::SyncShown runs. So a test that looks at placements sets the presenter before
 * Open and calls SyncShown after each change.
 */
#include "platform/ui/IdleTimer.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/WebViewRegistry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Platform::WebViewRegistry;

class WebViewRegistryTest : public testing::Test {
protected:
    WebViewRegistry& registry = WebViewRegistry::GetInstance();
};

TEST_F(WebViewRegistryTest, FramesArePixelsOverTheScreenScale) {
    struct Case {
        float scale;
        // In the order x, y, width, height, in points.
        float expected[4];
    };
    // At scale 3 the pixel frame 300, 600, 900, 450 becomes 100, 200, 300, 150. Zero and negative
    // scales count as 1 and leave the numbers as they are, so no frame is divided by zero or
    // mirrored.
    const Case cases[] = {
        {3.0f, {100, 200, 300, 150}},
        {1.0f, {300, 600, 900, 450}},
        {0.0f, {300, 600, 900, 450}},  // no scale given: 1
        {-2.0f, {300, 600, 900, 450}}, // nonsense: 1
    };
    for (const Case& c : cases) {
        registry.SetScreenScale(c.scale);
        registry.Open("notice", 300, 600, 900, 450, "https://example.invalid/a");
        const Platform::WebView* view = registry.Find("notice");
        ASSERT_NE(view, nullptr);
        const Platform::CGRect frame = view->GetFrame();
        EXPECT_FLOAT_EQ(frame.origin.x, c.expected[0]) << c.scale;
        EXPECT_FLOAT_EQ(frame.origin.y, c.expected[1]) << c.scale;
        EXPECT_FLOAT_EQ(frame.size.width, c.expected[2]) << c.scale;
        EXPECT_FLOAT_EQ(frame.size.height, c.expected[3]) << c.scale;
        EXPECT_EQ(view->url, "https://example.invalid/a");
        EXPECT_TRUE(view->loading);
        // Closing at the end of each round lets the next one open the same name afresh under its
        // own scale. The view pointer from Find is not used after this.
        EXPECT_TRUE(registry.Close("notice"));
    }
}

TEST_F(WebViewRegistryTest, ASecondOpenOfOneNameClosesTheEarlierView) {
    int presented = 0;
    // Weak pointers watch the pages without keeping them alive, so an expired one proves that the
    // registry has let its page go.
    std::vector<std::weak_ptr<void>> pages;
    registry.SetPresenter([&](const Platform::WebView&) {
        // The local pointer ends with the call, which leaves the returned one as the only owner.
        auto page = std::make_shared<int>(++presented);
        pages.push_back(page);
        return std::shared_ptr<void>(page);
    });
    registry.Open("page", 0, 0, 10, 10, "first");
    registry.Open("page", 5, 5, 20, 20, "second");
    registry.Open("other", 0, 0, 1, 1, "third");
    // Three opens but two names: the second "page" took the place of the first, so the first page
    // is gone while the second lives on.
    EXPECT_EQ(registry.GetNamedCount(), 2u);
    EXPECT_EQ(registry.GetOnScreenCount(), 2u) << "no view is left on screen without a name to close it";
    ASSERT_NE(registry.Find("page"), nullptr);
    EXPECT_EQ(registry.Find("page")->url, "second");
    // The presenter ran once for each open, including the one that replaced an earlier view.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0].expired());
    EXPECT_FALSE(pages[1].expired());

    EXPECT_TRUE(registry.Close("page"));
    EXPECT_EQ(registry.Find("page"), nullptr);
    EXPECT_TRUE(pages[1].expired());
    // The name went with the first close, so closing it again reports false and leaves "other"
    // alone.
    EXPECT_FALSE(registry.Close("page"));
    EXPECT_EQ(registry.GetOnScreenCount(), 1u);
    EXPECT_EQ(registry.GetNamedCount(), 1u);
    registry.Clear();
    EXPECT_TRUE(pages[2].expired());
}

// The places the screen gives the pages, by page.
struct Placements {
    std::map<std::string, std::vector<Platform::UIOverlayPlacement>> placed;

    // The returned function and the placement callbacks it installs keep a pointer to this object,
    // so it must outlive their use. The address is copied into the callback, which runs later than
    // the presenter and so cannot lean on the view passed in here.
    WebViewRegistry::Presenter Presenter() {
        return [this](const Platform::WebView& view) {
            view.holder->setPlacement([this, url = view.url](const Platform::UIOverlayPlacement& placement) {
                placed[url].push_back(placement);
            });
            return std::make_shared<int>(0);
        };
    }
    // Null means that the page has not been placed yet. The pointer leads into a growing vector,
    // so a later placement of the same page can invalidate it: ask again after each SyncShown.
    const Platform::UIOverlayPlacement* Last(const std::string& url) const {
        auto found = placed.find(url);
        return found != placed.end() && !found->second.empty() ? &found->second.back() : nullptr;
    }
};

TEST_F(WebViewRegistryTest, AMovedViewTakesItsNewFrameAndItsPageFollowsAtTheNextPlacing) {
    Platform::ScreenFacts::GetInstance().SetBounds(480, 320);
    Placements pages;
    registry.SetScreenScale(2.0f);
    registry.SetPresenter(pages.Presenter());
    registry.Open("page", 10, 20, 100, 50, "https://example.invalid/a");
    registry.Open("notice", 0, 0, 8, 8, "https://example.invalid/b");
    EXPECT_EQ(registry.GetNames(), (std::vector<std::string>{"notice", "page"}));
    EXPECT_TRUE(pages.placed.empty()) << "the screen places the pages, not the opening";

    // At scale 2 the pixels 30, 40, 300, 150 become the points 15, 20, 150, 75. A move changes the
    // frame and keeps the page's address; for an unknown name it returns false.
    EXPECT_TRUE(registry.Move("page", 30, 40, 300, 150));
    EXPECT_EQ(registry.Find("page")->GetFrame(), Platform::CGRect(15, 20, 150, 75));
    EXPECT_EQ(registry.Find("page")->url, "https://example.invalid/a");
    EXPECT_FALSE(registry.Move("gone", 0, 0, 1, 1));
    Platform::UIScreenWindow::SyncShown();
    const Platform::UIOverlayPlacement* placed = pages.Last("https://example.invalid/a");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->frame, Platform::CGRect(15, 20, 150, 75));
    EXPECT_TRUE(placed->visible);
    EXPECT_TRUE(placed->IsWhole()) << "nothing lies over it";
    // A page off the screen shows nowhere.
    EXPECT_TRUE(registry.Move("notice", 2000, 0, 8, 8));
    Platform::UIScreenWindow::SyncShown();
    ASSERT_NE(pages.Last("https://example.invalid/b"), nullptr);
    // 2000 pixels at scale 2 is x 1000, to the right of the 480-point screen. The page is still
    // told of its place, with visible false, so it learns that it must not show.
    EXPECT_FALSE(pages.Last("https://example.invalid/b")->visible);
    // Closed, a page's place leaves the game's view; a clear takes every place.
    EXPECT_TRUE(registry.Close("notice"));
    EXPECT_EQ(registry.GetGameView().subviews().size(), 1u);
    registry.Clear();
    EXPECT_TRUE(registry.GetNames().empty());
    EXPECT_TRUE(registry.GetGameView().subviews().empty());
}

// The game's pages lie in the game's view: under every layer over the game, each page shown where no layer
// paints over it, the later page over the earlier.
TEST_F(WebViewRegistryTest, TheGamesPagesLieUnderEveryLayerAndShowWhereNoneCoversThem) {
    Platform::ScreenFacts::GetInstance().SetBounds(480, 320);
    Placements pages;
    registry.SetPresenter(pages.Presenter());
    registry.Open("policy", 0, 0, 200, 100, "policy");
    registry.Open("news", 300, 0, 100, 100, "news");
    // The panel spans x 150 to 250 and y 50 to 150. It overlaps the policy page only in x 150 to
    // 200, y 50 to 100, and ends 50 points short of the news page, which starts at x 300.
    auto panel = std::make_shared<Platform::UIView>(Platform::CGRect(150, 50, 100, 100));
    // The background gives the panel something to paint, and it is painted views that take area
    // from the pages below.
    panel->setBackgroundColor({1, 1, 1, 1});
    Platform::UIScreenWindow layer(panel);
    layer.Show();
    Platform::UIScreenWindow::SyncShown();
    const Platform::UIOverlayPlacement* policy = pages.Last("policy");
    ASSERT_NE(policy, nullptr);
    EXPECT_TRUE(policy->visible);
    // The page's frame less the panel's corner over it: above the panel's top, the whole width; beside it,
    // up to the panel's left edge.
    EXPECT_EQ(policy->parts, (std::vector<Platform::CGRect>{Platform::CGRect(0, 0, 200, 50),
                                                            Platform::CGRect(0, 50, 150, 50)}));
    EXPECT_TRUE(policy->restack) << "the first placing stacks the pages";
    ASSERT_NE(pages.Last("news"), nullptr);
    EXPECT_TRUE(pages.Last("news")->IsWhole());

    // The panel over the whole page: it shows nowhere; gone, the page shows whole again.
    panel->setFrame({0, 0, 480, 320});
    // Changing the panel's frame does not reach the pages by itself; the next sync works out their
    // uncovered parts again.
    Platform::UIScreenWindow::SyncShown();
    EXPECT_FALSE(pages.Last("policy")->visible);
    EXPECT_FALSE(pages.Last("news")->visible);
    layer.Hide();
    Platform::UIScreenWindow::SyncShown();
    EXPECT_TRUE(pages.Last("policy")->visible);
    EXPECT_TRUE(pages.Last("policy")->IsWhole());
    registry.Clear();
}

TEST_F(WebViewRegistryTest, ClosingANameNeverOpenedChangesNothing) {
    registry.Open("page", 0, 0, 10, 10, "first");
    // An unknown name and an empty one are both turned down with false, and the page that is open
    // keeps its name and its place on screen.
    EXPECT_FALSE(registry.Close("nothing"));
    EXPECT_FALSE(registry.Close(""));
    EXPECT_EQ(registry.GetNamedCount(), 1u);
    EXPECT_EQ(registry.GetOnScreenCount(), 1u);
}

// The setting is a plain switch, not a count: after two calls with true, a single false turns it
// off again. The last call also leaves it as the test found it.
TEST(IdleTimerTest, FollowsTheLastSetting) {
    EXPECT_FALSE(Platform::IdleTimer::IsDisabled());
    Platform::IdleTimer::SetDisabled(true);
    EXPECT_TRUE(Platform::IdleTimer::IsDisabled());
    Platform::IdleTimer::SetDisabled(true);
    EXPECT_TRUE(Platform::IdleTimer::IsDisabled());
    Platform::IdleTimer::SetDisabled(false);
    EXPECT_FALSE(Platform::IdleTimer::IsDisabled());
}

} // namespace
