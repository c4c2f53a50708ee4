#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIWindow.h"
#include "sdk/platform/WebView/LVActionSheet.h"
#include "sdk/platform/WebView/LVActionSheetCell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A delegate that hands out plain cells and records what the sheet tells it.
class SheetRecorder : public LVActionSheetDelegate {
public:
    int numberOfItemsInActionSheet() override { return count; }
    std::shared_ptr<LVActionSheetCell> cellForActionAtIndex(int index) override {
        auto cell = std::make_shared<LVActionSheetCell>();
        cell->index = index;
        return cell;
    }
    void DidTapOnItemAtIndex(int index) override { events.push_back("tap " + std::to_string(index)); }
    Size cellSize() override { return Size{70, 70}; }
    void sheetBeginPop() override { events.push_back("pop"); }
    void sheetDidDismiss() override { events.push_back("dismissed"); }

    int count = 0;
    std::vector<std::string> events;
};

class LVActionSheetTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::MainQueue::GetInstance().UseTestClock(0.0); }
    void Advance(double seconds) {
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        Platform::MainQueue::GetInstance().Drain();
    }
    // The main screen of a device held in `orientation` (1 or 2 upright), `width` × `height` as it is turned.
    static void Screen(double width, double height, int orientation) {
        const bool upright = orientation == 1 || orientation == 2;
        Platform::ScreenFacts::GetInstance().SetBounds(upright ? width : height, upright ? height : width);
        Platform::UIApplication::GetInstance().SetStatusBarOrientation(orientation);
    }
    SheetRecorder recorder;
};

TEST_F(LVActionSheetTest, LaysTheIconsOutInColumnsRowsAndPages) {
    struct Case {
        int items;
        double width;
        double height;
        int orientation;
        unsigned cols;
        int pages;
        double grid;
        bool pageControl;
    };
    const std::vector<Case> cases = {
        {5, 320, 568, 1, 3, 1, 210, false},
        {5, 568, 320, 3, 5, 1, 105, false},
        {12, 320, 568, 1, 3, 2, 315, true},
        {3, 568, 320, 4, 5, 1, 105, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items on " + std::to_string(c.width));
        Screen(c.width, c.height, c.orientation);
        recorder.count = c.items;
        auto sheet = LVActionSheet::initwithIconSheetDelegate(&recorder, c.items);
        sheet->setFrames();
        sheet->reloadData();
        EXPECT_EQ(sheet->colCount(), c.cols);
        EXPECT_EQ(sheet->GetPageCount(), c.pages);
        EXPECT_EQ(sheet->GetGridFrame().height, c.grid);
        EXPECT_EQ(sheet->HasPageControl(), c.pageControl);
        EXPECT_EQ(sheet->GetContentWidth(), c.pages * c.width);
        EXPECT_EQ(sheet->GetFooterFrame().y, sheet->GetGridFrame().y + sheet->GetGridFrame().height);
        ASSERT_EQ(sheet->items().size(), static_cast<size_t>(c.items));
    }
    // Three items with room for five: the second and third move 30 and 60 further than an even spread.
    Screen(568, 320, 3);
    recorder.count = 3;
    auto sheet = LVActionSheet::initwithIconSheetDelegate(&recorder, 3);
    sheet->setFrames();
    sheet->reloadData();
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(sheet->items()[i]->center().x, (2 * i + 1) * 568.0 / 10 + 30 * i) << i;
        EXPECT_DOUBLE_EQ(sheet->items()[i]->center().y, 105.0 / 2);
    }
    // The second page of twelve starts one grid width further.
    Screen(320, 568, 1);
    recorder.count = 12;
    sheet = LVActionSheet::initwithIconSheetDelegate(&recorder, 12);
    sheet->setFrames();
    sheet->reloadData();
    EXPECT_DOUBLE_EQ(sheet->items()[9]->center().x, 320.0 / 6 + 320);
    // A tap right of the dots' centre turns to the next page.
    Platform::UIPageControl* dots = sheet->GetPageControl();
    ASSERT_NE(dots, nullptr);
    ASSERT_TRUE(dots->TapAt({dots->bounds().size.width * 0.75, 10}));
    EXPECT_EQ(dots->currentPage(), 1);
    EXPECT_EQ(sheet->GetContentOffsetX(), 320);
    sheet->GetGrid()->setContentOffset({330, 0}, false);
    EXPECT_EQ(sheet->currentPage(), 1);
    EXPECT_EQ(sheet->GetContentOffsetX(), 330);
}

