#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "sdk/payment/CommonUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace PaymentTest {
namespace {

using Rgba = std::array<int, 4>;

constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

Rgba PixelAt(const Platform::UIImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        ADD_FAILURE() << "no pixel " << x << "," << y << " in a " << image.GetWidth() << "x"
                      << image.GetHeight() << " picture";
        return {-1, -1, -1, -1};
    }
    const std::size_t at = (static_cast<std::size_t>(y) * image.GetWidth() + x) * 4;
    const auto& pixels = image.GetPixels();
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

std::shared_ptr<Platform::UIView> ColouredView(const Platform::CGRect& frame, const Rgba& colour) {
    auto view = std::make_shared<Platform::UIView>(frame);
    view->setBackgroundColor(Platform::UIColor::FromBytes(colour[0], colour[1], colour[2], colour[3]));
    return view;
}

// A 40 × 60 point screen at scale 2 whose quadrants each show a colour of their own, drawn by three windows:
// the first paints red with blue and white quadrants on the left, the second (turned half round about its
// centre) puts its top-left green square at the bottom right, and a hidden yellow one shows nothing.
class PayScreenPictureTest : public ::testing::Test {
public:
    void SetUp() override {
        Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
        screen.SetBounds(40.0, 60.0);
        screen.SetScale(2.0);
        screen.SetStatusBarFrame(0.0, 0.0, 40.0, 10.0);
    }

    void ShowQuadrants() {
        first = std::make_shared<Platform::UIWindow>(Platform::CGRect(0.0, 0.0, 40.0, 60.0));
        first->setBackgroundColor(Platform::UIColor::FromBytes(255, 0, 0));
        first->addSubview(ColouredView({0.0, 0.0, 20.0, 30.0}, kBlue));
        first->addSubview(ColouredView({0.0, 30.0, 20.0, 30.0}, kWhite));
        first->makeKeyAndVisible();
        turned = std::make_shared<Platform::UIWindow>(Platform::CGRect(0.0, 0.0, 40.0, 60.0));
        turned->addSubview(ColouredView({0.0, 0.0, 20.0, 30.0}, kGreen));
        turned->setTransform(Platform::CGAffineTransform::Rotation(std::numbers::pi));
        turned->makeKeyAndVisible();
        hidden = std::make_shared<Platform::UIWindow>(Platform::CGRect(0.0, 0.0, 40.0, 60.0));
        hidden->setBackgroundColor(Platform::UIColor::FromBytes(255, 255, 0));
        hidden->makeKeyAndVisible();
        hidden->setHidden(true);
    }

    std::shared_ptr<Platform::UIWindow> first;
    std::shared_ptr<Platform::UIWindow> turned;
    std::shared_ptr<Platform::UIWindow> hidden;
};

TEST_F(PayScreenPictureTest, ThePictureDrawsTheWindowsInOrderAndTurnsWithTheInterfaceBelowEight) {
    ShowQuadrants();
    struct Case {
        const char* version;
        long orientation;
        int width;
        int height;
        Rgba topLeft;
        Rgba topRight;
        Rgba bottomLeft;
        Rgba bottomRight;
    };
    // Quadrants as drawn: blue, red / white, green. "Left" shows the pixels turned a quarter
    // counter-clockwise, "right" a quarter clockwise, "down" half round; from 8.0 the picture stays as drawn.
    const Case cases[] = {
        {"9.3", 1, 80, 120, kBlue, kRed, kWhite, kGreen}, {"9.3", 3, 80, 120, kBlue, kRed, kWhite, kGreen},
        {"8.0", 2, 80, 120, kBlue, kRed, kWhite, kGreen}, {"7.1", 1, 80, 120, kBlue, kRed, kWhite, kGreen},
        {"7.1", 2, 80, 120, kGreen, kWhite, kRed, kBlue}, {"7.1", 3, 120, 80, kRed, kGreen, kBlue, kWhite},
        {"7.1", 4, 120, 80, kWhite, kBlue, kGreen, kRed}, {"6.1", 0, 80, 120, kBlue, kRed, kWhite, kGreen},
        {"6.1", 2, 80, 120, kGreen, kWhite, kRed, kBlue}, {"6.1", 3, 120, 80, kWhite, kBlue, kGreen, kRed},
        {"6.1", 4, 120, 80, kRed, kGreen, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " orientation " + std::to_string(c.orientation));
        Platform::ScreenFacts::GetInstance().SetSystemVersion(c.version);
        const std::shared_ptr<const Platform::UIImage> picture =
            CommonUtility::getScreenShotsImage(c.orientation);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->GetWidth(), c.width);
        ASSERT_EQ(picture->GetHeight(), c.height);
        const int left = c.width / 4;
        const int right = c.width * 3 / 4;
        const int top = c.height / 4;
        const int bottom = c.height * 3 / 4;
        EXPECT_EQ(PixelAt(*picture, left, top), c.topLeft);
        EXPECT_EQ(PixelAt(*picture, right, top), c.topRight);
        EXPECT_EQ(PixelAt(*picture, left, bottom), c.bottomLeft);
        EXPECT_EQ(PixelAt(*picture, right, bottom), c.bottomRight);
        // The turned window's green square covers its quadrant to the pixel, and no more.
        if (c.version == std::string("9.3")) {
            EXPECT_EQ(PixelAt(*picture, 40, 60), kGreen);
            EXPECT_EQ(PixelAt(*picture, 39, 60), kWhite);
            EXPECT_EQ(PixelAt(*picture, 40, 59), kRed);
        }
    }
}

