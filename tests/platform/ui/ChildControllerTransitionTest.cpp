/*
 * Checks how controllers gain and lose children, how a transition between two children animates,
 * what the animation curves return, and how the progress indicator lays out, hides and leaves. The
 * fixture puts the shared main queue on a test clock, and its tests move time by calling Run, so
 * frames part way through an animation can be compared with worked numbers. Recorders handed to
 * the code under test write into a log or a counter that the test body reads back.
 */
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIProgressHUD.h"
#include "platform/ui/UIViewAnimation.h"
#include "platform/ui/UIViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;

// A child that notes its moves as "will <parent>" / "did <parent>", "nil" for none.
class MoveRecorder : public UIViewController {
public:
    explicit MoveRecorder(std::vector<std::string>& log, std::string name)
        : m_log(log), m_name(std::move(name)) {}
    // Neither override calls the base, so the parent links the tests assert are kept outside these
    // two hooks.
    void willMoveToParentViewController(UIViewController* parent) override {
        m_log.push_back(m_name + " will " + (parent != nullptr ? "parent" : "nil"));
    }
    void didMoveToParentViewController(UIViewController* parent) override {
        m_log.push_back(m_name + " did " + (parent != nullptr ? "parent" : "nil"));
    }

private:
    // Held by reference: the log has to outlive the recorder, so tests declare it before the
    // controllers that may own one.
    std::vector<std::string>& m_log;
    std::string m_name;
};

class ChildControllerTest : public ::testing::Test {
protected:
    // The clock starts at 50, not zero, so an animation has to measure from the time it began.
    void SetUp() override { MainQueue::GetInstance().UseTestClock(50.0); }
    static void Run(double seconds) {
        MainQueue& queue = MainQueue::GetInstance();
        queue.AdvanceClock(seconds);
        // Work run in one pass may queue more, so draining repeats until a pass runs nothing. The
        // clock has already made its whole jump by then; there are no frames in between.
        while (queue.Drain() > 0) {
        }
    }
};

TEST_F(ChildControllerTest, ChildrenJoinAndLeaveWithTheirMoveCalls) {
    std::vector<std::string> log;
    UIViewController parent;
    UIViewController other;
    auto child = std::make_shared<MoveRecorder>(log, "a");
    parent.addChildViewController(child);
    // A repeated add changes nothing: one entry in the list, and no second "will" in the log
    // below.
    parent.addChildViewController(child);
    EXPECT_EQ(parent.childViewControllers().size(), 1u);
    EXPECT_EQ(child->parentViewController(), &parent);
    // Another parent takes it from the first.
    other.addChildViewController(child);
    EXPECT_TRUE(parent.childViewControllers().empty());
    EXPECT_EQ(child->parentViewController(), &other);
    child->removeFromParentViewController();
    child->removeFromParentViewController();
    EXPECT_EQ(child->parentViewController(), nullptr);
    // The first add logs "will parent", the move to the other parent logs "did nil" then "will
    // parent", and the first removal logs "did nil". The repeated add and removal log nothing.
    // Adding never sends "did parent" and removing never sends "will nil".
    EXPECT_EQ(log, (std::vector<std::string>{"a will parent", "a did nil", "a will parent", "a did nil"}));
    // A parent going away leaves no dangling link.
    {
        UIViewController shortLived;
        shortLived.addChildViewController(child);
    }
    EXPECT_EQ(child->parentViewController(), nullptr);
}

TEST_F(ChildControllerTest, ATransitionInterpolatesFramesOnTheQueueClockThenDropsTheOutgoingView) {
    std::vector<std::string> log;
    UIViewController parent;
    parent.view()->setFrame({0, 0, 100, 200});
    auto from = std::make_shared<MoveRecorder>(log, "from");
    auto to = std::make_shared<MoveRecorder>(log, "to");
    parent.addChildViewController(from);
    parent.addChildViewController(to);
    from->view()->setFrame({0, 0, 100, 200});
    parent.view()->addSubview(from->view());
    // Starts just past the parent's right edge, and is not added to the parent's view here: the
    // transition does that itself.
    to->view()->setFrame({100, 0, 100, 200});
    bool finished = false;
    ASSERT_TRUE(parent.transitionFromViewController(
        from, to, 0.4, UIViewAnimationCurve::kLinear,
        [&] {
            from->view()->setFrame({-100, 0, 100, 200});
            to->view()->setFrame({0, 0, 100, 200});
        },
        [&](bool done) { finished = done; }));
    EXPECT_EQ(to->view()->superview(), parent.view().get());
    EXPECT_EQ(to->view()->frame().origin.x, 0.0) << "the model takes the block's end state at once";
    EXPECT_EQ(to->view()->presentationFrame().origin.x, 100.0) << "the screen's waits for the clock";
    Run(0.1);
    // 0.1 of 0.4 seconds on a linear curve is a quarter of the way: 100 - 25 = 75 for the incoming
    // view, 0 - 25 = -25 for the outgoing one.
    EXPECT_NEAR(to->view()->presentationFrame().origin.x, 75.0, 1e-9);
    EXPECT_NEAR(from->view()->presentationFrame().origin.x, -25.0, 1e-9);
    EXPECT_FALSE(finished);
    // 0.1 + 0.3 reaches the full 0.4 seconds, so the completion runs and the outgoing view is
    // taken down.
    Run(0.3);
    EXPECT_TRUE(finished);
    EXPECT_EQ(to->view()->presentationFrame().origin.x, 0.0);
    EXPECT_EQ(from->view()->superview(), nullptr);
    // Children stay children: leaving is the caller's step.
    EXPECT_EQ(parent.childViewControllers().size(), 2u);
}

