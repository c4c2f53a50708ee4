// What moves on the desktop, frame by frame as the shell runs it (the main queue drained on a test clock,
// the windows synced): windows sliding by their own frames and the pages riding in them, presented
// controllers sliding up and down, indicators fading; and the smaller matters of what a press fires and how
// a capped picture covers its view.
#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIProgressHUD.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"

#include "tests/support/DesktopPictureCheck.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace DesktopMotionTests {

using namespace Platform;

using TestSupport::PixelAt;
using Pixel = TestSupport::PicturePixel;

// A picture of `width` × `height` whose rows above `split` are red and the others blue, opaque.
std::shared_ptr<const UIImage> TwoBandPicture(int width, int height, int split) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool red = y < split;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(red ? 255 : 0), 0,
                                     static_cast<std::uint8_t>(red ? 0 : 255), 255});
        }
    }
    return std::make_shared<UIImage>(*UIImage::FromPixels(width, height, std::move(rgba)));
}

class DesktopMotionTest : public ::testing::Test {
protected:
    void SetUp() override { MainQueue::GetInstance().UseTestClock(0.0); }
    // One frame of the shell's loop `seconds` on.
    static void Frame(double seconds) {
        MainQueue& queue = MainQueue::GetInstance();
        queue.AdvanceClock(seconds);
        while (queue.Drain() > 0) {
        }
        UIWindowScreen::GetInstance().Sync();
    }
};

