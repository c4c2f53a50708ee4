#include "platform/foundation/MainQueue.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIImage.h"
#include "sdk/messenger_a/UINotifyView.h"

#include <gtest/gtest.h>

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
    RunTo(1.5);
    EXPECT_DOUBLE_EQ(toast->currentOpacity(), 0.75) << "held";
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

} // namespace