TEST_F(LVActionSheetTest, TheDelegateHearsTheChoiceOnceTheSheetHasGone) {
    Screen(320, 568, 1);
    struct Case {
        std::string name;
        int items;
        std::function<void(LVActionSheet&)> close;
        std::string tap;
    };
    const std::vector<Case> cases = {
        {"icon", 5,
         [](LVActionSheet& s) {
             ASSERT_GE(s.items().size(), 3u);
             ASSERT_TRUE(s.items()[2]->TapAt({35, 35}));
         },
         "tap 2"},
        {"cancel", 5, [](LVActionSheet& s) { s.dismiss(); }, "tap -1"},
        {"rotation", 5,
         [](LVActionSheet&) {
             Platform::UIApplication::GetInstance().SetStatusBarOrientation(3);
             Platform::UIDevice::GetInstance().SetOrientation(3);
         },
         "tap -1"},
        {"empty sheet", 0, [](LVActionSheet& s) { s.dismiss(); }, "tap -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        recorder.count = c.items;
        std::weak_ptr<LVActionSheet> weak;
        {
            auto sheet = LVActionSheet::initwithIconSheetDelegate(&recorder, c.items);
            weak = sheet;
            sheet->showInView();
        }
        ASSERT_FALSE(weak.expired()) << "the sheet keeps itself while on screen";
        Advance(0.2);
        ASSERT_FALSE(weak.expired());
        EXPECT_EQ(weak.lock()->GetSheetFrame().y, 0);
        Advance(0.1);
        ASSERT_FALSE(weak.expired());
        EXPECT_EQ(weak.lock()->GetBackdropAlpha(), 0.5);
        c.close(*weak.lock());
        ASSERT_FALSE(weak.expired());
        weak.lock()->dismiss(); // a second close meanwhile changes nothing
        Advance(0.1);
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"pop"}));
        Advance(0.15);
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"pop", c.tap, "dismissed"}));
        EXPECT_TRUE(weak.expired());
    }
}

TEST_F(LVActionSheetTest, TheSheetIsShownSlidingInItsBackdropDarkeningAndItsGridLeavingDownwards) {
    Screen(320, 568, 1);
    recorder.count = 5;
    auto sheet = LVActionSheet::initwithIconSheetDelegate(&recorder, 5);
    sheet->showInView();
    const Platform::UIView* backdrop = sheet->GetDarkScreen();
    const Platform::UIView* grid = sheet->GetGrid();
    const double gridTop = grid->frame().GetMinY();
    // Slide in 0.2 s, then the backdrop 0.1 s; the slide out 0.2 s.
    Advance(0.1);
    EXPECT_GT(sheet->presentationFrame().GetMinY(), 0.0);
    EXPECT_LT(sheet->presentationFrame().GetMinY(), 568.0);
    Advance(0.1);
    EXPECT_EQ(sheet->presentationFrame().GetMinY(), 0.0);
    Advance(0.05);
    EXPECT_GT(backdrop->presentationAlpha(), 0.0);
    EXPECT_LT(backdrop->presentationAlpha(), 0.5);
    Advance(0.05);
    EXPECT_EQ(backdrop->presentationAlpha(), 0.5);
    sheet->dismiss();
    Advance(0.1);
    EXPECT_GT(grid->presentationFrame().GetMinY(), gridTop);
    EXPECT_LT(grid->presentationFrame().GetMinY(), 568.0);
    EXPECT_GT(backdrop->presentationAlpha(), 0.0);
    EXPECT_LT(backdrop->presentationAlpha(), 0.5);
    EXPECT_TRUE(sheet->IsOnScreen());
    Advance(0.1);
    EXPECT_FALSE(sheet->IsOnScreen());
}