// A window coming in from the left (as a kit's own window does) and one going aside to the right (as the
// game's windows do meanwhile): half way, each desktop window shows the part of its window on the screen,
// and the page in the sliding window rides along.
TEST_F(DesktopMotionTest, AWindowSlidingByItsOwnFrameTakesItsDesktopWindowAndItsPageAlong) {
    ScreenFacts::GetInstance().SetBounds(320, 480);
    const CGRect screen = UIApplication::GetInstance().GetScreenBounds();
    const double w = screen.size.width;
    const double h = screen.size.height;
    struct Case {
        const char* name;
        CGRect from;
        CGRect to;
    };
    const Case cases[] = {{"sliding in", screen.Offset(-w, 0), screen},
                          {"going aside", screen, screen.Offset(w, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_shared<UIWindow>(c.from);
        auto page = std::make_shared<UIView>(CGRect(0, 0, w, h));
        page->setBackgroundColor({1, 0, 0, 1});
        // The left half of the page is red, the right half green.
        auto right = std::make_shared<UIView>(CGRect(w / 2, 0, w / 2, h));
        right->setBackgroundColor({0, 1, 0, 1});
        page->addSubview(right);
        auto slot = std::make_shared<UIOverlayView>(CGRect(0, 44, w, h - 44));
        std::optional<CGRect> placed;
        slot->setPlacement([&placed](const Platform::UIOverlayPlacement& placement) {
            if (placement.visible) {
                placed = placement.frame;
            }
        });
        page->addSubview(slot);
        window->addSubview(page);
        window->makeKeyAndVisible();
        UIWindowScreen& desktop = UIWindowScreen::GetInstance();
        desktop.Sync();
        const bool startsOnScreen = c.from.GetMinX() == screen.GetMinX();
        EXPECT_EQ(desktop.GetScreenWindow(*window) != nullptr, startsOnScreen);

        UIView::Animate(0.2, 0.0, UIView::kAnimationCurveLinear, [&] { window->setFrame(c.to); });
        Frame(0.05);
        Frame(0.05);
        UIScreenWindow* shown = desktop.GetScreenWindow(*window);
        ASSERT_NE(shown, nullptr) << "half way the window is partly on the screen";
        ASSERT_TRUE(shown->GetPicture().has_value());
        const UIImage& picture = *shown->GetPicture();
        // Half the window is on the screen: the half nearer its end place.
        EXPECT_EQ(picture.GetWidth(), static_cast<int>(w / 2));
        EXPECT_EQ(picture.GetHeight(), static_cast<int>(h));
        const Pixel seen = PixelAt(picture, 2, 2);
        if (startsOnScreen) {
            EXPECT_EQ((std::vector<int>{seen.r, seen.g}), (std::vector<int>{255, 0})) << "its left half";
        } else {
            EXPECT_EQ((std::vector<int>{seen.r, seen.g}), (std::vector<int>{0, 255})) << "its right half";
        }
        // On the screen the layer is as wide as that half.
        const CGRect onScreen = shown->GetScreenFrame();
        EXPECT_EQ(onScreen.size.width, w / 2);
        EXPECT_EQ(onScreen.size.height, h);
        ASSERT_TRUE(placed.has_value());
        EXPECT_GT(placed->GetMinX(), std::min(c.from.GetMinX(), c.to.GetMinX()));
        EXPECT_LT(placed->GetMinX(), std::max(c.from.GetMinX(), c.to.GetMinX()));
        EXPECT_EQ(placed->GetMinY(), 44);

        Frame(0.1);
        EXPECT_EQ(desktop.GetScreenWindow(*window) != nullptr, !startsOnScreen);
        if (!startsOnScreen) {
            EXPECT_EQ(desktop.GetScreenWindow(*window)->GetPicture()->GetWidth(), static_cast<int>(w));
            EXPECT_EQ(placed->GetMinX(), 0);
        }
        window->resignVisible();
        desktop.Sync();
    }
}

// The controller presented: a green screen with a page slot.
class Sheet : public UIViewController {
public:
    std::shared_ptr<UIOverlayView> slot = std::make_shared<UIOverlayView>(CGRect(0, 0, 100, 50));
    std::optional<CGRect> placed;

protected:
    void loadView() override {
        setView(std::make_shared<UIView>(CGRect(0, 0, 200, 300)));
        view()->setBackgroundColor(UIColor::FromBytes(0, 200, 0));
        view()->addSubview(slot);
        slot->setPlacement([this](const Platform::UIOverlayPlacement& placement) {
            if (placement.visible) {
                placed = placement.frame;
            }
        });
    }
};

// Presented animated, the controller's view slides up from below its cover; dismissed animated, it slides
// down and leaves at the end. Half way its desktop window and its page lie between the two places.
TEST_F(DesktopMotionTest, AnAnimatedPresentationSlidesUpAndItsDismissalSlidesDown) {
    UIViewController presenter;
    presenter.view()->setFrame({0, 0, 200, 300});
    UIScreenPresenter screen(presenter);
    auto sheet = std::make_shared<Sheet>();
    int presented = 0;
    ASSERT_TRUE(presenter.presentViewController(sheet, true, [&] { ++presented; }));
    EXPECT_EQ(sheet->view()->frame(), CGRect(0, 0, 200, 300)) << "the model is where the slide ends";
    UIScreenWindow* window = screen.GetWindow();
    ASSERT_NE(window, nullptr);
    const auto shownY = [&] { return sheet->view()->presentationFrame().GetMinY(); };
    EXPECT_EQ(shownY(), 300);
    Frame(0.15);
    EXPECT_GT(shownY(), 0);
    EXPECT_LT(shownY(), 300);
    EXPECT_EQ(presented, 0);
    EXPECT_GT(window->GetScreenFrame().GetMinY(), 0);
    EXPECT_LT(window->GetScreenFrame().GetMinY(), 300);
    ASSERT_TRUE(sheet->placed.has_value());
    EXPECT_EQ(sheet->placed->GetMinY(), shownY()) << "the page rides with the sheet";
    Frame(0.15);
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(shownY(), 0);
    EXPECT_EQ(sheet->placed->GetMinY(), 0);

    int dismissed = 0;
    ASSERT_TRUE(presenter.dismissViewControllerAnimated(true, [&] { ++dismissed; }));
    EXPECT_EQ(presenter.presentedViewController(), nullptr);
    EXPECT_EQ(sheet->view()->superview(), presenter.view().get()) << "on screen while it slides";
    EXPECT_EQ(screen.GetWindow(), window);
    Frame(0.15);
    EXPECT_GT(shownY(), 0);
    EXPECT_LT(shownY(), 300);
    EXPECT_EQ(dismissed, 0);
    Frame(0.15);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(sheet->view()->superview(), nullptr);
    EXPECT_EQ(screen.GetWindow(), nullptr);

    // Unanimated, both are at once.
    ASSERT_TRUE(presenter.presentViewController(sheet, false, nullptr));
    EXPECT_EQ(shownY(), 0);
    ASSERT_TRUE(presenter.dismissViewControllerAnimated(false, nullptr));
    EXPECT_EQ(sheet->view()->superview(), nullptr);
    EXPECT_EQ(screen.GetWindow(), nullptr);

    // Presented again while it slides down, the view stays where it is presented.
    ASSERT_TRUE(presenter.presentViewController(sheet, false, nullptr));
    ASSERT_TRUE(presenter.dismissViewControllerAnimated(true, nullptr));
    Frame(0.1);
    ASSERT_TRUE(presenter.presentViewController(sheet, false, nullptr));
    EXPECT_EQ(shownY(), 0) << "the slide down ends";
    Frame(0.3);
    EXPECT_EQ(shownY(), 0);
    EXPECT_EQ(sheet->view()->superview(), presenter.view().get());
    EXPECT_NE(screen.GetWindow(), nullptr);
    EXPECT_EQ(presenter.presentedViewController(), sheet);
}

// An indicator hidden animated fades out on the desktop: half way its box is painted half as strong.
TEST_F(DesktopMotionTest, AnIndicatorHiddenAnimatedFadesOutOnTheDesktop) {
    auto window = std::make_shared<UIWindow>(CGRect(0, 0, 320, 480));
    auto hud = UIProgressHUD::initWithView(*window);
    hud->setMode(UIProgressHUDMode::kText);
    hud->setLabelText("Wait");
    hud->setRemoveFromSuperViewOnHide(true);
    window->addSubview(hud);
    window->makeKeyAndVisible();
    hud->show(false);
    UIWindowScreen& desktop = UIWindowScreen::GetInstance();
    Frame(0.0);
    UIScreenWindow* shown = desktop.GetScreenWindow(*window);
    ASSERT_NE(shown, nullptr);
    const CGRect box = hud->box().frame();
    const CGRect area = hud->frame();
    const int x = static_cast<int>(box.origin.x - area.origin.x + 3);
    const int y = static_cast<int>(box.origin.y - area.origin.y + box.size.height / 2);
    const int full = PixelAt(*shown->GetPicture(), x, y).a;
    ASSERT_GT(full, 100);

    hud->hide(true);
    Frame(0.15);
    ASSERT_EQ(desktop.GetScreenWindow(*window), shown) << "still up while it fades";
    const int half = PixelAt(*shown->GetPicture(), x, y).a;
    EXPECT_GT(half, 10);
    EXPECT_LT(half, full - 10);
    EXPECT_TRUE(hud->superview() != nullptr);
    Frame(0.15);
    EXPECT_EQ(hud->superview(), nullptr);
    EXPECT_EQ(desktop.GetScreenWindow(*window), nullptr);
}

// A press that moves further than the drag threshold with no scroll view under it: a button fires only
// for a press that began on it and lifts on or near it, never when the press lifts on another button; a
// picture with a tap recogniser sees no tap once the touch moved.
TEST_F(DesktopMotionTest, AMovedPressFiresOnlyTheButtonItBeganOnAndOnlyWhenItLiftsNearIt) {
    auto window = std::make_shared<UIWindow>(CGRect(0, 0, 480, 480));
    auto panel = std::make_shared<UIView>(CGRect(0, 0, 480, 300));
    panel->setBackgroundColor({1, 1, 1, 1});
    window->addSubview(panel);
    std::vector<std::string> fired;
    std::vector<CGRect> buttons;
    for (const char* name : {"A", "B"}) {
        auto button = UIButton::buttonWithFrame({20, name[0] == 'A' ? 20.0 : 120.0, 200, 40});
        button->setAction([&fired, name](UIButton&) { fired.push_back(name); });
        panel->addSubview(button);
        buttons.push_back(button->frame());
    }
    auto picture = std::make_shared<UIImageView>(CGRect(20, 220, 100, 60));
    picture->setUserInteractionEnabled(true);
    picture->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(
        1, [&fired](UITapGestureRecognizer&) { fired.push_back("picture"); }));
    panel->addSubview(picture);
    window->makeKeyAndVisible();
    UIWindowScreen::GetInstance().Sync();
    UIScreenWindow* shown = UIWindowScreen::GetInstance().GetScreenWindow(*window);
    ASSERT_NE(shown, nullptr);
    struct Case {
        const char* name;
        CGPoint from;
        CGPoint to;
        std::vector<std::string> fired;
        // Whether the press goes out past the threshold before it lifts (every press that lifts further
        // than the threshold from where it began does).
        bool goesOut;
    };
    // A's bottom edge is at y = 60 and B's top at y = 120: a press lifted on B at y = 125 lifts within
    // the margin of A, so only B's being there keeps A from firing.
    const CGPoint onB{60, 125};
    ASSERT_TRUE(buttons[1].Contains(onB));
    ASSERT_TRUE(
        buttons[0].Inset(-UIScreenWindow::kControlMargin, -UIScreenWindow::kControlMargin).Contains(onB));
    const Case cases[] = {
        {"within one button, more than the threshold", {40, 40}, {150, 45}, {"A"}, true},
        {"from one button onto another, within the first one's margin", {40, 40}, onB, {}, true},
        {"from a button to just beside it", {40, 40}, {60, 90}, {"A"}, true},
        {"from a button to within the margin past its right end", {200, 40}, {220 + 69, 40}, {"A"}, true},
        {"from a button to past the margin", {200, 40}, {220 + 71, 40}, {}, true},
        {"from a button out and back onto it", {40, 40}, {45, 42}, {"A"}, true},
        {"a tap", {40, 140}, {42, 141}, {"B"}, false},
        {"a swipe across the picture", {30, 240}, {110, 240}, {}, true},
        {"a tap on the picture", {60, 250}, {61, 251}, {"picture"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The geometry the case claims: the moved ones lift further than the threshold or go out first.
        ASSERT_TRUE(c.goesOut ||
                    std::hypot(c.to.x - c.from.x, c.to.y - c.from.y) <= UIScreenWindow::kDragThreshold);
        fired.clear();
        ASSERT_TRUE(shown->Press(c.from.x, c.from.y));
        if (c.goesOut) {
            shown->MoveTo(c.from.x + 30, c.from.y + 30);
        }
        EXPECT_EQ(shown->Release(c.to.x, c.to.y), !c.fired.empty());
        EXPECT_EQ(fired, c.fired);
    }
}

// A capped picture whose caps reach past it covers its whole view; a tool bar's background keeps its top
// cap and stretches the rest.
TEST_F(DesktopMotionTest, CappedPicturesCoverTheirViewsAndKeepTheirCaps) {
    // Caps as large as the picture, and larger.
    for (const double cap : {10.0, 14.0}) {
        SCOPED_TRACE(cap);
        UIImageView view(CGRect(0, 0, 40, 40));
        view.setImage(TwoBandPicture(10, 10, 5));
        view.setImageCaps({cap, cap});
        const UIImage picture = UIViewPainter::Render(view);
        int holes = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                holes += PixelAt(picture, x, y).a < 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(holes, 0);
        // The top cap rows at their size, the last row stretched below.
        EXPECT_EQ(PixelAt(picture, 2, 2).r, 255);
        EXPECT_EQ(PixelAt(picture, 2, 30).b, 255);
    }

    UIToolbar bar(CGRect(0, 0, 100, 44));
    bar.backgroundImage = TwoBandPicture(4, 20, 10);
    bar.backgroundImageInsets = {10, 0, 0, 0};
    const UIImage painted = UIViewPainter::Render(bar);
    EXPECT_EQ(PixelAt(painted, 50, 5).r, 255) << "the top cap keeps its 10 rows";
    EXPECT_EQ(PixelAt(painted, 50, 15).b, 255) << "the rest stretches below it";
    EXPECT_EQ(PixelAt(painted, 50, 40).b, 255);
}

} // namespace DesktopMotionTests
} // namespace
