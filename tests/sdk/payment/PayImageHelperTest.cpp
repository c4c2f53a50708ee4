#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIImage.h"
#include "sdk/payment/RZCorraImageHelper.h"
#include "sdk/payment/UICornerTextView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

TEST(PayImageHelperTest, SizesFitFillAndKeepTheirSidesWithinLimits) {
    struct Fit {
        Platform::CGSize size;
        Platform::CGSize box;
        Platform::CGSize fitted;
    };
    const Fit fits[] = {
        {{400, 300}, {200, 200}, {200, 150}},
        {{100, 50}, {200, 200}, {100, 50}},
        {{300, 400}, {200, 200}, {150, 200}},
        {{0, 0}, {200, 200}, {0, 0}},
    };
    for (const Fit& f : fits) {
        const Platform::CGSize fitted = RZCorraImageHelper::fitSize(f.size, f.box);
        EXPECT_NEAR(fitted.width, f.fitted.width, 1e-9) << f.size.width << "x" << f.size.height;
        EXPECT_NEAR(fitted.height, f.fitted.height, 1e-9) << f.size.width << "x" << f.size.height;
    }
    EXPECT_EQ(RZCorraImageHelper::getFitIntSize({333, 100}, {100, 100}), (Platform::CGSize{100, 30}));

    struct Fill {
        Platform::CGSize size;
        Platform::CGSize box;
        Platform::CGRect filled;
    };
    const Fill fills[] = {
        {{400, 100}, {200, 200}, {-300, 0, 800, 200}},
        {{100, 100}, {50, 50}, {0, 0, 50, 50}},
        {{300, 300}, {200, 100}, {0, -50, 200, 200}},
        {{100, 100}, {300, 300}, {100, 100, 100, 100}},
    };
    for (const Fill& f : fills) {
        EXPECT_EQ(RZCorraImageHelper::getFillIntSize(f.size, f.box), f.filled)
            << f.size.width << "x" << f.size.height;
    }

    EXPECT_EQ(RZCorraImageHelper::fitSizeWithMaxShortSide({1200, 800}, 400), (Platform::CGSize{600, 400}));
    EXPECT_EQ(RZCorraImageHelper::fitSizeWithMaxShortSide({800, 1200}, 400), (Platform::CGSize{400, 600}));
    EXPECT_EQ(RZCorraImageHelper::fitSizeWithMaxShortSide({300, 200}, 400), (Platform::CGSize{300, 200}));
    EXPECT_EQ(RZCorraImageHelper::fitSizeWithMaxLongSide({800, 1200}, 600), (Platform::CGSize{400, 600}));
    EXPECT_EQ(RZCorraImageHelper::fitSizeWithMaxLongSide({1200, 800}, 600), (Platform::CGSize{600, 400}));

    EXPECT_FALSE(RZCorraImageHelper::isGif({0x47, 0x49, 0x46}));
    EXPECT_TRUE(RZCorraImageHelper::isGif({0x47, 0x49, 0x46, 0x38}));
    EXPECT_FALSE(RZCorraImageHelper::isGif({0x89, 0x50, 0x4E, 0x47}));
}

TEST(PayImageHelperTest, CompressionTriesAtMostSixQualities) {
    // Noise compresses badly, so every quality is tried before the budget is given up.
    std::vector<std::uint8_t> pixels(256 * 256 * 4);
    std::mt19937 noise(7);
    for (std::uint8_t& byte : pixels) {
        byte = static_cast<std::uint8_t>(noise());
    }
    const auto image = Platform::UIImage::FromPixels(256, 256, pixels);
    ASSERT_TRUE(image);
    int tries = 0;
    EXPECT_EQ(RZCorraImageHelper::compressImage(*image, 100, &tries), std::nullopt);
    EXPECT_EQ(tries, 6);
    const std::size_t best = image->JPEGRepresentation(1.0).size();
    const auto whole = RZCorraImageHelper::compressImage(*image, best, &tries);
    ASSERT_TRUE(whole);
    EXPECT_EQ(tries, 1);
    const auto smaller = RZCorraImageHelper::compressImage(*image, best - 1, &tries);
    ASSERT_TRUE(smaller);
    EXPECT_LT(smaller->size(), best);
    EXPECT_EQ(tries, 2);
}

TEST(PayImageHelperTest, TheRibbonLabelRunsAlongTheDiagonal) {
    Platform::ScreenFacts::GetInstance().SetSystemVersion("9.3");
    const auto ribbon = UICornerTextView::cornerTextView();
    ribbon->setFrame({0, 0, 100, 100});
    ribbon->label().setFrame({0, 0, 0, 20});
    ribbon->layoutSubviews();
    const Platform::UILabel& label = ribbon->label();
    EXPECT_EQ(label.tag(), 1);
    EXPECT_NEAR(label.bounds().size.width, 101.42, 0.01);
    EXPECT_NEAR(label.center().x, 53.54, 0.01);
    EXPECT_NEAR(label.center().y, 46.46, 0.01);
    EXPECT_NEAR(label.transform().GetAngle(), std::numbers::pi / 4.0, 1e-9);
}

} // namespace