// The screen resized while the sheet is open (the desktop's window, without a turn): the sheet follows its
// window by its masks, all but its top margin, and so do the backdrop (its width and height) and the footer
// and the cancel button (their widths); the grid, which no mask carries, stays, and the slide out goes below
// the new height.
TEST_F(LVActionSheetTest, AnOpenSheetFollowsItsWindowsNewSizeByItsMasks) {
    Screen(320, 568, 1);
    Platform::UIWindow::SetScreenSize(320, 568);
    recorder.count = 5;
    auto sheet = LVActionSheet::initwithIconSheetDelegate(&recorder, 5);
    sheet->showInView();
    Advance(0.3);
    const Platform::CGRect grid = sheet->GetGrid()->frame();
    const Platform::CGRect footer = sheet->GetCancelButton()->superview()->frame();
    ASSERT_EQ(footer.size.width, 320.0);

    Platform::UIWindow::SetScreenSize(375, 667);
    EXPECT_EQ(sheet->frame(), Platform::CGRect(0, 0, 375, 667));
    EXPECT_EQ(sheet->GetDarkScreen()->frame(), Platform::CGRect(0, 0, 375, 667))
        << "the backdrop covers the sheet";
    EXPECT_EQ(sheet->GetCancelButton()->superview()->frame(),
              Platform::CGRect(0, footer.origin.y, 375, footer.size.height));
    EXPECT_EQ(sheet->GetCancelButton()->frame().GetMinX(), 10.0);
    EXPECT_EQ(sheet->GetCancelButton()->frame().size.width, 355.0)
        << "the footer's width less 10 on each side";
    EXPECT_EQ(sheet->GetGrid()->frame(), grid);

    sheet->dismiss();
    Advance(0.2);
    EXPECT_EQ(sheet->GetGrid()->frame().GetMinY(), 667.0) << "the grid leaves below the new bottom";
    EXPECT_FALSE(sheet->IsOnScreen());
}

TEST_F(LVActionSheetTest, ACellIsItsIconOverItsTitle) {
    LVActionSheetCell cell;
    EXPECT_EQ(cell.frame(), Platform::CGRect(0, 0, 70, 70));
    EXPECT_EQ(cell.backgroundColor(), Platform::UIColor::Clear());
    ASSERT_TRUE(cell.iconView && cell.titleLabel);
    EXPECT_EQ(cell.iconView->frame(), Platform::CGRect(6.5, 0, 57, 57));
    EXPECT_EQ(cell.iconView->cornerRadius(), 8);
    EXPECT_TRUE(cell.iconView->clipsToBounds());
    EXPECT_EQ(cell.titleLabel->frame(), Platform::CGRect(0, 63, 70, 13));
    EXPECT_TRUE(cell.titleLabel->font().bold);
    EXPECT_EQ(cell.titleLabel->font().pointSize, 13);
    EXPECT_EQ(cell.titleLabel->textColor(), Platform::UIColor::White());
    EXPECT_EQ(cell.titleLabel->textAlignment(), Platform::NSTextAlignment::kCenter);
    EXPECT_TRUE(cell.titleLabel->text().empty());
}

TEST_F(LVActionSheetTest, BeforeVersionEightTheSheetTurnsAndWaitsBelowTheUsersSideOfTheScreen) {
    Platform::ScreenFacts::GetInstance().SetSystemVersion("7.1");
    // The screen keeps its upright bounds on those systems.
    Platform::ScreenFacts::GetInstance().SetBounds(320, 568);
    struct Case {
        int orientation;
        LVActionSheet::Frame frame;
        double angle;
    };
    const double pi = 3.14159265358979323846;
    const Case cases[] = {{1, {0, 568, 320, 568}, 0},
                          {2, {0, -568, 320, 568}, pi},
                          {4, {480 - 284, 284 - 160, 568, 320}, -pi / 2},
                          {3, {-160 - 284, 284 - 160, 568, 320}, pi / 2}};
    recorder.count = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        Platform::UIApplication::GetInstance().SetStatusBarOrientation(c.orientation);
        auto sheet = LVActionSheet::initwithIconSheetDelegate(&recorder, 2);
        sheet->setFrames();
        const LVActionSheet::Frame& frame = sheet->GetSheetFrame();
        EXPECT_DOUBLE_EQ(frame.x, c.frame.x);
        EXPECT_DOUBLE_EQ(frame.y, c.frame.y);
        EXPECT_DOUBLE_EQ(frame.width, c.frame.width);
        EXPECT_DOUBLE_EQ(frame.height, c.frame.height);
        sheet->showInView();
        EXPECT_EQ(sheet->transform(), Platform::CGAffineTransform::Rotation(c.angle));
        sheet->removeFromWindow();
    }
    // From version 8 on, the sheet waits just below the screen, unturned.
    Platform::ScreenFacts::GetInstance().SetSystemVersion("9.0");
    Screen(320, 568, 1);
    auto sheet = LVActionSheet::initwithIconSheetDelegate(&recorder, 2);
    sheet->showInView();
    EXPECT_EQ(sheet->presentationFrame().origin.y, 568);
    EXPECT_EQ(sheet->transform(), Platform::CGAffineTransform::Identity());
    EXPECT_EQ(sheet->autoresizingMask() & Platform::UIView::kFlexibleTopMargin, 0u);
    sheet->removeFromWindow();
}

} // namespace
