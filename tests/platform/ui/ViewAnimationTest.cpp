// The view layer's animator: block and layer animations shown moving on the main queue's clock, on their
// curves, through key frames, over and over, cut short and painted where they are.
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewAnimation.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Platform::CGAffineTransform;
using Platform::CGRect;
using Platform::MainQueue;
using Platform::UIView;

// A layer animation of `keyPath`, under that key, through the key frames.
UIView::Animation LayerAnimation(const char* keyPath, std::vector<double> values, double duration) {
    // The key is the path itself, so a second animation of the same path takes the place of the
    // first.
    UIView::Animation animation;
    animation.key = keyPath;
    animation.keyPath = keyPath;
    animation.values = std::move(values);
    animation.duration = duration;
    return animation;
}

// Gives every test a clock that moves only when told, so places in flight are exact and no test
// waits. The animations and the queue are shared by the whole process, and TearDown clears both so
// that nothing carries over into the next test.
class ViewAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { MainQueue::GetInstance().UseTestClock(10.0); }
    void TearDown() override {
        UIView::ResetAnimations();
        MainQueue::ResetInstance();
    }
    // The clock `seconds` on, and what is due run.
    static void At(double seconds) {
        // The seconds add to the clock: At(0.5) twice makes one second. At(0.0) leaves the time
        // alone and only runs what is waiting. Draining repeats until nothing ran, because work
        // that runs may queue more.
        MainQueue& queue = MainQueue::GetInstance();
        queue.AdvanceClock(seconds);
        while (queue.Drain() > 0) {
        }
    }
};

