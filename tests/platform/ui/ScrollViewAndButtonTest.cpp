#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewPainter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace {
namespace ScrollViewAndButtonTests {

using namespace Platform;

std::array<int, 4> PixelOf(const UIImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        ADD_FAILURE() << "(" << x << ", " << y << ") outside the " << image.GetWidth() << " x "
                      << image.GetHeight() << " picture";
        return {-1, -1, -1, -1};
    }
    const std::uint8_t* p = &image.GetPixels()[(static_cast<std::size_t>(y) * image.GetWidth() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class OffsetRecorder : public UIScrollViewDelegate {
public:
    void scrollViewDidScroll(UIScrollView& view) override { offsets.push_back(view.contentOffset().y); }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override { ++ends; }
    std::vector<double> offsets;
    int ends = 0;
};

// A 40-high scroll view over two 40-high rows, red then blue.
struct ScrollFixture {
    std::shared_ptr<UIView> root = std::make_shared<UIView>(CGRect(0, 0, 40, 60));
    std::shared_ptr<UIScrollView> scroll = std::make_shared<UIScrollView>(CGRect(0, 20, 40, 40));
    std::shared_ptr<UIButton> top = UIButton::buttonWithFrame({0, 0, 40, 40});
    std::shared_ptr<UIButton> bottom = UIButton::buttonWithFrame({0, 40, 40, 40});
    std::vector<std::string> pressed;

    ScrollFixture() {
        root->addSubview(scroll);
        scroll->setContentSize({40, 80});
        scroll->setClipsToBounds(true);
        top->setBackgroundColor(UIColor::FromBytes(255, 0, 0));
        bottom->setBackgroundColor(UIColor::FromBytes(0, 0, 255));
        top->setAction([this](UIButton&) { pressed.push_back("top"); });
        bottom->setAction([this](UIButton&) { pressed.push_back("bottom"); });
        scroll->addSubview(top);
        scroll->addSubview(bottom);
    }
};

// How many pixels of `rect` (whole pixels of the picture) differ from `colour`.
int PixelsOtherThan(const UIImage& image, const CGRect& rect, const std::array<int, 4>& colour) {
    int other = 0;
    for (int y = static_cast<int>(rect.GetMinY()); y < static_cast<int>(rect.GetMaxY()); ++y) {
        for (int x = static_cast<int>(rect.GetMinX()); x < static_cast<int>(rect.GetMaxX()); ++x) {
            other += PixelOf(image, x, y) == colour ? 0 : 1;
        }
    }
    return other;
}

const std::array<int, 4> kWhite{255, 255, 255, 255};
const std::array<int, 4> kRed{255, 0, 0, 255};
const std::array<int, 4> kGreen{0, 255, 0, 255};
const std::array<int, 4> kBlue{0, 0, 255, 255};

// A green heading, a 40-high scroll view made without a word about clipping, a blue footer; the scroll
// view's content is a red column 120 high, taller than the heading, the view and the footer together.
struct ColumnFixture {
    std::shared_ptr<UIView> root = std::make_shared<UIView>(CGRect(0, 0, 40, 100));
    std::shared_ptr<UIView> heading = std::make_shared<UIView>(CGRect(0, 0, 40, 30));
    std::shared_ptr<UIScrollView> scroll = std::make_shared<UIScrollView>(CGRect(0, 30, 40, 40));
    std::shared_ptr<UIView> footer = std::make_shared<UIView>(CGRect(0, 70, 40, 30));
    std::shared_ptr<UIView> column = std::make_shared<UIView>(CGRect(10, 0, 20, 120));

    ColumnFixture() {
        root->setBackgroundColor(UIColor::White());
        heading->setBackgroundColor(UIColor::FromBytes(0, 255, 0));
        footer->setBackgroundColor(UIColor::FromBytes(0, 0, 255));
        column->setBackgroundColor(UIColor::FromBytes(255, 0, 0));
        // Heading and footer first: the scroll view paints over both, as a notice's text over its title.
        root->addSubview(heading);
        root->addSubview(footer);
        root->addSubview(scroll);
        scroll->addSubview(column);
        scroll->setContentSize({40, 120});
    }
};

TEST(ScrollViewTest, ADraggedScrollViewPaintsItsContentNowhereOutsideItself) {
    ColumnFixture f;
    EXPECT_TRUE(f.scroll->clipsToBounds());
    for (const double drag : {0.0, 60.0, 20.0}) {
        f.scroll->DragBy(0, drag);
        const double offset = f.scroll->contentOffset().y;
        SCOPED_TRACE(offset);
        const UIImage picture = UIViewPainter::Render(*f.root);
        EXPECT_EQ(PixelsOtherThan(picture, {0, 0, 40, 30}, kGreen), 0) << "the heading keeps its colour";
        EXPECT_EQ(PixelsOtherThan(picture, {0, 70, 40, 30}, kBlue), 0) << "the footer keeps its colour";
        // Within the view: the column where it lies, the white behind the clear scroll view beside it.
        EXPECT_EQ(PixelsOtherThan(picture, {10, 30, 20, 40}, kRed), 0);
        EXPECT_EQ(PixelsOtherThan(picture, {0, 30, 10, 40}, kWhite), 0);
    }
    EXPECT_EQ(f.scroll->contentOffset().y, 80.0);

    // Turned off, the content shows where it lies, over heading and footer alike.
    f.scroll->setContentOffset({0, 40});
    f.scroll->setClipsToBounds(false);
    const UIImage unclipped = UIViewPainter::Render(*f.root);
    EXPECT_EQ(PixelOf(unclipped, 20, 5), kRed);
    EXPECT_EQ(PixelOf(unclipped, 5, 5), kGreen);
    EXPECT_EQ(PixelOf(unclipped, 20, 85), kRed);
}

// A rounded scroll view clips its content and its indicator to its rounded corners, and the indicator
// shows along its edge below the corner.
TEST(ScrollViewTest, ARoundedScrollViewClipsItsContentAndIndicatorToItsCorners) {
    MainQueue& queue = MainQueue::GetInstance();
    queue.UseTestClock(1.0);
    auto root = std::make_shared<UIView>(CGRect(0, 0, 60, 60));
    root->setBackgroundColor(UIColor::White());
    auto scroll = std::make_shared<UIScrollView>(CGRect(10, 10, 40, 40));
    scroll->setCornerRadius(12.0);
    root->addSubview(scroll);
    auto content = std::make_shared<UIView>(CGRect(0, 0, 40, 80));
    content->setBackgroundColor(UIColor::FromBytes(255, 0, 0));
    scroll->addSubview(content);
    scroll->setContentSize({40, 80});

    const UIImage still = UIViewPainter::Render(*root);
    EXPECT_EQ(PixelOf(still, 10, 10), kWhite) << "the top left corner is cut round";
    EXPECT_EQ(PixelOf(still, 49, 49), kWhite) << "and the bottom right one";
    EXPECT_EQ(PixelOf(still, 30, 30), kRed);
    EXPECT_EQ(PixelOf(still, 22, 10), kRed) << "the top edge beside the corner is not cut";

    // The indicator along the right edge: darkened below the corner, cut off within it.
    content->setFrame({0, 0, 20, 80});
    scroll->flashScrollIndicators();
    const CGRect bar = scroll->VerticalIndicatorFrame();
    ASSERT_GT(bar.size.height, 12.0);
    ASSERT_LT(bar.origin.y, 4.0);
    const UIImage flashed = UIViewPainter::Render(*root);
    const int x = 10 + static_cast<int>(bar.GetMidX());
    EXPECT_LT(PixelOf(flashed, x, 10 + static_cast<int>(bar.GetMaxY()) - 2)[0], 200);
    EXPECT_EQ(PixelOf(flashed, x, 10 + static_cast<int>(bar.origin.y)), kWhite);
    queue.UseSystemClock();
}

TEST(ScrollViewTest, TheOffsetMovesWhatIsPaintedAndTappedAndStaysWithinTheContent) {
    ScrollFixture f;
    EXPECT_EQ(PixelOf(UIViewPainter::Render(*f.root), 20, 50), (std::array<int, 4>{255, 0, 0, 255}));
    f.root->TapAt({20, 50});
    f.scroll->DragBy(0, 30);
    EXPECT_EQ(f.scroll->contentOffset().y, 30.0);
    const UIImage moved = UIViewPainter::Render(*f.root);
    EXPECT_EQ(PixelOf(moved, 20, 25), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelOf(moved, 20, 50), (std::array<int, 4>{0, 0, 255, 255}));
    f.root->TapAt({20, 50});
    EXPECT_EQ(f.pressed, (std::vector<std::string>{"top", "bottom"}));
    EXPECT_EQ(f.bottom->FrameInRoot().origin.y, 30.0);

    // A drag stops at the content's end and start; a smaller content does not scroll at all.
    f.scroll->DragBy(0, 500);
    EXPECT_EQ(f.scroll->contentOffset().y, 40.0);
    f.scroll->DragBy(0, -500);
    EXPECT_EQ(f.scroll->contentOffset().y, 0.0);
    f.scroll->setContentSize({40, 30});
    f.scroll->DragBy(0, 10);
    EXPECT_EQ(f.scroll->contentOffset().y, 0.0);
}

// The vertical indicator darkens the right edge while a drag moves the content, stays a moment after it
// ends, then fades; a flash shows it again. The content fits sideways, so no horizontal one shows.
TEST(ScrollViewTest, TheIndicatorShowsWhileDraggingAndWhenFlashedAndFadesAfter) {
    MainQueue& queue = MainQueue::GetInstance();
    queue.UseTestClock(1.0);
    ScrollFixture f;
    const auto edge = [&] { return PixelOf(UIViewPainter::Render(*f.root), 36, 35)[0]; };
    EXPECT_EQ(edge(), 255) << "red: no indicator before anything moved";
    f.scroll->BeginDragging();
    f.scroll->DragBy(0, 10);
    EXPECT_TRUE(f.scroll->isDragging());
    EXPECT_LT(edge(), 160);
    EXPECT_EQ(f.scroll->HorizontalIndicatorFrame(), CGRect());
    f.scroll->EndDragging();
    queue.AdvanceClock(UIScrollView::kIndicatorHoldSeconds);
    EXPECT_LT(edge(), 160) << "still there";
    queue.AdvanceClock(UIScrollView::kIndicatorFadeSeconds / 2);
    const int fading = edge();
    EXPECT_GT(fading, 160);
    EXPECT_LT(fading, 255);
    queue.AdvanceClock(UIScrollView::kIndicatorFadeSeconds / 2);
    EXPECT_EQ(edge(), 255);
    f.scroll->flashScrollIndicators();
    EXPECT_LT(edge(), 160);
    f.scroll->setShowsVerticalScrollIndicator(false);
    EXPECT_EQ(edge(), 255);
}

// A window on the screen: a press that stays within the threshold taps where it began, one that moves
// further drags the scroll view under it, the wheel scrolls it, and a paging view settles on a page.
TEST(ScrollViewTest, TheScreensWindowTurnsPressesIntoTapsDragsAndWheelTurns) {
    MainQueue& queue = MainQueue::GetInstance();
    queue.UseTestClock(1.0);
    ScrollFixture f;
    UIScreenWindow window(f.root);
    window.Show();
    ASSERT_TRUE(window.Press(20, 30));
    window.MoveTo(20, 30 + UIScreenWindow::kDragThreshold);
    EXPECT_TRUE(window.Release(20, 30 + UIScreenWindow::kDragThreshold));
    EXPECT_EQ(f.pressed, (std::vector<std::string>{"top"}));
    EXPECT_EQ(f.scroll->contentOffset().y, 0.0);

    ASSERT_TRUE(window.Press(20, 55));
    window.MoveTo(20, 40);
    EXPECT_TRUE(f.scroll->isDragging());
    window.MoveTo(20, 25);
    EXPECT_TRUE(window.Release(20, 25));
    EXPECT_EQ(f.scroll->contentOffset().y, 30.0);
    EXPECT_EQ(f.pressed.size(), 1u) << "a drag taps nothing";

    // A notch down scrolls 40 points, no further than the content; one up comes back.
    EXPECT_TRUE(window.Scroll(20, 40, 0, 40));
    EXPECT_EQ(f.scroll->contentOffset().y, 40.0);
    EXPECT_TRUE(window.Scroll(20, 40, 0, -40));
    EXPECT_EQ(f.scroll->contentOffset().y, 0.0);
    EXPECT_FALSE(window.Scroll(20, 10, 0, 40)) << "no scroll view above it";

    // Paging: a drag of 25 points settles on the second page, one of 15 back on it again.
    f.scroll->setPagingEnabled(true);
    for (const auto& [from, to, page] : {std::tuple{55.0, 30.0, 40.0}, std::tuple{40.0, 55.0, 40.0}}) {
        ASSERT_TRUE(window.Press(20, from));
        window.MoveTo(20, to);
        window.Release(20, to);
        queue.AdvanceClock(UIScrollView::kScrollSeconds);
        queue.Drain();
        EXPECT_EQ(f.scroll->contentOffset().y, page) << from << " to " << to;
        EXPECT_FALSE(f.scroll->isDecelerating());
    }
}

TEST(ScrollViewTest, AnAnimatedScrollStepsOnTheMainQueueClockAndALaterOneReplacesIt) {
    MainQueue& queue = MainQueue::GetInstance();
    queue.UseTestClock(1.0);
    ScrollFixture f;
    OffsetRecorder recorder;
    f.scroll->setDelegate(&recorder);
    f.scroll->scrollRectToVisible({0, 40, 40, 40}, true);
    EXPECT_TRUE(f.scroll->IsScrollAnimating());
    queue.AdvanceClock(UIScrollView::kScrollSeconds / 2.0);
    queue.Drain();
    EXPECT_NEAR(f.scroll->contentOffset().y, 20.0, 1e-9);
    queue.AdvanceClock(UIScrollView::kScrollSeconds);
    queue.Drain();
    EXPECT_EQ(f.scroll->contentOffset().y, 40.0);
    EXPECT_EQ(recorder.ends, 1);
    EXPECT_FALSE(f.scroll->IsScrollAnimating());

    f.scroll->setContentOffset({0, 0}, true);
    f.scroll->setContentOffset({0, 10}, false);
    queue.AdvanceClock(1.0);
    queue.Drain();
    EXPECT_EQ(f.scroll->contentOffset().y, 10.0);
    EXPECT_EQ(recorder.ends, 1);
    f.scroll->setDelegate(nullptr);
    queue.UseSystemClock();
}

TEST(ButtonTest, StatesPickTheirTitlesAndADisabledButtonTakesTheTapWithoutActing) {
    auto root = std::make_shared<UIView>(CGRect(0, 0, 100, 100));
    int underTaps = 0;
    root->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(1, [&](auto&) { ++underTaps; }));
    auto button = UIButton::buttonWithFrame({10, 10, 80, 30});
    root->addSubview(button);
    button->setTitle("继续购买");
    button->setTitle("按下", UIControlState::kHighlighted);
    int presses = 0;
    button->setAction([&](UIButton& sender) {
        ++presses;
        EXPECT_EQ(&sender, button.get());
    });
    EXPECT_EQ(button->titleLabel()->text(), "继续购买");
    button->setHighlighted(true);
    EXPECT_EQ(button->titleLabel()->text(), "按下");
    button->setHighlighted(false);
    EXPECT_EQ(button->titleForState(UIControlState::kDisabled), "继续购买");

    EXPECT_TRUE(root->TapAt({50, 20}));
    EXPECT_EQ(presses, 1);
    button->setEnabled(false);
    EXPECT_TRUE(root->TapAt({50, 20}));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(underTaps, 0);
    button->setHidden(true);
    root->TapAt({50, 20});
    EXPECT_EQ(underTaps, 1);
    MainQueue::GetInstance().Drain();
}

} // namespace ScrollViewAndButtonTests
} // namespace
