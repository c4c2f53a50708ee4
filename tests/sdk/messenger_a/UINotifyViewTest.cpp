#include "platform/foundation/MainQueue.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewPainter.h"
#include "sdk/messenger_a/UINotifyView.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

std::shared_ptr<const Platform::UIImage> Picture(int side) {
    return std::make_shared<const Platform::UIImage>(*Platform::UIImage::FromPixels(
        side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4)));
}

class UINotifyViewTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::MainQueue::GetInstance().UseTestClock(0.0); }
    static double Width(const std::string& text) {
        return Platform::TextMeasure::GetInstance().WidthOf(text,
                                                            Platform::UIFont::boldSystemFontOfSize(14.0));
    }
    // Moves the clock to `seconds` after the start, running what is due on the way.
    void RunTo(double seconds) {
        auto& queue = Platform::MainQueue::GetInstance();
        queue.AdvanceClock(seconds - queue.Now());
        queue.Drain();
    }
};

TEST_F(UINotifyViewTest, PictureAndTextFormOneCentredGroup) {
    const std::string text = "设置成功";
    const double tw = Width(text);
    ASSERT_GT(tw, 0.0) << "DejaVu Sans Bold measures the text";
    auto toast = UINotifyView::notifyViewWithImage(Picture(40), text);
    const auto image = toast->imageView().frame();
    EXPECT_EQ(image, Platform::CGRect((280 - 20 - tw) / 2, 12.5, 20, 20));
    EXPECT_EQ(toast->textLabel().frame(), Platform::CGRect(image.origin.x + 20, 0, tw, 45));
    EXPECT_EQ(toast->roundness(), 10.0);
    EXPECT_EQ(toast->backgroundView().cornerRadius(), 10.0);

    // A longer text moves the picture left by half the growth; a larger picture keeps the view's size.
    toast->setText(text + text);
    EXPECT_DOUBLE_EQ(toast->imageView().frame().origin.x, image.origin.x - (Width(text + text) - tw) / 2);
    toast->setImage(Picture(80));
    EXPECT_EQ(toast->imageView().frame().size, (Platform::CGSize{20, 20}));

    toast->setCurrentOpacity(0.3);
    EXPECT_EQ(toast->imageView().alpha(), 1.0);
    EXPECT_EQ(toast->textLabel().alpha(), 1.0);
    EXPECT_EQ(toast->backgroundView().backgroundColor(), (Platform::UIColor{0, 0, 0, 0.3}));

    auto empty = UINotifyView::notifyViewWithImage(nullptr, std::nullopt);
    EXPECT_EQ(empty->imageView().frame(), Platform::CGRect(140, 22.5, 0, 0));
}

TEST_F(UINotifyViewTest, OnePresentationEndsAtTwoSeconds) {
    auto toast = UINotifyView::notifyViewWithImage(Picture(40), std::string("t"));
    int completions = 0;
    toast->presentWithDuration(1.0, 0.5, nullptr, [&completions] { ++completions; });
    EXPECT_TRUE(toast->isAnimating());
    RunTo(0.5);
    EXPECT_DOUBLE_EQ(toast->currentOpacity(), 0.75);
    RunTo(1.49);
    EXPECT_DOUBLE_EQ(toast->currentOpacity(), 0.75) << "held";
    RunTo(1.5);
    EXPECT_DOUBLE_EQ(toast->backgroundView().presentation().backgroundColor.alpha, 0.75)
        << "the fade-out starts from the hold";
    RunTo(1.99);
    EXPECT_TRUE(toast->isAnimating());
    RunTo(2.0);
    EXPECT_FALSE(toast->isAnimating());
    EXPECT_EQ(toast->currentOpacity(), 0.0);
    EXPECT_EQ(completions, 1);

    // A fade cut short leaves the flag set and calls nothing.
    toast->presentWithDuration(1.0, 0.5, nullptr, [&completions] { ++completions; });
    RunTo(2.2);
    toast->CancelAnimations();
    RunTo(2.7);
    RunTo(5.0);
    EXPECT_TRUE(toast->isAnimating());
    EXPECT_EQ(completions, 1);
}