TEST_F(ViewAnimationTest, AFrameMovesFromWhereItWasOnTheCurveTheOptionsName) {
    struct Case {
        const char* name;
        unsigned options;
        double delay;
        double at;
        double x;
    };
    // The frame goes from x 0 to 100 in one second, so x is the curve's value times 100. Ease-in
    // is t * t, 0.25 at half; ease-out mirrors it, 0.75; ease-in-out gives 2 * 0.25 * 0.25 = 0.125
    // at a quarter and 0.875 at three quarters. Under a delay of 0.5 the view still shows its old
    // place at 0.25, and at 0.75 it is a quarter of the way.
    const Case cases[] = {
        {"linear, a quarter", UIView::kAnimationCurveLinear, 0.0, 0.25, 25.0},
        {"ease-in, half", UIView::kAnimationCurveEaseIn, 0.0, 0.5, 25.0},
        {"ease-out, half", UIView::kAnimationCurveEaseOut, 0.0, 0.5, 75.0},
        {"ease-in-out, a quarter", UIView::kAnimationCurveEaseInOut, 0.0, 0.25, 12.5},
        {"ease-in-out, three quarters", UIView::kAnimationCurveEaseInOut, 0.0, 0.75, 87.5},
        {"waiting for its delay", UIView::kAnimationCurveLinear, 0.5, 0.25, 0.0},
        {"a quarter after its delay", UIView::kAnimationCurveLinear, 0.5, 0.75, 25.0},
        {"just before the end", UIView::kAnimationCurveLinear, 0.0, 0.99, 99.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainQueue::GetInstance().UseTestClock(10.0);
        auto view = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
        std::vector<bool> finished;
        UIView::Animate(
            1.0, c.delay, c.options,
            [&] {
                view->setFrame({100, 0, 10, 10});
            },
            [&](bool done) { finished.push_back(done); });
        // The setter changes the model at once and only the presentation lags behind, so code that
        // reads frame() sees the end place from the start.
        EXPECT_EQ(view->frame().origin.x, 100.0) << "the model ends at once";
        At(c.at);
        EXPECT_NEAR(view->presentationFrame().origin.x, c.x, 1e-9);
        EXPECT_TRUE(finished.empty());
        // The clock lands on delay plus duration: for the case read at 0.75 after a delay of 0.5,
        // 0.75 more makes 1.5. That moment already counts as finished, with the completion called
        // once and the animation removed.
        At(1.0 + c.delay - c.at);
        EXPECT_EQ(finished, std::vector<bool>{true});
        EXPECT_EQ(view->presentationFrame().origin.x, 100.0);
        EXPECT_TRUE(view->animations().empty());
    }
}

TEST_F(ViewAnimationTest, AlphaScaleAndRotationMoveTogetherAndEachCanBeLeftOut) {
    auto view = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    int completions = 0;
    UIView::Animate(
        1.0, 0.0, UIView::kAnimationCurveLinear,
        [&] {
            view->setAlpha(0.0);
            view->setTransform(CGAffineTransform::Concat(CGAffineTransform::Scaling(0.01, 0.01),
                                                         CGAffineTransform::Rotation(-M_PI / 4)));
        },
        [&](bool) { ++completions; });
    // One block makes an animation for each property it changed, here alpha and transform, yet its
    // completion runs once for both.
    EXPECT_EQ(view->animations().size(), 2u) << "the frame did not change";
    At(0.5);
    const UIView::Presentation half = view->presentation();
    EXPECT_NEAR(half.alpha, 0.5, 1e-9);
    // Scale and angle are blended apart: halfway between 1 and 0.01 is 0.505, and half of -45
    // degrees is -22.5. Blending the matrix entries instead would give a length near 0.504 and
    // barely any turn.
    EXPECT_NEAR(std::hypot(half.transform.a, half.transform.b), 0.505, 1e-9);
    EXPECT_NEAR(half.transform.GetAngle(), -M_PI / 8, 1e-9);
    EXPECT_NEAR(half.center.x, 5.0, 1e-9);
    At(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->presentation().alpha, 0.0);
}

TEST_F(ViewAnimationTest, LayerKeyFramesAreEvenlySpacedAndEndRemoved) {
    auto view = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    view->addAnimation(LayerAnimation("transform.scale", {0.01, 1.1, 0.9, 1.0}, 0.3));
    view->addAnimation(LayerAnimation("opacity", {0.0, 1.0}, 0.3));
    struct Case {
        double step;
        double scale;
        double alpha;
    };
    // Steps from the start: 0.05 is half the first of three segments, 0.15 the middle, 0.25 half the last.
    const Case cases[] = {{0.0, 0.01, 0.0}, {0.05, 0.555, 1.0 / 6}, {0.1, 1.0, 0.5}, {0.1, 0.95, 5.0 / 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // The steps add up to 0, 0.05, 0.15 and 0.25 s. Four scale values make three segments of
        // 0.1 s, with middles (0.01 + 1.1) / 2 = 0.555, (1.1 + 0.9) / 2 = 1.0 and (0.9 + 1.0) / 2
        // = 0.95. The two opacity values make one segment of 0.3 s, giving 1/6, 1/2 and 5/6.
        At(c.step);
        const UIView::Presentation shown = view->presentation();
        EXPECT_NEAR(shown.transform.a, c.scale, 1e-9);
        EXPECT_NEAR(shown.transform.d, c.scale, 1e-9);
        EXPECT_NEAR(shown.alpha, c.alpha, 1e-9);
    }
    // This reaches 0.3 s, the end. The animation is dropped and the view falls back to its model,
    // which a layer animation never changed.
    At(0.05);
    EXPECT_EQ(view->animationForKey("transform.scale"), nullptr);
    EXPECT_EQ(view->presentation().transform, CGAffineTransform::Identity());
}

TEST_F(ViewAnimationTest, ASubviewIsShownWhereItsSuperviewsTransformsTakeIt) {
    // A window at (5, 7) holds a panel of 200 x 100 centred on (120, 150), which holds a body at (20, 10) of
    // 100 x 40: 30 left of and 20 above the panel's centre.
    struct Case {
        const char* name;
        CGAffineTransform panel;
        double scrolled;
        bool bouncing;
        CGRect body;
    };
    // Laid out, the body's corner is at 20 + 20 + 5 = 45 and 100 + 10 + 7 = 117, which is 80 left
    // of and 40 above the panel's centre. A transform scales those distances and then adds its
    // move: at half size x is 120 - 40 + 5 = 85; doubled and moved by 10 it is 120 - 160 + 10 + 5
    // = -25.
    const Case cases[] = {
        {"as laid out", CGAffineTransform::Identity(), 0.0, false, {45, 117, 100, 40}},
        {"the panel at half its size", CGAffineTransform::Scaling(0.5, 0.5), 0.0, false, {85, 137, 50, 20}},
        {"scaled and moved", CGAffineTransform{2, 0, 0, 2, 10, -4}, 0.0, false, {-25, 73, 200, 80}},
        {"scaled, its content scrolled 10 down",
         CGAffineTransform::Scaling(0.5, 0.5),
         10.0,
         false,
         {85, 132, 50, 20}},
        // A sixth of the way into a bounce (key frames 0.01, 1.1, 0.9, 1.0 over 0.3 s) the scale is 0.555.
        {"half-way into its first bounce step",
         CGAffineTransform::Identity(),
         0.0,
         true,
         {120 - (30 + 50) * 0.555 + 5, 150 - (20 + 20) * 0.555 + 7, 100 * 0.555, 40 * 0.555}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_shared<UIView>(CGRect(5, 7, 320, 480));
        auto panel = std::make_shared<UIView>(CGRect(20, 100, 200, 100));
        auto body = std::make_shared<UIView>(CGRect(20, 10, 100, 40));
        panel->addSubview(body);
        window->addSubview(panel);
        panel->setTransform(c.panel);
        // The size stays 200 x 100, so only the bounds origin moves. Ten points of scrolling lift
        // the content by ten before the scaling, five on screen, which turns 137 into 132.
        panel->setBounds(CGRect(0, c.scrolled, 200, 100));
        if (c.bouncing) {
            panel->addAnimation(LayerAnimation("transform.scale", {0.01, 1.1, 0.9, 1.0}, 0.3));
            At(0.05);
        }
        const CGRect shown = body->PresentedFrameOnScreen();
        EXPECT_NEAR(shown.origin.x, c.body.origin.x, 1e-9);
        EXPECT_NEAR(shown.origin.y, c.body.origin.y, 1e-9);
        EXPECT_NEAR(shown.size.width, c.body.size.width, 1e-9);
        EXPECT_NEAR(shown.size.height, c.body.size.height, 1e-9);
        UIView::ResetAnimations();
    }
}

TEST_F(ViewAnimationTest, ARepeatingAnimationStartsOverUntilRemovedWhereTheModelStands) {
    auto view = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    std::vector<bool> finished;
    UIView::Animate(
        2.0, 0.0, UIView::kAnimationRepeat | UIView::kAnimationCurveLinear,
        [&] {
            view->setFrame({-10, 0, 10, 10});
        },
        [&](bool done) { finished.push_back(done); });
    // A quarter of the 2 s pass gives -10 / 4 = -2.5. Two seconds later the animation is again 0.5
    // s into a pass and shows the same place.
    At(0.5);
    EXPECT_NEAR(view->presentationFrame().origin.x, -2.5, 1e-9);
    At(2.0);
    EXPECT_NEAR(view->presentationFrame().origin.x, -2.5, 1e-9) << "a second pass";
    At(100.0);
    EXPECT_TRUE(finished.empty());
    // Removal ends the animation wherever it stands: the view jumps to the model's -10 and the
    // completion gets false. Running the clock on shows that it is not called a second time.
    view->removeAllAnimations();
    EXPECT_EQ(view->presentationFrame().origin.x, -10.0);
    At(0.0);
    EXPECT_EQ(finished, std::vector<bool>{false});
    At(10.0);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(ViewAnimationTest, SettingAPropertyAgainEndsItsAnimationAndStartsFromWhatIsShown) {
    auto view = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    std::vector<std::pair<int, bool>> finished;
    UIView::Animate(
        1.0, 0.0, UIView::kAnimationCurveLinear, [&] { view->setAlpha(0.0); },
        [&](bool done) { finished.emplace_back(1, done); });
    At(0.5);
    // Alpha is shown at 0.5 when this block sets it, so the new animation runs from 0.5 to 1 and
    // stands at 0.75 halfway. Starting from the model's 0 would make the view jump. The first
    // completion gets false.
    UIView::Animate(
        1.0, 0.0, UIView::kAnimationCurveLinear, [&] { view->setAlpha(1.0); },
        [&](bool done) { finished.emplace_back(2, done); });
    At(0.0);
    EXPECT_EQ(finished, (std::vector<std::pair<int, bool>>{{1, false}}));
    ASSERT_EQ(view->animations().size(), 1u);
    EXPECT_NEAR(view->animations()[0].fromAlpha, 0.5, 1e-9);
    At(0.5);
    EXPECT_NEAR(view->presentationAlpha(), 0.75, 1e-9);
    At(0.5);
    EXPECT_EQ(finished, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));

    // A layer animation of the same key ends the one before it.
    int ended = 0;
    // The completion adds 1 when cut short and 10 when run to the end, so a sum of 1 means one
    // call, with false.
    UIView::Animate(
        1.0, 0.0, 0, [&] { view->setAlpha(0.2); }, [&](bool done) { ended += done ? 10 : 1; });
    view->addAnimation(LayerAnimation("opacity", {0.0, 1.0}, 1.0));
    At(0.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(ViewAnimationTest, AViewGoneMidWayEndsItsPartQuietly) {
    auto stays = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    auto goes = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    std::vector<bool> finished;
    UIView::Animate(
        1.0, 0.0, 0,
        [&] {
            stays->setAlpha(0.0);
            goes->setAlpha(0.0);
        },
        [&](bool done) { finished.push_back(done); });
    At(0.5);
    // The block captured the pointer by reference, so this drops the last owner and the view dies
    // in flight. Its part ends without reporting false; the completion waits for the other view
    // and then gets true.
    goes.reset();
    At(0.0);
    EXPECT_TRUE(finished.empty());
    At(0.5);
    EXPECT_EQ(finished, std::vector<bool>{true});

    // A repeating one whose only view goes is forgotten, its completion never called.
    auto banner = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    UIView::Animate(
        1.0, 0.0, UIView::kAnimationRepeat,
        [&] {
            banner->setFrame({5, 0, 10, 10});
        },
        [&](bool done) { finished.push_back(done); });
    banner.reset();
    At(5.0);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(ViewAnimationTest, ThePainterDrawsTheInFlightPlaceAndAlpha) {
    auto root = std::make_shared<UIView>(CGRect(0, 0, 100, 20));
    auto square = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    square->setBackgroundColor(Platform::UIColor::FromBytes(255, 0, 0));
    root->addSubview(square);
    UIView::Animate(1.0, 0.0, UIView::kAnimationCurveLinear, [&] {
        square->setFrame({90, 0, 10, 10});
        square->setAlpha(0.0);
    });
    const auto alphaAt = [](const Platform::UIImage& image, int x, int y) {
        return image.GetPixels()[(static_cast<std::size_t>(y) * image.GetWidth() + x) * 4 + 3];
    };
    // Nothing but the clock changes before the second signature, so the two can differ only if the
    // signature takes in the place or alpha shown, not just the model.
    const std::uint64_t before = Platform::UIViewPainter::Signature(*root);
    At(0.5);
    EXPECT_NE(Platform::UIViewPainter::Signature(*root), before) << "a moving view asks for a new picture";
    const Platform::UIImage half = Platform::UIViewPainter::Render(*root);
    // Halfway the square spans x 45 to 55 at alpha 0.5, about 128 of 255. It must have left its
    // start at 5 and not yet be drawn at 95, where its model already stands.
    EXPECT_NEAR(alphaAt(half, 50, 5), 128, 2) << "half way, half faded";
    EXPECT_EQ(alphaAt(half, 5, 5), 0);
    EXPECT_EQ(alphaAt(half, 95, 5), 0);
}

TEST_F(ViewAnimationTest, AMovingViewInAPictureAtTwoPixelsAPointIsAsSharpAsTheRest) {
    // A white root with a mover sliding right; the mover holds a red bar one point wide.
    auto root = std::make_shared<UIView>(CGRect(0, 0, 40, 20));
    root->setBackgroundColor(Platform::UIColor::White());
    auto mover = std::make_shared<UIView>(CGRect(0, 0, 20, 20));
    auto bar = std::make_shared<UIView>(CGRect(5, 0, 1, 20));
    bar->setBackgroundColor(Platform::UIColor::FromBytes(255, 0, 0));
    mover->addSubview(bar);
    root->addSubview(mover);
    UIView::Animate(1.0, 0.0, UIView::kAnimationCurveLinear, [&] { mover->setFrame({10, 0, 20, 20}); });
    At(0.5);
    // Makes sure that the painter takes the mover for a moving view; otherwise the sharpness
    // checks would say nothing about that case.
    ASSERT_TRUE(Platform::UIViewPainter::MovesOnItsOwn(*mover));
    // Half way the bar lies at x 10 points: pixels 20 and 21 of a picture at two pixels a point (a
    // screenshot of the screen), red through and through, white beside them.
    const std::optional<Platform::UIImage> picture = Platform::RenderViews({root.get()}, {40.0, 20.0}, 2.0);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->GetWidth(), 80);
    // Reads the green byte in pixel row 20. Green is 255 in white and 0 in red, so a bar blurred
    // over its neighbours would show as a value in between.
    const auto green = [&](int x) {
        return static_cast<int>(picture->GetPixels()[(20u * 80u + x) * 4u + 1u]);
    };
    EXPECT_EQ(green(19), 255);
    EXPECT_EQ(green(20), 0);
    EXPECT_EQ(green(21), 0);
    EXPECT_EQ(green(22), 255);
}

TEST_F(ViewAnimationTest, ASpinnerTurnsWhileItAnimates) {
    auto spinner = std::make_shared<Platform::UIActivityIndicatorView>(CGRect(0, 0, 20, 20));
    EXPECT_EQ(spinner->activityIndicatorViewStyle(), Platform::UIActivityIndicatorViewStyle::kGray);
    spinner->startAnimating();
    const Platform::UIImage first = Platform::UIViewPainter::Render(*spinner);
    // One spoke's share of a full turn must be enough to change the picture, while after
    // stopAnimating passing time must change nothing.
    At(Platform::UIActivityIndicatorView::kTurnSeconds / Platform::UIActivityIndicatorView::kSpokes);
    const Platform::UIImage second = Platform::UIViewPainter::Render(*spinner);
    EXPECT_NE(first.GetPixels(), second.GetPixels());
    spinner->stopAnimating();
    const Platform::UIImage stopped = Platform::UIViewPainter::Render(*spinner);
    At(0.3);
    EXPECT_EQ(Platform::UIViewPainter::Render(*spinner).GetPixels(), stopped.GetPixels());
}

TEST_F(ViewAnimationTest, ViewsMadeInsideABlockAppearWhereItPlacesThemAndTheOthersMoveFromWhereTheyWere) {
    auto root = std::make_shared<UIView>(CGRect(0, 0, 100, 100));
    auto old = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
    root->addSubview(old);
    std::shared_ptr<UIView> made;
    std::shared_ptr<UIView> madeInOuter;
    UIView::Animate(1.0, 0.0, UIView::kAnimationCurveLinear, [&] {
        old->setFrame({80, 0, 10, 10});
        // A view made inside the block has no earlier place to move from, so its setters take
        // effect at once and add no animation. The older view does move, and halfway from 0 to 80
        // it shows at 40.
        made = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
        root->addSubview(made);
        made->setFrame({0, 80, 20, 20});
        made->setAlpha(0.5);
        madeInOuter = std::make_shared<UIView>(CGRect(0, 0, 10, 10));
        // A block inside the block: a view made in the outer one is still new there.
        UIView::Animate(1.0, 0.0, 0, [&] { madeInOuter->setFrame({40, 40, 10, 10}); });
    });
    At(0.5);
    EXPECT_EQ(old->presentationFrame(), CGRect(40, 0, 10, 10));
    EXPECT_TRUE(made->animations().empty());
    EXPECT_EQ(made->presentationFrame(), CGRect(0, 80, 20, 20));
    EXPECT_EQ(made->presentationAlpha(), 0.5);
    EXPECT_TRUE(madeInOuter->animations().empty());
    EXPECT_EQ(madeInOuter->presentationFrame(), CGRect(40, 40, 10, 10));

    // Once made, it moves from where it is shown like any other.
    UIView::Animate(1.0, 0.0, UIView::kAnimationCurveLinear, [&] { made->setFrame({60, 80, 20, 20}); });
    // Being new ended with the block that made the view: x now runs from 0 to 60 and stands at 30
    // halfway.
    At(0.5);
    EXPECT_EQ(made->presentationFrame(), CGRect(30, 80, 20, 20));
}

} // namespace
