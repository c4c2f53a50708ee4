#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <optional>

namespace {
namespace UIViewLayerTests {

using namespace Platform;

// A view that counts its layouts.
class CountingView : public UIView {
public:
    using UIView::UIView;
    void layoutSubviews() override { ++layouts; }
    int layouts = 0;
};

TEST(UIViewLayerTest, SubviewsKeepOrderAndTagsAreFoundReceiverFirstThenDepthFirst) {
    auto root = std::make_shared<CountingView>(CGRect(0, 0, 100, 100));
    auto a = std::make_shared<UIView>();
    auto b = std::make_shared<UIView>();
    auto deep = std::make_shared<UIView>();
    a->setTag(1);
    b->setTag(2);
    deep->setTag(2);
    root->addSubview(b);
    root->insertSubviewAtIndex(a, 0);
    a->addSubview(deep);
    ASSERT_EQ(root->subviews().size(), 2u);
    EXPECT_EQ(root->subviews()[0], a);
    EXPECT_EQ(root->viewWithTag(2), deep.get());
    EXPECT_EQ(root->viewWithTag(0), root.get());
    EXPECT_EQ(root->viewWithTag(9), nullptr);
    // Moving a view takes it out of its old superview.
    b->addSubview(deep);
    EXPECT_TRUE(a->subviews().empty());
    EXPECT_EQ(deep->superview(), b.get());
    deep->removeFromSuperview();
    EXPECT_EQ(deep->superview(), nullptr);

    root->layoutIfNeeded();
    EXPECT_EQ(root->layouts, 1);
    root->layoutIfNeeded();
    EXPECT_EQ(root->layouts, 1);
    root->setFrame({5, 5, 100, 100});
    root->layoutIfNeeded();
    EXPECT_EQ(root->layouts, 1);
    root->setFrame({5, 5, 120, 100});
    root->layoutIfNeeded();
    EXPECT_EQ(root->layouts, 2);
}

TEST(UIViewLayerTest, LabelsMeasureWithDejaVuSans) {
    TextMeasure& measure = TextMeasure::GetInstance();
    const UIFont font = UIFont::systemFontOfSize(20.0);
    ASSERT_TRUE(measure.IsAvailable(font)) << "DejaVu Sans is needed";
    // Advances scale with the size; a line is the face's ascender to descender.
    EXPECT_NEAR(measure.WidthOf("Hello", UIFont::systemFontOfSize(40.0)),
                2.0 * measure.WidthOf("Hello", font), 1e-9);
    EXPECT_GT(measure.LineHeight(font), 20.0);
    EXPECT_LT(measure.LineHeight(font), 26.0);
    EXPECT_EQ(measure.WidthOf("", font), 0.0);

    const double word = measure.WidthOf("word ", font);
    const std::vector<std::string> lines = measure.WrapLines("word word word", font, word * 2.0 + 1.0);
    EXPECT_EQ(lines, (std::vector<std::string>{"word word ", "word"}));
    EXPECT_EQ(measure.WrapLines("a\nb", font, 0.0), (std::vector<std::string>{"a", "b"}));
    const CGSize two = measure.SizeOf("word word word", font, {word * 2.0 + 1.0, 0.0});
    EXPECT_NEAR(two.height, 2.0 * measure.LineHeight(font), 1e-9);
    const CGSize cut = measure.SizeOf("word word word", font, {word * 2.0 + 1.0, 0.0}, 1);
    EXPECT_NEAR(cut.height, measure.LineHeight(font), 1e-9);

    const double narrow = measure.WidthOf("abcd...", font);
    EXPECT_EQ(measure.Truncate("abcdefghij", font, narrow, NSLineBreakMode::kByTruncatingTail), "abcd...");
    EXPECT_EQ(measure.Truncate("abc", font, 1000.0, NSLineBreakMode::kByTruncatingMiddle), "abc");
    // Broken UTF-8 counts as replacement characters, never read past the end.
    EXPECT_EQ(TextMeasure::DecodeUtf8("a\xE4\xB8"), (std::vector<char32_t>{U'a', 0xFFFD}));
    EXPECT_EQ(TextMeasure::DecodeUtf8("\xFF"
                                      "b"),
              (std::vector<char32_t>{0xFFFD, U'b'}));
    EXPECT_EQ(TextMeasure::EncodeUtf8(TextMeasure::DecodeUtf8("金币×10")), "金币×10");

    UILabel label(CGRect(3, 4, 0, 0));
    label.setFont(font);
    label.setText("Hello");
    label.sizeToFit();
    EXPECT_EQ(label.frame().origin, (CGPoint{3, 4}));
    EXPECT_EQ(label.frame().size.width, std::ceil(measure.WidthOf("Hello", font)));
}

// DejaVu Sans has no Chinese: the SDKs' texts take those glyphs from the CJK fallback face, measured and
// drawn, while Latin text keeps its own face.
TEST(UIViewLayerTest, ChineseTextDrawsFromTheFallbackFace) {
    TextMeasure& measure = TextMeasure::GetInstance();
    const UIFont font = UIFont::systemFontOfSize(20.0);
    const std::string chinese = "服务器地址";
    // A CJK ideograph is about one em wide; a missing glyph would measure as the face's box.
    EXPECT_NEAR(measure.WidthOf(chinese, font), 5 * 20.0, 5.0);
    const TextMeasure::LineMask mask = measure.RenderLine(chinese, font, 1.0);
    ASSERT_GT(mask.width, 0);
    // Each glyph is drawn: ink in every fifth of the line.
    for (int glyph = 0; glyph < 5; ++glyph) {
        int ink = 0;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = glyph * mask.width / 5; x < (glyph + 1) * mask.width / 5; ++x) {
                ink += mask.coverage[static_cast<std::size_t>(y) * mask.width + x] > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 20) << "glyph " << glyph;
    }
    // Latin text measures the same with Chinese beside it, and the faces are back at their measuring size.
    const double hello = measure.WidthOf("Hello", font);
    EXPECT_NEAR(measure.WidthOf("Hello" + chinese, font), hello + measure.WidthOf(chinese, font), 1e-9);
    EXPECT_EQ(measure.WidthOf("Hello", font), hello);
}

TEST(UIViewLayerTest, ControllersNameTheirOrientationsAndWindowsDrawTheirViews) {
    ScreenFacts::GetInstance().SetBounds(40.0, 20.0);
    ScreenFacts::GetInstance().SetScale(2.0);
    UIViewController controller;
    EXPECT_EQ(controller.view()->frame().size, (CGSize{40.0, 20.0}));
    EXPECT_TRUE(controller.shouldAutorotateToInterfaceOrientation(3));

    UIWindow window(CGRect(0, 0, 40, 20));
    window.setBackgroundColor(UIColor::White());
    auto red = std::make_shared<UIView>(CGRect(10, 0, 10, 10));
    red->setBackgroundColor(UIColor::FromBytes(255, 0, 0));
    auto hidden = std::make_shared<UIView>(CGRect(0, 0, 40, 20));
    hidden->setBackgroundColor(UIColor::Black());
    hidden->setHidden(true);
    window.addSubview(red);
    window.addSubview(hidden);
    window.makeKeyAndVisible();
    EXPECT_EQ(UIWindow::GetKeyWindow(), &window);
    const std::optional<UIImage> picture = RenderScreen();
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->GetWidth(), 80);
    ASSERT_EQ(picture->GetHeight(), 40);
    const auto pixel = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * 80 + x) * 4;
        return std::vector<int>{picture->GetPixels()[at], picture->GetPixels()[at + 1],
                                picture->GetPixels()[at + 2], picture->GetPixels()[at + 3]};
    };
    EXPECT_EQ(pixel(30, 5), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(5, 5), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(pixel(30, 30), (std::vector<int>{255, 255, 255, 255}));
    // A quarter turn about the centre stands the square on the same place.
    red->setTransform(CGAffineTransform::Rotation(std::numbers::pi / 2.0));
    EXPECT_EQ(RenderScreen()->GetPixels()[(5 * 80 + 30) * 4 + 1], 0);
    window.resignVisible();
    EXPECT_TRUE(UIWindow::GetWindows().empty());
}