TEST_F(PayScreenPictureTest, WithoutWindowsThePictureIsClearAndWithoutAScreenThereIsNone) {
    Platform::ScreenFacts::GetInstance().SetSystemVersion("9.3");
    const std::shared_ptr<const Platform::UIImage> empty = CommonUtility::getScreenShotsImage(1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetWidth(), 80);
    EXPECT_EQ(empty->GetHeight(), 120);
    EXPECT_EQ(std::count(empty->GetPixels().begin(), empty->GetPixels().end(), 0),
              static_cast<std::ptrdiff_t>(empty->GetPixels().size()));

    Platform::ScreenFacts::GetInstance().SetBounds(0.0, 0.0);
    EXPECT_EQ(CommonUtility::getScreenShotsImage(1), nullptr);
    // Below 8.0 the turn has nothing to turn either.
    Platform::ScreenFacts::GetInstance().SetSystemVersion("7.1");
    EXPECT_EQ(CommonUtility::getScreenShotsImage(3), nullptr);
}

TEST_F(PayScreenPictureTest, TheBlurViewIsTheOpaqueColourBelowSevenAndATranslucentBarFromSeven) {
    struct Case {
        const char* version;
        Platform::UIColor colour;
        Rgba painted;
    };
    const Case cases[] = {
        {"6.1", {1.0, 0.0, 0.0, 0.3}, {255, 0, 0, 255}},
        {"6.9", {0.0, 0.0, 1.0, 0.0}, {0, 0, 255, 255}},
        {"7.0", {1.0, 0.0, 0.0, 0.3}, {247, 247, 247, 230}},
        {"10.2", {0.0, 0.0, 1.0, 1.0}, {247, 247, 247, 230}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Platform::ScreenFacts::GetInstance().SetSystemVersion(c.version);
        const std::shared_ptr<Platform::UIView> view = CommonUtility::blurViewWithColor(c.colour);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->frame(), Platform::CGRect());
        EXPECT_TRUE(view->userInteractionEnabled());
        view->setFrame({0.0, 0.0, 4.0, 4.0});
        const std::optional<Platform::UIImage> picture = Platform::RenderViews({view.get()}, {4.0, 4.0}, 1.0);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(PixelAt(*picture, 0, 0), c.painted);
        EXPECT_EQ(PixelAt(*picture, 3, 3), c.painted);
    }
}

