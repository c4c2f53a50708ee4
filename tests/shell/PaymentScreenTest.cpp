// The payment screens are presented over the shell's platform controller; on the desktop they show in a
// window over the game's and take its clicks.
#include "tests/shell/ShellFixture.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/ui/UIViewController.h"
#include "shell/ViewController.h"

namespace ShellTests {
namespace {

class PaymentScreenTest : public ShellTest {};

TEST_F(PaymentScreenTest, WhatThePlatformControllerPresentsShowsOverTheGameAndTakesClicks) {
    Shell::ViewController controller;
    Platform::UIViewController* platform = controller.GetPlatformController();
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(controller.GetPaymentScreen(), nullptr);

    auto screen = std::make_shared<Platform::UIViewController>();
    auto button = Platform::UIButton::buttonWithFrame({20, 20, 100, 40});
    int presses = 0;
    button->setAction([&](Platform::UIButton&) { ++presses; });
    screen->view()->addSubview(button);
    ASSERT_TRUE(platform->presentViewController(screen, false, nullptr));
    Platform::UIScreenWindow* window = controller.GetPaymentScreen()->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(window->Click(70, 40));
    EXPECT_EQ(presses, 1);

    ASSERT_TRUE(platform->dismissViewControllerAnimated(false, nullptr));
    EXPECT_EQ(controller.GetPaymentScreen()->GetWindow(), nullptr);
}

} // namespace
} // namespace ShellTests