TEST(UIViewLayerTest, ATapGoesToTheDeepestViewWithRecognisers) {
    MainQueue& queue = MainQueue::GetInstance();
    queue.UseTestClock(1.0);
    auto root = std::make_shared<UIView>(CGRect(0, 0, 100, 100));
    auto child = std::make_shared<UIView>(CGRect(50, 50, 50, 50));
    root->addSubview(child);
    int rootTaps = 0;
    int childDoubles = 0;
    root->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(1, [&](auto&) { ++rootTaps; }));
    child->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(2, [&](auto&) { ++childDoubles; }));
    EXPECT_TRUE(root->TapAt({10, 10}));
    EXPECT_EQ(rootTaps, 1);
    EXPECT_TRUE(root->TapAt({60, 60}));
    queue.AdvanceClock(0.1);
    EXPECT_TRUE(root->TapAt({60, 60}));
    EXPECT_EQ(childDoubles, 1);
    // Taps further apart than the interval are two sequences.
    queue.AdvanceClock(1.0);
    queue.Drain();
    root->TapAt({60, 60});
    queue.AdvanceClock(1.0);
    queue.Drain();
    root->TapAt({60, 60});
    EXPECT_EQ(childDoubles, 1);
    child->setHidden(true);
    EXPECT_TRUE(root->TapAt({60, 60}));
    EXPECT_EQ(rootTaps, 2);
    queue.AdvanceClock(1.0);
    queue.Drain();
}

