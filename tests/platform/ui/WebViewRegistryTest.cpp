#include "platform/ui/IdleTimer.h"
#include "platform/ui/WebViewRegistry.h"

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
        float expected[4];
    };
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
        EXPECT_FLOAT_EQ(view->x, c.expected[0]) << c.scale;
        EXPECT_FLOAT_EQ(view->y, c.expected[1]) << c.scale;
        EXPECT_FLOAT_EQ(view->width, c.expected[2]) << c.scale;
        EXPECT_FLOAT_EQ(view->height, c.expected[3]) << c.scale;
        EXPECT_EQ(view->url, "https://example.invalid/a");
        EXPECT_TRUE(view->loading);
        EXPECT_TRUE(registry.Close("notice"));
    }
}

TEST_F(WebViewRegistryTest, ASecondOpenOfOneNameClosesTheEarlierView) {
    int presented = 0;
    std::vector<std::weak_ptr<void>> pages;
    registry.SetPresenter([&](const Platform::WebView&) {
        auto page = std::make_shared<int>(++presented);
        pages.push_back(page);
        return std::shared_ptr<void>(page);
    });
    registry.Open("page", 0, 0, 10, 10, "first");
    registry.Open("page", 5, 5, 20, 20, "second");
    registry.Open("other", 0, 0, 1, 1, "third");
    EXPECT_EQ(registry.GetNamedCount(), 2u);
    EXPECT_EQ(registry.GetOnScreenCount(), 2u) << "no view is left on screen without a name to close it";
    ASSERT_NE(registry.Find("page"), nullptr);
    EXPECT_EQ(registry.Find("page")->url, "second");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0].expired());
    EXPECT_FALSE(pages[1].expired());

    EXPECT_TRUE(registry.Close("page"));
    EXPECT_EQ(registry.Find("page"), nullptr);
    EXPECT_TRUE(pages[1].expired());
    EXPECT_FALSE(registry.Close("page"));
    EXPECT_EQ(registry.GetOnScreenCount(), 1u);
    EXPECT_EQ(registry.GetNamedCount(), 1u);
    registry.Clear();
    EXPECT_TRUE(pages[2].expired());
}

TEST_F(WebViewRegistryTest, AMovedViewTakesItsNewFrameAndItsPageFollows) {
    registry.SetScreenScale(2.0f);
    registry.SetPresenter([](const Platform::WebView&) { return std::make_shared<int>(0); });
    std::vector<std::vector<float>> placed;
    registry.SetPlacer([&](const Platform::WebView& view) {
        EXPECT_NE(view.native, nullptr);
        placed.push_back({view.x, view.y, view.width, view.height});
    });
    registry.Open("page", 10, 20, 100, 50, "https://example.invalid/a");
    registry.Open("notice", 0, 0, 8, 8, "https://example.invalid/b");
    EXPECT_EQ(registry.GetNames(), (std::vector<std::string>{"notice", "page"}));
    EXPECT_TRUE(placed.empty()) << "opening places through the presenter";

    EXPECT_TRUE(registry.Move("page", 30, 40, 300, 150));
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], (std::vector<float>{15, 20, 150, 75}));
    EXPECT_EQ(registry.Find("page")->width, 150);
    EXPECT_EQ(registry.Find("page")->url, "https://example.invalid/a");
    EXPECT_FALSE(registry.Move("gone", 0, 0, 1, 1));
    EXPECT_EQ(placed.size(), 1u);
    // The placer stays over a clear, as the presenter does.
    registry.Clear();
    EXPECT_TRUE(registry.GetNames().empty());
    registry.Open("page", 0, 0, 2, 2, "");
    EXPECT_TRUE(registry.Move("page", 4, 4, 2, 2));
    EXPECT_EQ(placed.size(), 2u);
}

TEST_F(WebViewRegistryTest, ClosingANameNeverOpenedChangesNothing) {
    registry.Open("page", 0, 0, 10, 10, "first");
    EXPECT_FALSE(registry.Close("nothing"));
    EXPECT_FALSE(registry.Close(""));
    EXPECT_EQ(registry.GetNamedCount(), 1u);
    EXPECT_EQ(registry.GetOnScreenCount(), 1u);
}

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