// The fades are view animations: the model takes the new opacity at once, the screen shows the opacities
// between, and a painted picture half way shows the box half as dark.
TEST_F(UINotifyViewTest, FadesPassThroughTheOpacitiesBetween) {
    auto toast = UINotifyView::notifyViewWithImage(Picture(40), std::string("t"));
    const auto painted = [&toast] {
        const Platform::UIImage picture = Platform::UIViewPainter::Render(*toast);
        // Inside the box, clear of the picture and the text.
        return static_cast<int>(
            picture.GetPixels()[(5 * static_cast<std::size_t>(picture.GetWidth()) + 20) * 4 + 3]);
    };
    const auto fadeOf = [](const Platform::UIView& view,
                           const char* keyPath) -> const Platform::UIView::Animation* {
        for (const auto& animation : view.animations()) {
            if (animation.keyPath == keyPath && animation.blockId != 0) {
                return &animation;
            }
        }
        return nullptr;
    };
    toast->presentWithDuration(1.0, 0.5, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(toast->currentOpacity(), 0.75) << "the model is where the fade ends";
    const Platform::UIView::Animation* fade = fadeOf(toast->backgroundView(), "backgroundColor");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration, 0.5);
    ASSERT_NE(fadeOf(toast->textLabel(), "opacity"), nullptr);
    RunTo(0.25);
    const double fadingIn = toast->backgroundView().presentation().backgroundColor.alpha;
    EXPECT_GT(fadingIn, 0.0);
    EXPECT_LT(fadingIn, 0.75);
    EXPECT_GT(toast->textLabel().presentationAlpha(), 0.0);
    EXPECT_LT(toast->textLabel().presentationAlpha(), 1.0);
    const int halfIn = painted();
    EXPECT_GT(halfIn, 20);
    EXPECT_LT(halfIn, 170);
    RunTo(0.5);
    EXPECT_NEAR(painted(), 0.75 * 255, 1.0);
    RunTo(1.5);
    RunTo(1.75);
    const double fadingOut = toast->backgroundView().presentation().backgroundColor.alpha;
    EXPECT_GT(fadingOut, 0.0);
    EXPECT_LT(fadingOut, 0.75);
    EXPECT_GT(toast->imageView().presentationAlpha(), 0.0);
    EXPECT_LT(toast->imageView().presentationAlpha(), 1.0);
    const int halfOut = painted();
    EXPECT_GT(halfOut, 20);
    EXPECT_LT(halfOut, 170);
    RunTo(2.0);
    EXPECT_EQ(toast->backgroundView().presentation().backgroundColor.alpha, 0.0);
    EXPECT_EQ(painted(), 0);
    EXPECT_FALSE(toast->isAnimating());
}

TEST_F(UINotifyViewTest, BorderIsDrawnInItsColour) {
    auto toast = UINotifyView::notifyViewWithImage(nullptr, std::nullopt);
    toast->setBorderColor(Platform::UIColor::FromBytes(255, 0, 0));
    const Platform::UIImage picture = Platform::UIViewPainter::Render(*toast, 2.0);
    ASSERT_EQ(picture.GetWidth(), 560);
    ASSERT_GE(picture.GetHeight(), 90);
    const auto pixel = [&picture](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * picture.GetWidth() + x) * 4;
        return std::array<int, 4>{picture.GetPixels()[at], picture.GetPixels()[at + 1],
                                  picture.GetPixels()[at + 2], picture.GetPixels()[at + 3]};
    };
    // One point wide along each straight edge; the inside stays clear.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{280, 0}, {280, 89}, {0, 45}, {559, 45}}) {
        EXPECT_EQ(pixel(x, y), (std::array<int, 4>{255, 0, 0, 255})) << x << "," << y;
    }
    EXPECT_EQ(pixel(280, 45)[3], 0);
    EXPECT_EQ(pixel(280, 3)[3], 0);
}

} // namespace
