// The view tree of the SDK screens: tags, frames through centre, bounds and transform, block animations,
// animated scrolls, the window list and the system font's measure.
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Platform::CGRect;
using Platform::UIView;

// Each view gets the same small frame because the tag searches look only at tags and at the shape
// of the tree. Shared ownership lets a test keep its own hold on a view while it moves between
// superviews.
std::shared_ptr<UIView> TaggedView(int tag) {
    auto view = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    view->setTag(tag);
    return view;
}

TEST(ViewTree, ViewWithTagLooksAtTheReceiverFirstThenDepthFirst) {
    auto root = TaggedView(7);
    auto a = TaggedView(1);
    auto aChild = TaggedView(5);
    auto b = TaggedView(5);
    a->addSubview(aChild);
    root->addSubview(a);
    root->addSubview(b);
    EXPECT_EQ(root->viewWithTag(7), root.get());
    // Two views carry tag 5: aChild, two levels down, and b, directly under the root. Depth-first
    // order goes through a's branch before it reaches b, so aChild wins; a level-by-level search
    // would return b.
    EXPECT_EQ(root->viewWithTag(5), aChild.get());
    EXPECT_EQ(root->viewWithTag(9), nullptr);
    // Moving a view takes it out of its old superview.
    b->addSubview(aChild);
    EXPECT_TRUE(a->subviews().empty());
    EXPECT_EQ(aChild->superview(), b.get());
}

TEST(ViewTree, FramesFollowCentreBoundsAndTransform) {
    UIView view(CGRect(10, 20, 100, 50));
    // The centre is the origin plus half the size: 10 + 100 / 2 = 60.
    EXPECT_EQ(view.center().x, 60);
    // A quarter turn about the centre swaps the frame's sides, 100 by 50 becoming 50 by 100, while
    // the middle stays at x 60. The checks allow 1e-9 because the cosine of a rounded pi / 2 is
    // not exactly zero.
    view.setTransform(Platform::CGAffineTransform::Rotation(M_PI / 2));
    const CGRect turned = view.frame();
    EXPECT_NEAR(turned.size.width, 50, 1e-9);
    EXPECT_NEAR(turned.size.height, 100, 1e-9);
    EXPECT_NEAR(turned.GetMidX(), 60, 1e-9);
    // Setting a transform replaces the earlier one. The width is 100 * 2 = 200; had the rotation
    // stayed in force, it would be 50 * 2 = 100.
    view.setTransform(Platform::CGAffineTransform::Scaling(2, 2));
    EXPECT_NEAR(view.frame().size.width, 200, 1e-9);
}

// Drives block animations by a clock the test moves by hand, so no case waits in real time.
// Running animations and the queue are shared by the whole process, so both are reset after each
// case.
class ViewTreeAnimations : public ::testing::Test {
protected:
    void SetUp() override { Platform::MainQueue::GetInstance().UseTestClock(0); }
    void TearDown() override {
        UIView::ResetAnimations();
        Platform::MainQueue::ResetInstance();
    }
    // Moving the clock makes work due and draining runs it, so the two go in this order. After(0)
    // runs what is already due without letting time pass.
    static void After(double seconds) {
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        Platform::MainQueue::GetInstance().Drain();
    }
};

TEST_F(ViewTreeAnimations, CompletionRunsOnTheQueueClockOrWhenCutShort) {
    auto view = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    std::vector<bool> finished;
    UIView::Animate(
        0.5, 0.0, 0, [&] { view->setAlpha(0.0); }, [&](bool done) { finished.push_back(done); });
    // The block has already run when Animate returns: the view holds its final alpha at once, and
    // the animation keeps the value it started from, 1.0.
    EXPECT_EQ(view->alpha(), 0.0);
    ASSERT_EQ(view->animations().size(), 1u);
    EXPECT_EQ(view->animations()[0].fromAlpha, 1.0);
    After(0.4);
    EXPECT_TRUE(finished.empty());
    // 0.4 + 0.1 reaches the full half second, so the completion arrives with true and the finished
    // animation leaves the view.
    After(0.1);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_TRUE(view->animations().empty());

    UIView::Animate(
        1.0, 0.0, UIView::kAnimationRepeat,
        [&] {
            view->setFrame({5, 0, 10, 10});
        },
        [&](bool done) { finished.push_back(done); });
    After(100);
    EXPECT_EQ(finished.size(), 1u) << "a repeating animation runs until removed";
    // Removal ends the repeating animation early, so its completion gets false, and it needs no
    // further time on the clock.
    view->removeAllAnimations();
    After(0);
    EXPECT_EQ(finished, (std::vector<bool>{true, false}));
}