// A touch goes to the topmost visible, interaction-enabled view under it, which keeps it from the views
// beneath even when it recognises nothing; labels and image views take touches only once enabled for them.
// Under each overlay: a scroll view holding a button.
TEST(UIViewLayerTest, TheTopmostViewThatTakesTouchesKeepsThemFromTheViewsBeneath) {
    MainQueue& queue = MainQueue::GetInstance();
    queue.UseTestClock(1.0);
    enum class Kind { kView, kLabel, kImage };
    struct Case {
        const char* name;
        Kind kind;
        // Interaction set on the overlay (none: its kind's default).
        std::optional<bool> interaction;
        bool recogniser;
        bool hidden;
        double alpha;
        // What a tap and a drag at the overlay's middle reach.
        int presses;
        int overlayTaps;
        bool drags;
    };
    const Case cases[] = {
        {"a plain view", Kind::kView, std::nullopt, false, false, 1.0, 0, 0, false},
        {"a label", Kind::kLabel, std::nullopt, false, false, 1.0, 1, 0, true},
        {"an image view", Kind::kImage, std::nullopt, false, false, 1.0, 1, 0, true},
        {"an image view enabled", Kind::kImage, true, false, false, 1.0, 0, 0, false},
        {"a label with a recogniser", Kind::kLabel, std::nullopt, true, false, 1.0, 1, 0, true},
        {"an image view with a recogniser, enabled", Kind::kImage, true, true, false, 1.0, 0, 1, false},
        {"a plain view without interaction", Kind::kView, false, true, false, 1.0, 1, 0, true},
        {"a hidden view", Kind::kView, std::nullopt, true, true, 1.0, 1, 0, true},
        {"a view all but transparent", Kind::kView, std::nullopt, true, false, 0.005, 1, 0, true},
        {"a view just over the transparent", Kind::kView, std::nullopt, true, false, 0.02, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<UIView>(CGRect(0, 0, 100, 100));
        auto scroll = std::make_shared<UIScrollView>(CGRect(0, 0, 100, 100));
        scroll->setContentSize({100, 200});
        root->addSubview(scroll);
        auto button = UIButton::buttonWithFrame({10, 10, 80, 30});
        int presses = 0;
        button->setAction([&](UIButton&) { ++presses; });
        scroll->addSubview(button);
        std::shared_ptr<UIView> overlay;
        if (c.kind == Kind::kLabel) {
            overlay = std::make_shared<UILabel>(CGRect(0, 0, 100, 50));
        } else if (c.kind == Kind::kImage) {
            overlay = std::make_shared<UIImageView>(CGRect(0, 0, 100, 50));
        } else {
            overlay = std::make_shared<UIView>(CGRect(0, 0, 100, 50));
        }
        if (c.interaction) {
            overlay->setUserInteractionEnabled(*c.interaction);
        }
        int overlayTaps = 0;
        if (c.recogniser) {
            overlay->addGestureRecognizer(
                std::make_shared<UITapGestureRecognizer>(1, [&](auto&) { ++overlayTaps; }));
        }
        overlay->setHidden(c.hidden);
        overlay->setAlpha(c.alpha);
        root->addSubview(overlay);

        EXPECT_EQ(root->TapAt({50, 25}), c.presses + c.overlayTaps > 0);
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(overlayTaps, c.overlayTaps);
        EXPECT_EQ(root->ScrollViewAt({50, 25}, nullptr), c.drags ? scroll.get() : nullptr);
        // Below the overlay the scroll view has the touch in every case.
        EXPECT_EQ(root->ScrollViewAt({50, 75}, nullptr), scroll.get());
        queue.AdvanceClock(1.0);
        queue.Drain();
    }
    queue.UseSystemClock();
}

} // namespace UIViewLayerTests
} // namespace