TEST_F(PayScreenPictureTest, TheTransparentBackgroundIsTheDimmedScreenBehindTheControllersViews) {
    // The screen: red with a yellow strip as thick as the status bar at its top.
    auto window = std::make_shared<Platform::UIWindow>(Platform::CGRect(0.0, 0.0, 40.0, 60.0));
    window->setBackgroundColor(Platform::UIColor::FromBytes(255, 0, 0));
    window->addSubview(ColouredView({0.0, 0.0, 40.0, 10.0}, kYellow));
    window->makeKeyAndVisible();

    constexpr Rgba kDimRed{128, 0, 0, 255};
    constexpr Rgba kDimYellow{128, 128, 0, 255};
    struct Case {
        const char* version;
        long orientation;
        Platform::CGRect backdropFrame;
        int pictureWidth;
        int pictureHeight;
        // Drawn from the controller's view: near its top-left and right of it along the first rows.
        Rgba topLeft;
        Rgba farFromTopLeft;
    };
    const Case cases[] = {
        // As drawn from 8.0, whatever the orientation: the strip stays on top.
        {"9.3", 1, {0.0, 0.0, 40.0, 60.0}, 80, 120, kDimYellow, kDimYellow},
        {"9.3", 3, {0.0, 0.0, 40.0, 60.0}, 80, 120, kDimYellow, kDimYellow},
        // Landscape below 8.0: bounds swapped, and the strip turned to the left edge.
        {"7.1", 3, {0.0, 0.0, 60.0, 40.0}, 120, 80, kDimYellow, kDimRed},
        {"7.1", 1, {0.0, 0.0, 40.0, 60.0}, 80, 120, kDimYellow, kDimYellow},
        // Below 7.0 the status bar strip is cut off.
        {"6.1", 1, {0.0, 0.0, 40.0, 60.0}, 80, 100, kDimRed, kDimRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " orientation " + std::to_string(c.orientation));
        Platform::ScreenFacts::GetInstance().SetSystemVersion(c.version);
        Platform::UIViewController controller;
        auto content = std::make_shared<Platform::UIView>(Platform::CGRect(30.0, 50.0, 5.0, 5.0));
        controller.view()->addSubview(content);

        CommonUtility::setTransparentBackground(controller, 0.5, c.orientation);

        EXPECT_EQ(controller.modalTransitionStyle(), Platform::UIModalTransitionStyle::kCrossDissolve);
        const auto& subviews = controller.view()->subviews();
        ASSERT_EQ(subviews.size(), 2u);
        EXPECT_EQ(subviews[1], content);
        const auto* backdrop = dynamic_cast<const Platform::UIImageView*>(subviews[0].get());
        ASSERT_NE(backdrop, nullptr);
        EXPECT_TRUE(backdrop->clipsToBounds());
        EXPECT_EQ(backdrop->frame(), c.backdropFrame);
        ASSERT_NE(backdrop->image(), nullptr);
        EXPECT_EQ(backdrop->image()->GetWidth(), c.pictureWidth);
        EXPECT_EQ(backdrop->image()->GetHeight(), c.pictureHeight);
        ASSERT_EQ(backdrop->subviews().size(), 1u);
        const Platform::UIView& dim = *backdrop->subviews()[0];
        EXPECT_EQ(dim.frame(),
                  Platform::CGRect(0.0, 0.0, c.backdropFrame.size.width, c.backdropFrame.size.height));
        EXPECT_EQ(dim.backgroundColor(), (Platform::UIColor{0.0, 0.0, 0.0, 0.5}));

        const std::optional<Platform::UIImage> drawn =
            Platform::RenderViews({controller.view().get()}, {60.0, 60.0}, 1.0);
        ASSERT_TRUE(drawn.has_value());
        EXPECT_EQ(PixelAt(*drawn, 1, 1), c.topLeft);
        EXPECT_EQ(PixelAt(*drawn, 30, 1), c.farFromTopLeft);
        EXPECT_EQ(PixelAt(*drawn, 20, 30), kDimRed);
        // The controller's own view stays on top of the backdrop.
        content->setBackgroundColor(Platform::UIColor::FromBytes(0, 0, 255));
        const std::optional<Platform::UIImage> covered =
            Platform::RenderViews({controller.view().get()}, {60.0, 60.0}, 1.0);
        ASSERT_TRUE(covered.has_value());
        EXPECT_EQ(PixelAt(*covered, 32, 52), kBlue);
    }
}

} // namespace
} // namespace PaymentTest