TEST_F(ChildControllerTest, TransitionsAreRefusedUnlessBothAreChildrenAndTheOutgoingViewIsUp) {
    std::vector<std::string> log;
    UIViewController parent;
    auto from = std::make_shared<MoveRecorder>(log, "from");
    auto to = std::make_shared<MoveRecorder>(log, "to");
    bool ran = false;
    // Shared by the three refused calls, so the check at the end proves that a refusal never runs
    // the block.
    const auto animations = [&] { ran = true; };
    parent.addChildViewController(from);
    parent.view()->addSubview(from->view());
    EXPECT_FALSE(
        parent.transitionFromViewController(from, to, 0.4, UIViewAnimationCurve::kEaseIn, animations, {}));
    // From here both are children, so the next refusal comes from naming the same controller
    // twice, and the last one from the outgoing view being down.
    parent.addChildViewController(to);
    EXPECT_FALSE(
        parent.transitionFromViewController(from, from, 0.4, UIViewAnimationCurve::kEaseIn, animations, {}));
    from->view()->removeFromSuperview();
    EXPECT_FALSE(
        parent.transitionFromViewController(from, to, 0.4, UIViewAnimationCurve::kEaseIn, animations, {}));
    EXPECT_FALSE(ran);
}

TEST(UIViewAnimationTest, CurvesStartAtZeroEndAtOneAndEaseInStartsSlowly) {
    for (UIViewAnimationCurve curve : {UIViewAnimationCurve::kEaseInOut, UIViewAnimationCurve::kEaseIn,
                                       UIViewAnimationCurve::kEaseOut, UIViewAnimationCurve::kLinear}) {
        EXPECT_EQ(UIViewAnimation::CurveValue(curve, 0.0), 0.0);
        EXPECT_EQ(UIViewAnimation::CurveValue(curve, 1.0), 1.0);
        // Progress past the end is held at 1, which matters when the clock jumps beyond an
        // animation's duration.
        EXPECT_EQ(UIViewAnimation::CurveValue(curve, 2.0), 1.0);
    }
    // At half time ease-in has covered 0.5 × 0.5 = 0.25, ease-out mirrors it with 1 - 0.25 = 0.75,
    // and the curve easing at both ends crosses the middle.
    EXPECT_DOUBLE_EQ(UIViewAnimation::CurveValue(UIViewAnimationCurve::kEaseIn, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(UIViewAnimation::CurveValue(UIViewAnimationCurve::kEaseOut, 0.5), 0.75);
    EXPECT_DOUBLE_EQ(UIViewAnimation::CurveValue(UIViewAnimationCurve::kEaseInOut, 0.5), 0.5);
}

class HudRecorder : public UIProgressHUDDelegate {
public:
    void hudWasHidden(UIProgressHUD&) override { ++hidden; }
    int hidden = 0;
};

TEST_F(ChildControllerTest, TheIndicatorLaysOutItsBoxAndLeavesItsViewWhenHidden) {
    auto root = std::make_shared<UIView>(CGRect(0, 0, 320, 480));
    auto hud = UIProgressHUD::initWithView(*root);
    HudRecorder recorder;
    hud->setDelegate(&recorder);
    hud->setRemoveFromSuperViewOnHide(true);
    auto custom = std::make_shared<UIView>(CGRect(0, 0, 30, 30));
    hud->setCustomView(custom);
    hud->setMode(UIProgressHUDMode::kCustomView);
    hud->setHorizontal(true);
    hud->setMargin(10.0);
    hud->setLabelText("Loading");
    root->addSubview(hud);
    hud->show(true);
    // Layout has to run before the frames below are read.
    root->layoutIfNeeded();
    const CGRect box = hud->box().frame();
    EXPECT_EQ(hud->frame().size.width, 320.0);
    EXPECT_NEAR(box.GetMidX(), 160.0, 0.5);
    EXPECT_NEAR(box.GetMidY(), 240.0, 0.5);
    // Horizontal: the custom view sits left of the text, a margin from the box's edge.
    EXPECT_EQ(custom->frame().origin.x, 10.0);
    // Margin 10, custom view 30 and a gap of 10 put the text at 50 or further right.
    EXPECT_GE(hud->label().frame().origin.x, 10.0 + 30.0 + 10.0);
    EXPECT_FALSE(custom->isHidden());

    hud->hide(true, 1.0);
    Run(0.5);
    hud->show(false);
    // 2.5 seconds after the delayed hide was asked for, well past its 1 second delay.
    Run(2.0);
    EXPECT_TRUE(hud->isShowing()) << "a show calls off the waiting hide";
    hud->hide(true);
    Run(UIProgressHUD::kFadeSeconds);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_EQ(hud->superview(), nullptr);
    // One call only: the hide that was called off never reached the delegate.
    EXPECT_EQ(recorder.hidden, 1);
}

} // namespace
