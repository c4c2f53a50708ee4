// Autoresizing masks as the platform applies them: on every change of a superview's size each subview with a
// mask takes the change among its flexible parts along each axis, in proportion to their sizes; and the
// screen's new size carrying the windows and, below them, the views by their masks.
#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace AutoresizingTests {
namespace {

using Platform::CGRect;
using Platform::CGSize;
using Platform::UIView;

constexpr unsigned kL = UIView::kFlexibleLeftMargin;
constexpr unsigned kW = UIView::kFlexibleWidth;
constexpr unsigned kR = UIView::kFlexibleRightMargin;
constexpr unsigned kT = UIView::kFlexibleTopMargin;
constexpr unsigned kH = UIView::kFlexibleHeight;
constexpr unsigned kB = UIView::kFlexibleBottomMargin;

// The superview is 240 x 120; the subview lies at (40, 20), 80 x 40: margins of 40 and 120 across, 20 and 60
// down. It grows to 360 x 180 (120 and 60 more) or shrinks to 180 x 90 (60 and 30 less).
const CGRect kStart(40, 20, 80, 40);
const CGSize kSuperview{240, 120};
const CGSize kGrown{360, 180};
const CGSize kShrunk{180, 90};

struct MaskCase {
    const char* name;
    unsigned mask;
    CGSize to;
    CGRect expected;
};

std::ostream& operator<<(std::ostream& out, const MaskCase& c) {
    return out << c.name;
}

// The change along an axis is split among the flexible parts in proportion to their sizes: 40, 80 and 120
// across, 20, 40 and 60 down; a part alone takes all of it.
const MaskCase kMaskCases[] = {
    {"NoMaskGrows", 0, kGrown, {40, 20, 80, 40}},
    {"LeftMarginGrows", kL, kGrown, {160, 20, 80, 40}},
    {"WidthGrows", kW, kGrown, {40, 20, 200, 40}},
    {"RightMarginGrows", kR, kGrown, {40, 20, 80, 40}},
    {"LeftMarginAndWidthGrow", kL | kW, kGrown, {80, 20, 160, 40}},
    {"BothMarginsGrow", kL | kR, kGrown, {70, 20, 80, 40}},
    {"WidthAndRightMarginGrow", kW | kR, kGrown, {40, 20, 128, 40}},
    {"AllAcrossGrow", kL | kW | kR, kGrown, {60, 20, 120, 40}},
    {"TopMarginGrows", kT, kGrown, {40, 80, 80, 40}},
    {"HeightGrows", kH, kGrown, {40, 20, 80, 100}},
    {"BottomMarginGrows", kB, kGrown, {40, 20, 80, 40}},
    {"TopMarginAndHeightGrow", kT | kH, kGrown, {40, 40, 80, 80}},
    {"TopAndBottomMarginsGrow", kT | kB, kGrown, {40, 35, 80, 40}},
    {"HeightAndBottomMarginGrow", kH | kB, kGrown, {40, 20, 80, 64}},
    {"AllDownGrow", kT | kH | kB, kGrown, {40, 30, 80, 60}},
    {"WidthAndHeightGrow", kW | kH, kGrown, {40, 20, 200, 100}},
    {"EverythingGrows", kL | kW | kR | kT | kH | kB, kGrown, {60, 30, 120, 60}},
    {"NoMaskShrinks", 0, kShrunk, {40, 20, 80, 40}},
    {"LeftMarginShrinks", kL, kShrunk, {-20, 20, 80, 40}},
    {"WidthShrinks", kW, kShrunk, {40, 20, 20, 40}},
    {"RightMarginShrinks", kR, kShrunk, {40, 20, 80, 40}},
    {"LeftMarginAndWidthShrink", kL | kW, kShrunk, {20, 20, 40, 40}},
    {"BothMarginsShrink", kL | kR, kShrunk, {25, 20, 80, 40}},
    {"WidthAndRightMarginShrink", kW | kR, kShrunk, {40, 20, 56, 40}},
    {"AllAcrossShrink", kL | kW | kR, kShrunk, {30, 20, 60, 40}},
    {"TopMarginShrinks", kT, kShrunk, {40, -10, 80, 40}},
    {"HeightShrinks", kH, kShrunk, {40, 20, 80, 10}},
    {"BottomMarginShrinks", kB, kShrunk, {40, 20, 80, 40}},
    {"TopMarginAndHeightShrink", kT | kH, kShrunk, {40, 10, 80, 20}},
    {"TopAndBottomMarginsShrink", kT | kB, kShrunk, {40, 12.5, 80, 40}},
    {"HeightAndBottomMarginShrink", kH | kB, kShrunk, {40, 20, 80, 28}},
    {"AllDownShrink", kT | kH | kB, kShrunk, {40, 15, 80, 30}},
    {"WidthAndHeightShrink", kW | kH, kShrunk, {40, 20, 20, 10}},
    {"EverythingShrinks", kL | kW | kR | kT | kH | kB, kShrunk, {30, 15, 60, 30}},
};

class MaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, TheSubviewTakesTheChangeAmongItsFlexibleParts) {
    const MaskCase& c = GetParam();
    // By the superview's frame, and by its bounds.
    for (const bool byBounds : {false, true}) {
        auto superview = std::make_shared<UIView>(CGRect(0, 0, kSuperview.width, kSuperview.height));
        auto subview = std::make_shared<UIView>(kStart);
        subview->setAutoresizingMask(c.mask);
        superview->addSubview(subview);
        if (byBounds) {
            superview->setBounds({0, 0, c.to.width, c.to.height});
        } else {
            superview->setFrame({0, 0, c.to.width, c.to.height});
        }
        EXPECT_EQ(subview->frame(), c.expected) << (byBounds ? "by bounds" : "by frame");
        // Back to where it was: the subview too (each part in proportion again).
        superview->setFrame({0, 0, kSuperview.width, kSuperview.height});
        const CGRect back = subview->frame();
        EXPECT_NEAR(back.origin.x, kStart.origin.x, 1e-9) << (byBounds ? "by bounds" : "by frame");
        EXPECT_NEAR(back.origin.y, kStart.origin.y, 1e-9);
        EXPECT_NEAR(back.size.width, kStart.size.width, 1e-9);
        EXPECT_NEAR(back.size.height, kStart.size.height, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskTest, testing::ValuesIn(kMaskCases),
                         [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

// A view that counts its layout passes.
class CountingView : public UIView {
public:
    using UIView::UIView;
    void layoutSubviews() override { ++layouts; }
    int layouts = 0;
};

TEST(Autoresizing, TheChangeReachesEveryLevelAndOnlyWhereTheSuperviewResizesItsSubviews) {
    auto outer = std::make_shared<UIView>(CGRect(0, 0, 200, 100));
    auto middle = std::make_shared<UIView>(CGRect(0, 0, 200, 100));
    middle->setAutoresizingMask(kW | kH);
    auto inner = std::make_shared<CountingView>(CGRect(0, 70, 200, 30));
    inner->setAutoresizingMask(kW | kT);
    outer->addSubview(middle);
    middle->addSubview(inner);
    outer->layoutIfNeeded();
    const int layouts = inner->layouts;

    outer->setFrame({0, 0, 300, 160});
    EXPECT_EQ(middle->frame(), CGRect(0, 0, 300, 160));
    EXPECT_EQ(inner->frame(), CGRect(0, 130, 300, 30)) << "a bar at the bottom stays at the bottom";
    outer->layoutIfNeeded();
    EXPECT_EQ(inner->layouts, layouts + 1) << "a view that changed size lays out again";

    // A superview that resizes none of its subviews leaves them where they are, masks or not.
    middle->setAutoresizesSubviews(false);
    outer->setFrame({0, 0, 100, 60});
    EXPECT_EQ(middle->frame(), CGRect(0, 0, 100, 60));
    EXPECT_EQ(inner->frame(), CGRect(0, 130, 300, 30));

    // A move that keeps the size changes nothing below.
    middle->setAutoresizesSubviews(true);
    middle->setFrame({10, 10, 100, 60});
    EXPECT_EQ(inner->frame(), CGRect(0, 130, 300, 30));
}

// Flexible parts that have no size take the change evenly; a view that grows from nothing takes it all.
TEST(Autoresizing, PartsWithoutSizeTakeTheChangeEvenly) {
    auto superview = std::make_shared<UIView>(CGRect());
    auto spread = std::make_shared<UIView>(CGRect());
    spread->setAutoresizingMask(kL | kW | kR | kT | kH | kB);
    auto filling = std::make_shared<UIView>(CGRect());
    filling->setAutoresizingMask(kW | kH);
    auto centred = std::make_shared<UIView>(CGRect(0, 0, 0, 10));
    centred->setAutoresizingMask(kL | kR);
    for (const auto& view : {spread, filling, centred}) {
        superview->addSubview(view);
    }
    superview->setFrame({0, 0, 300, 90});
    EXPECT_EQ(spread->frame(), CGRect(100, 30, 100, 30));
    EXPECT_EQ(filling->frame(), CGRect(0, 0, 300, 90));
    EXPECT_EQ(centred->frame(), CGRect(150, 0, 0, 10));
}

// Resized inside an animation block, the subviews move along on the screen as the superview does.
TEST(Autoresizing, ASuperviewResizedInAnAnimationTakesItsSubviewsAlongOnTheScreen) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    queue.UseTestClock(10.0);
    auto superview = std::make_shared<UIView>(CGRect(0, 0, 200, 100));
    auto bar = std::make_shared<UIView>(CGRect(0, 80, 200, 20));
    bar->setAutoresizingMask(kW | kT);
    superview->addSubview(bar);
    UIView::Animate(1.0, 0.0, UIView::kAnimationCurveLinear, [&superview] {
        superview->setFrame({0, 0, 400, 300});
    });
    EXPECT_EQ(bar->frame(), CGRect(0, 280, 400, 20));
    queue.AdvanceClock(0.5);
    const CGRect halfway = bar->presentationFrame();
    EXPECT_NEAR(halfway.origin.y, 180, 1e-6);
    EXPECT_NEAR(halfway.size.width, 300, 1e-6);
    queue.AdvanceClock(0.6);
    queue.Drain();
    EXPECT_EQ(bar->presentationFrame(), CGRect(0, 280, 400, 20));
    UIView::ResetAnimations();
}

// The screen's new size: the windows that covered it cover the new one, and below them every view follows
// its mask; a view without one that lay over all of its superview does so still, one that did not stays.
TEST(Autoresizing, TheScreensNewSizeCarriesTheWindowsAndTheirViewsByTheirMasks) {
    Platform::UIWindow::SetScreenSize(568, 320);
    auto window = std::make_shared<Platform::UIWindow>(CGRect(0, 0, 568, 320));
    // A strip along the top, flexible across and below it.
    auto strip = std::make_shared<UIView>(CGRect(0, 0, 568, 30));
    strip->setAutoresizingMask(kL | kW | kR | kB);
    // A bar along the bottom and a page between.
    auto bar = std::make_shared<UIView>(CGRect(0, 276, 568, 44));
    bar->setAutoresizingMask(kW | kT);
    auto page = std::make_shared<UIView>(CGRect(0, 30, 568, 246));
    page->setAutoresizingMask(kW | kH);
    // A backdrop without a mask over all of the window, and a box without one on it.
    auto backdrop = std::make_shared<UIView>(CGRect(0, 0, 568, 320));
    auto box = std::make_shared<UIView>(CGRect(184, 110, 200, 100));
    backdrop->addSubview(box);
    for (const auto& view : {strip, bar, page, backdrop}) {
        window->addSubview(view);
    }
    window->makeKeyAndVisible();

    Platform::UIWindow::SetScreenSize(900, 700);
    EXPECT_EQ(window->frame(), CGRect(0, 0, 900, 700));
    EXPECT_EQ(strip->frame(), CGRect(0, 0, 900, 30)) << "the strip spans the window along its top";
    EXPECT_EQ(bar->frame(), CGRect(0, 656, 900, 44)) << "the bar lies at the new bottom";
    EXPECT_EQ(page->frame(), CGRect(0, 30, 900, 626));
    EXPECT_EQ(backdrop->frame(), CGRect(0, 0, 900, 700));
    EXPECT_EQ(box->frame(), CGRect(184, 110, 200, 100)) << "no mask, not over all of its superview";
    EXPECT_EQ(Platform::ScreenFacts::GetInstance().GetWidth(), 900);
}

} // namespace
} // namespace AutoresizingTests
