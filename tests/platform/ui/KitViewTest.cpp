/*
 * Checks Kit views, animation, scrolling, window order and text measuring through their public
 * calls. The animation tests share the one main queue, whose clock they move by hand: the fixture
 * starts it at zero, After steps it and drains the queue, and completions and scroll reports are
 * checked only after such a step. The window test works on the shared application object and
 * resets it when done, so state left there would otherwise reach later tests.
 */
#include "platform/foundation/MainQueue.h"
#include "platform/ui/kit/UIApplication.h"
#include "platform/ui/kit/UIFont.h"
#include "platform/ui/kit/UIScrollView.h"
#include "platform/ui/kit/UIView.h"
#include "platform/ui/kit/UIWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
namespace KitViewTests {

using Platform::Kit::CGRect;
using Platform::Kit::UIView;

std::shared_ptr<UIView> TaggedView(int tag) {
    auto view = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    view->SetTag(tag);
    return view;
}

TEST(KitView, ViewWithTagLooksAtTheReceiverFirstThenDepthFirst) {
    auto root = TaggedView(7);
    auto a = TaggedView(1);
    auto aChild = TaggedView(5);
    auto b = TaggedView(5);
    a->AddSubview(aChild);
    root->AddSubview(a);
    root->AddSubview(b);
    EXPECT_EQ(root->ViewWithTag(7), root.get());
    // Two views carry tag 5: aChild, one level deeper under the first subview, and b, a direct
    // subview added later. Depth first reaches aChild before b; a search level by level would give
    // b.
    EXPECT_EQ(root->ViewWithTag(5), aChild.get());
    EXPECT_EQ(root->ViewWithTag(9), nullptr);
    // Moving a view takes it out of its old superview.
    b->AddSubview(aChild);
    EXPECT_TRUE(a->GetSubviews().empty());
    EXPECT_EQ(aChild->GetSuperview(), b.get());
}

TEST(KitView, FramesFollowCentreBoundsAndTransform) {
    UIView view(CGRect(10, 20, 100, 50));
    EXPECT_EQ(view.GetCenter().x, 60);
    view.SetTransform(Platform::Kit::CGAffineTransform::MakeRotation(M_PI / 2));
    const CGRect turned = view.GetFrame();
    // A quarter turn about the centre swaps the sides, so 100 by 50 fills a box 50 by 100 and the
    // middle stays at x = 60. The cosine of M_PI / 2 is not exactly zero in a double, hence the
    // tolerance.
    EXPECT_NEAR(turned.Width(), 50, 1e-9);
    EXPECT_NEAR(turned.Height(), 100, 1e-9);
    EXPECT_NEAR(turned.MidX(), 60, 1e-9);
    view.SetTransform(Platform::Kit::CGAffineTransform::MakeScale(2, 2));
    // Setting a transform replaces the one before: 100 * 2 = 200. Scaling on top of the rotation
    // would give 50 * 2 = 100.
    EXPECT_NEAR(view.GetFrame().Width(), 200, 1e-9);
}

class KitViewAnimations : public ::testing::Test {
protected:
    void SetUp() override { Platform::MainQueue::GetInstance().UseTestClock(0); }
    void TearDown() override {
        UIView::ResetAnimations();
        Platform::MainQueue::ResetInstance();
    }
    // Zero seconds is a valid step: the clock stays put, but the queue is still drained.
    static void After(double seconds) {
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        Platform::MainQueue::GetInstance().Drain();
    }
};

TEST_F(KitViewAnimations, CompletionRunsOnTheQueueClockOrWhenCutShort) {
    auto view = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    std::vector<bool> finished;
    UIView::Animate(
        0.5, 0.0, 0, [&] { view->SetAlpha(0.0); }, [&](bool done) { finished.push_back(done); });
    // The model takes its final value at once; the animation record keeps the starting alpha of
    // 1.0.
    EXPECT_EQ(view->GetAlpha(), 0.0);
    ASSERT_EQ(view->GetAnimations().size(), 1u);
    EXPECT_EQ(view->GetAnimations()[0].fromAlpha, 1.0);
    After(0.4);
    EXPECT_TRUE(finished.empty());
    After(0.1);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_TRUE(view->GetAnimations().empty());

    UIView::Animate(
        1.0, 0.0, UIView::kAnimationRepeat,
        [&] {
            view->SetFrame({5, 0, 10, 10});
        },
        [&](bool done) { finished.push_back(done); });
    After(100);
    EXPECT_EQ(finished.size(), 1u) << "a repeating animation runs until removed";
    view->RemoveAllAnimations();
    After(0);
    EXPECT_EQ(finished, (std::vector<bool>{true, false}));
}

TEST_F(KitViewAnimations, AnimatedScrollsReportEachStep) {
    struct Counter : Platform::Kit::UIScrollViewDelegate {
        int scrolls = 0;
        void scrollViewDidScroll(Platform::Kit::UIScrollView&) override { ++scrolls; }
    } counter;
    // Declared after the counter, so it is destroyed first and the delegate pointer never outlives
    // what it points to.
    auto scroll = std::make_shared<Platform::Kit::UIScrollView>(CGRect(0, 0, 100, 50));
    scroll->SetContentSize({500, 50});
    scroll->SetDelegate(&counter);
    scroll->ScrollRectToVisible({300, 0, 100, 50}, true);
    EXPECT_TRUE(scroll->IsScrollAnimating());
    After(Platform::Kit::UIScrollView::kScrollSeconds);
    EXPECT_EQ(scroll->GetContentOffset().x, 300);
    EXPECT_EQ(counter.scrolls, 2);
    // The content is 500 wide and the view 100, so the largest offset is 500 - 100 = 400, however
    // far out the rectangle lies.
    scroll->ScrollRectToVisible({900, 0, 100, 50}, false);
    EXPECT_EQ(scroll->GetContentOffset().x, 400) << "never past the content";
}

TEST(KitWindow, LevelsKeyAndDelegateWindow) {
    auto& app = Platform::Kit::UIApplication::GetInstance();
    auto delegate = app.GetDelegateWindow();
    auto high = std::make_shared<Platform::Kit::UIWindow>(CGRect(0, 0, 10, 10));
    high->SetWindowLevel(Platform::Kit::UIWindow::kLevelStatusBar + 1);
    high->MakeKeyAndVisible();
    EXPECT_TRUE(high->IsKeyWindow());
    // The list runs from the lowest level to the highest, so the window above the status bar comes
    // last.
    const auto windows = app.GetWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows.front(), delegate);
    EXPECT_EQ(windows.back(), high);
    Platform::Kit::UIApplication::ResetInstance();
}

TEST(KitFont, MeasuresAndWrapsDejaVuSans) {
    const Platform::Kit::UIFont font = Platform::Kit::UIFont::SystemFont(14);
    const Platform::Kit::CGSize one = font.SizeOfText("word");
    EXPECT_GT(one.width, 20);
    EXPECT_DOUBLE_EQ(one.height, font.GetLineHeight());
    // A width of 2.2 words has room for two words and the space between them but not for three, so
    // four words make two lines.
    const Platform::Kit::CGSize wrapped = font.SizeOfText("word word word word", one.width * 2.2);
    EXPECT_DOUBLE_EQ(wrapped.height, 2 * font.GetLineHeight());
    EXPECT_LE(wrapped.width, one.width * 2.2);
    EXPECT_DOUBLE_EQ(font.SizeOfText("a\nb").height, 2 * font.GetLineHeight());
    EXPECT_EQ(font.SizeOfText("").width, 0);
    // CJK text breaks between characters.
    EXPECT_GT(font.SizeOfText("系统公告系统公告", 30).height, font.GetLineHeight());
}

} // namespace KitViewTests
} // namespace
