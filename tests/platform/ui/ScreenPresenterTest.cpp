/*
 * Presents a controller through a screen presenter and follows it from the window's appearance to
 * its dismissal. The controller logs button presses and each placement its overlay slot is given,
 * and the test compares these logs after every stage. Slot changes are followed by SyncShown
 * before the log is read, as that pass brings placements up to date.
 */
#include "platform/ui/UIButton.h"
#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/ui/UIViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace ScreenPresenterTests {

using namespace Platform;

// A presented controller: a red 200 × 100 screen with a button and a page slot at (20, 30).
class PresentedScreen : public UIViewController {
public:
    std::shared_ptr<UIButton> button = UIButton::buttonWithFrame({100, 60, 40, 20});
    std::shared_ptr<UIOverlayView> slot = std::make_shared<UIOverlayView>(CGRect(20, 30, 50, 40));
    std::vector<std::string> placements;
    int presses = 0;

protected:
    void loadView() override {
        setView(std::make_shared<UIView>(CGRect(0, 0, 200, 100)));
        view()->setBackgroundColor(UIColor::FromBytes(255, 0, 0));
        view()->addSubview(button);
        button->setAction([this](UIButton&) { ++presses; });
        view()->addSubview(slot);
        // Each record is the frame's origin cut to whole numbers, then the visibility, such as
        // "20,30 on".
        slot->setPlacement([this](const Platform::UIOverlayPlacement& placement) {
            placements.push_back(std::to_string(static_cast<int>(placement.frame.origin.x)) + "," +
                                 std::to_string(static_cast<int>(placement.frame.origin.y)) +
                                 (placement.visible ? " on" : " off"));
        });
    }
};

TEST(ScreenPresenterTest, APresentedControllerShowsInAWindowUntilDismissed) {
    UIViewController presenter;
    presenter.view()->setFrame({0, 0, 200, 100});
    UIScreenPresenter screen(presenter);
    EXPECT_EQ(screen.GetWindow(), nullptr);

    auto presented = std::make_shared<PresentedScreen>();
    ASSERT_TRUE(presenter.presentViewController(presented, false, nullptr));
    UIScreenWindow* window = screen.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    ASSERT_TRUE(window->GetPicture().has_value());
    const UIImage& picture = *window->GetPicture();
    ASSERT_EQ(picture.GetWidth(), 200);
    ASSERT_GT(picture.GetHeight(), 10);
    // Four bytes a pixel in rows of 200: point (10, 10) starts at byte (10 * 200 + 10) * 4 = 8040.
    // The size checks above keep this index valid, and the point is clear of both the button and
    // the slot.
    const std::uint8_t* pixel = &picture.GetPixels()[(10 * 200 + 10) * 4];
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    // The frame loop places its page.
    UIScreenWindow::SyncShown();
    EXPECT_EQ(presented->placements, std::vector<std::string>{"20,30 on"});

    // Clicks are taps on the tree.
    EXPECT_TRUE(window->Click(110, 70));
    // The point (110, 70) lies inside the button, which spans 100 to 140 across and 60 to 80 down.
    EXPECT_EQ(presented->presses, 1);

    // A slot hidden, slid out of the window, or taken out of the tree goes off screen.
    presented->placements.clear();
    presented->slot->setHidden(true);
    UIScreenWindow::SyncShown();
    // Shown again and moved before a single sync, the slot reports once, with its final state:
    // from -60 to -10 it lies wholly left of the window. It was off already, yet the new origin is
    // still reported.
    presented->slot->setHidden(false);
    presented->slot->setFrame({-60, 30, 50, 40});
    UIScreenWindow::SyncShown();
    presented->slot->setFrame({20, 30, 50, 40});
    UIScreenWindow::SyncShown();
    presented->slot->removeFromSuperview();
    UIScreenWindow::SyncShown();
    EXPECT_EQ(presented->placements,
              (std::vector<std::string>{"20,30 off", "-60,30 off", "20,30 on", "20,30 off"}));
    // Back in the tree and synced, the slot is on screen again before the dismissal. Clearing the
    // log afterwards drops that record, leaving just the one the dismissal causes.
    presented->view()->addSubview(presented->slot);
    UIScreenWindow::SyncShown();

    presented->placements.clear();
    ASSERT_TRUE(presenter.dismissViewControllerAnimated(false, nullptr));
    EXPECT_EQ(screen.GetWindow(), nullptr);
    UIScreenWindow::SyncShown();
    EXPECT_EQ(presented->placements, std::vector<std::string>{"20,30 off"});
}

} // namespace ScreenPresenterTests
} // namespace