TEST_F(ViewTreeAnimations, AnimatedScrollsReportEachStep) {
    struct Counter : Platform::UIScrollViewDelegate {
        int scrolls = 0;
        void scrollViewDidScroll(Platform::UIScrollView&) override { ++scrolls; }
    } counter;
    auto scroll = std::make_shared<Platform::UIScrollView>(CGRect(0, 0, 100, 50));
    scroll->setContentSize({500, 50});
    scroll->setDelegate(&counter);
    // The rectangle spans x 300 to 400 and the view is 100 wide, so an offset of 300 brings it
    // just into sight.
    scroll->scrollRectToVisible({300, 0, 100, 50}, true);
    EXPECT_TRUE(scroll->IsScrollAnimating());
    After(Platform::UIScrollView::kScrollSeconds);
    EXPECT_EQ(scroll->contentOffset().x, 300);
    EXPECT_EQ(counter.scrolls, 2);
    // Without animation the offset changes at once, with no turn of the clock. The content is 500
    // wide and the view 100, so the offset stops at 500 - 100 = 400.
    scroll->scrollRectToVisible({900, 0, 100, 50}, false);
    EXPECT_EQ(scroll->contentOffset().x, 400) << "never past the content";
}

TEST(WindowList, LevelsKeyAndDelegateWindow) {
    auto& app = Platform::UIApplication::GetInstance();
    auto delegate = app.GetDelegateWindow();
    auto high = std::make_shared<Platform::UIWindow>(CGRect(0, 0, 10, 10));
    high->setWindowLevel(Platform::kUIWindowLevelStatusBar + 1);
    high->makeKeyAndVisible();
    EXPECT_TRUE(high->isKeyWindow());
    const auto windows = app.GetWindows();
    ASSERT_EQ(windows.size(), 2u);
    // The list runs from the back to the front: the window one level above the status bar comes
    // last.
    EXPECT_EQ(windows.front(), delegate);
    EXPECT_EQ(windows.back(), high);
    Platform::UIApplication::ResetInstance();
}

// One system version for the application and the screen: the desktop's own is a post-8.0 one, so landscape
// bounds follow the orientation; a version from the info file reaches both.
TEST(WindowList, TheApplicationReadsTheOneSystemVersion) {
    Platform::AppInfo::ResetInstance();
    auto& app = Platform::UIApplication::GetInstance();
    Platform::ScreenFacts::GetInstance().SetBounds(375, 667);
    // In this orientation the 375 by 667 screen is reported turned, so its width reads 667.
    app.SetStatusBarOrientation(3);
    EXPECT_EQ(app.GetSystemVersion(), 9.0);
    EXPECT_EQ(app.GetScreenBounds().size.width, 667);
    Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kSystemVersionKey, "7.1.2");
    // The application was fetched before the version was set, yet it reports the new one, so the
    // version is not fixed at creation. As a number it keeps the first two parts, 7.1, while the
    // screen facts keep the whole text. Under this version the bounds stay upright, 375 wide,
    // though the orientation is still 3.
    EXPECT_EQ(app.GetSystemVersion(), 7.1);
    EXPECT_EQ(Platform::ScreenFacts::GetInstance().GetSystemVersion(), "7.1.2");
    EXPECT_EQ(app.GetScreenBounds().size.width, 375);
    Platform::AppInfo::ResetInstance();
    Platform::ScreenFacts::ResetInstance();
    Platform::UIApplication::ResetInstance();
}

TEST(SystemFont, MeasuresAndWrapsDejaVuSans) {
    const Platform::UIFont font = Platform::UIFont::systemFontOfSize(14);
    const Platform::CGSize one = font.sizeOfText("word");
    EXPECT_GT(one.width, 20);
    EXPECT_DOUBLE_EQ(one.height, font.lineHeight());
    // The limit of 2.2 words has room for two words and the space between them but not for a
    // third, so four words make two lines.
    const Platform::CGSize wrapped = font.sizeOfText("word word word word", one.width * 2.2);
    EXPECT_DOUBLE_EQ(wrapped.height, 2 * font.lineHeight());
    EXPECT_LE(wrapped.width, one.width * 2.2);
    // A line feed starts a new line even when no width limit is given.
    EXPECT_DOUBLE_EQ(font.sizeOfText("a\nb").height, 2 * font.lineHeight());
    EXPECT_EQ(font.sizeOfText("").width, 0);
    // CJK text breaks between characters.
    EXPECT_GT(font.sizeOfText("系统公告系统公告", 30).height, font.lineHeight());
}

} // namespace
