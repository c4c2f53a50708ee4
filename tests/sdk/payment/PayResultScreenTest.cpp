/*
 * Checks the payment result screen as a user meets it: where the controller places the page, how
 * the page stacks its content, what the painted pixels show and where taps go. The fixture sets
 * process-wide screen facts and writes the pictures into a temporary package folder before any
 * view is built. Tests then create a controller, force a layout and read frames by tag, since a
 * reload makes new subviews. Expected positions are mostly derived from neighbouring frames, so
 * text of varying height does not break them.
 */
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewPainter.h"
#include "sdk/payment/CorraRZAttributedLabel.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/UIDotBorderedAttributeLabel.h"
#include "sdk/payment/UIResultViewController.h"
#include "tests/sdk/payment/PaymentFixture.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace PaymentTest {
namespace {

using ResultRgba = std::array<int, 4>;

// Keeps the calls in order, so a test can tell which button answered and that it answered once.
class RecordingResultDelegate : public UIResultViewControllerDelegate {
public:
    void onReturnToGame() override { calls.emplace_back("return"); }
    void onContinueToBuy() override { calls.emplace_back("continue"); }
    std::vector<std::string> calls;
};

// A 320 × 480 phone (size ratio 1 both ways) with the SDK's bundle holding the page's pictures in colours of
// their own: a green 60 × 50 success icon, a 100 × 2 grey rule and a blue dashed box.
class PayResultScreenTest : public ::testing::Test {
public:
    // The screen facts and the package folder belong to shared singletons that individual tests
    // change, so each test starts by setting them again.
    void SetUp() override {
        Platform::MainQueue::GetInstance().UseTestClock(100.0);
        Platform::AppFolders::GetInstance().SetPackageFolder(dir.File("package"));
        WritePicture("kavobill_iconsuc", 60, 50, {0, 200, 0, 255});
        WritePicture("kavobill_line", 100, 2, {150, 150, 150, 255});
        WritePicture("kavobill_dashbox", 40, 20, {0, 0, 255, 255});
        Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
        screen.SetBounds(320.0, 480.0);
        screen.SetStatusBarFrame(0.0, 0.0, 320.0, 20.0);
        screen.SetSystemVersion("9.3");
    }

    void WritePicture(const std::string& name, int width, int height, const ResultRgba& colour) {
        PaymentTest::WriteBundlePicture(dir, name, width, height, colour);
    }

    static std::shared_ptr<PayGoodsResovle> Goods() {
        auto goods = std::make_shared<PayGoodsResovle>();
        goods->produts = GameProductsModel::gameProductsModel("Gem", "");
        return goods;
    }

    // The bonus coin field is empty and Goods carries no promotion, so no coin gift is added and
    // the page shows exactly the requested g0, g1 and so on.
    static GameProductModel Product(const std::string& name, std::size_t gifts) {
        GameProductModel product = GameProductModel::gameProductModel(name, "gem60", "600", "60", "", "");
        for (std::size_t i = 0; i < gifts; ++i) {
            product.gamePropertiesPresented.push_back(MpGoodsInfo{"g" + std::to_string(i), "1", ""});
        }
        return product;
    }

    static Platform::CGRect Frame(const UIResultView& page, long tag) {
        const Platform::UIView* view = page.PageSubview(tag);
        // A missing tag gives a rectangle that no expected frame equals, so the comparison fails
        // with a readable value instead of dereferencing null.
        return view != nullptr ? view->frame() : Platform::CGRect(-1.0, -1.0, -1.0, -1.0);
    }

    static ResultRgba PixelAt(const Platform::UIImage& image, double x, double y) {
        // Reading outside the picture records a failure and returns -1 in each channel, which Near
        // then rejects for any real colour.
        if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
            ADD_FAILURE() << "no pixel " << x << "," << y << " in a " << image.GetWidth() << "x"
                          << image.GetHeight() << " picture";
            return {-1, -1, -1, -1};
        }
        // Pixels are stored row by row with four values each, and fractions are cut off: in a
        // 300-wide picture (2.5, 1) starts at (300 + 2) × 4 = 1208.
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.GetWidth()) +
                                static_cast<std::size_t>(x)) *
                               4;
        const auto& pixels = image.GetPixels();
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    static bool Near(const ResultRgba& pixel, const ResultRgba& expected) {
        for (std::size_t i = 0; i < 4; ++i) {
            // Each channel, alpha included, may differ by up to 3, which absorbs rounding in the
            // painting but keeps the page's greys 212 and 239 apart.
            if (std::abs(pixel[i] - expected[i]) > 3) {
                return false;
            }
        }
        return true;
    }

    TestSupport::TempDir dir;
};

TEST_F(PayResultScreenTest, TheControllerInsetsThePageAndTakesOnlyItsOrientation) {
    struct Case {
        const char* name;
        const char* version;
        int idiom;
        long orientation;
        Platform::CGSize screen;
        Platform::CGRect statusBar;
        bool barHidden;
        Platform::CGRect expected;
    };
    // The phone inset is 10, and from system 7 a visible status bar adds its thickness at top and
    // bottom: 480 - 2 × (10 + 20) = 420. Before 7, or with the bar hidden, 10 is all. In landscape
    // the longer side is the width whichever way the bounds are reported, and a 20 × 480 bar
    // counts as 20 thick. The pad inset is 100: 768 - 200 = 568 and 1024 - 2 × 120 = 784.
    const Case cases[] = {
        {"portrait", "9.3", 0, 1, {320, 480}, {0, 0, 320, 20}, false, {10, 30, 300, 420}},
        {"portrait, bar hidden", "9.3", 0, 2, {320, 480}, {0, 0, 320, 20}, true, {10, 10, 300, 460}},
        {"landscape, sizes follow the screen",
         "9.3",
         0,
         3,
         {480, 320},
         {0, 0, 480, 20},
         false,
         {10, 30, 460, 260}},
        {"landscape on 7, bar along the side",
         "7.1",
         0,
         4,
         {320, 480},
         {0, 0, 20, 480},
         false,
         {10, 30, 460, 260}},
        {"landscape before 7", "6.1", 0, 3, {320, 480}, {0, 0, 20, 480}, false, {10, 10, 460, 300}},
        {"portrait before 7", "6.1", 0, 1, {320, 480}, {0, 0, 320, 20}, false, {10, 10, 300, 460}},
        {"pad", "9.3", 1, 1, {768, 1024}, {0, 0, 768, 20}, false, {100, 120, 568, 784}},
    };
    for (const Case& c : cases) {
        Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
        // The facts are set before the controller is created, because the page's frame is worked
        // out from them.
        screen.SetSystemVersion(c.version);
        Platform::UIApplication::GetInstance().SetUserInterfaceIdiom(c.idiom);
        screen.SetBounds(c.screen.width, c.screen.height);
        screen.SetStatusBarFrame(c.statusBar.origin.x, c.statusBar.origin.y, c.statusBar.size.width,
                                 c.statusBar.size.height);
        screen.SetStatusBarHidden(c.barHidden);
        const GameProductModel product = Product("60 Gem", 0);
        auto page =
            UIResultViewController::resultViewControllerWithGoodsResolve(Goods(), &product, c.orientation);
        ASSERT_EQ(page->view()->viewWithTag(UIResultViewController::kResultViewTag), page->resultView())
            << c.name;
        EXPECT_EQ(page->resultView()->frame(), c.expected) << c.name;
        EXPECT_TRUE(page->shouldAutorotateToInterfaceOrientation(c.orientation)) << c.name;
        EXPECT_FALSE(page->shouldAutorotateToInterfaceOrientation(c.orientation == 1 ? 3 : 1)) << c.name;
    }

    // The container gives the page its own frame later: the result view keeps its margins.
    Platform::UIApplication::GetInstance().SetUserInterfaceIdiom(0);
    Platform::ScreenFacts::GetInstance().SetBounds(320.0, 480.0);
    Platform::ScreenFacts::GetInstance().SetStatusBarHidden(false);
    // A null product is accepted here, and the page gets the same frame as with one.
    auto page = UIResultViewController::resultViewControllerWithGoodsResolve(Goods(), nullptr, 1);
    ASSERT_EQ(page->resultView()->frame(), Platform::CGRect(10, 30, 300, 420));
    page->view()->setFrame(Platform::CGRect(320.0, 20.0, 340.0, 300.0));
    page->view()->layoutIfNeeded();
    // The margins of 10 and 30 found at creation are kept: 340 - 20 = 320 and 300 - 60 = 240. The
    // container's own origin does not matter, as the result view's frame is relative to it.
    EXPECT_EQ(page->resultView()->frame(), Platform::CGRect(10, 30, 320, 240));

    // Orientations 1 to 4 map to the bit of the same number, so 3 gives 8. Values outside that
    // range, here 0 and 5, fall back to the portrait bit, 2.
    const std::pair<long, unsigned long> masks[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {0, 2}, {5, 2}};
    for (const auto& [orientation, mask] : masks) {
        EXPECT_EQ(UIResultViewController(Goods(), nullptr, orientation).supportedInterfaceOrientations(),
                  mask)
            << orientation;
    }
}

TEST_F(PayResultScreenTest, ThePageStacksItsContentAndKeepsTheButtonsLowOrBelowTheGifts) {
    const GameProductModel product = Product("60 Gem", 0);
    auto controller = UIResultViewController::resultViewControllerWithGoodsResolve(Goods(), &product, 1);
    UIResultView& page = *controller->resultView();
    // Frames are read only after a forced layout, here and after each change below.
    page.layoutIfNeeded();
    EXPECT_EQ(Frame(page, UIResultView::kScrollViewTag), Platform::CGRect(0, 0, 300, 420));
    // The icon is centred, (300 - 60) / 2 = 120. Each block starts 20 below the one before it: the
    // title at 40 + 50 + 20 = 110 and the coin line at 110 + 24 + 20 = 154.
    EXPECT_EQ(Frame(page, UIResultView::kIconTag), Platform::CGRect(120, 40, 60, 50));
    EXPECT_EQ(Frame(page, UIResultView::kTitleTag), Platform::CGRect(0, 110, 300, 24));
    auto* coinLine = dynamic_cast<CorraRZAttributedLabel*>(page.PageSubview(UIResultView::kCoinLineTag));
    ASSERT_NE(coinLine, nullptr);
    EXPECT_EQ(coinLine->text(), "成功充值60 Gem×60个");
    EXPECT_EQ(coinLine->frame().GetMinY(), 154.0);
    EXPECT_DOUBLE_EQ(coinLine->frame().GetMidX(), 150.0);
    // "成功充值60 Gem" grey, "×60" orange, the unit in the default colour.
    ASSERT_EQ(coinLine->runs().size(), 14u);
    EXPECT_EQ(coinLine->runs()[9].color, Platform::UIColor::FromBytes(102, 102, 102));
    EXPECT_EQ(coinLine->runs()[10].color, Platform::UIColor::FromBytes(255, 119, 0));
    EXPECT_EQ(coinLine->runs()[12].color, Platform::UIColor::FromBytes(255, 119, 0));
    EXPECT_NE(coinLine->runs()[13].color, Platform::UIColor::FromBytes(255, 119, 0));
    EXPECT_EQ(page.PageSubview(UIResultView::kGiftTitleTag), nullptr);
    // No gifts and room to spare: the buttons sit at the bottom, 10 above the edge.
    EXPECT_EQ(Frame(page, UIResultView::kReturnButtonTag), Platform::CGRect(20, 320, 260, 40));
    EXPECT_EQ(Frame(page, UIResultView::kContinueButtonTag), Platform::CGRect(20, 370, 260, 40));
    auto* scroll = static_cast<Platform::UIScrollView*>(page.PageSubview(UIResultView::kScrollViewTag));
    EXPECT_EQ(scroll->contentSize(), (Platform::CGSize{300, 420}));
    EXPECT_FALSE(scroll->showsHorizontalScrollIndicator());

    // No gifts and no room below the coin line: the buttons follow it and the content ends 40 below them.
    UIResultView shortPage(Platform::CGRect(0, 0, 300, 190), Goods(), product, 1);
    shortPage.layoutIfNeeded();
    const double coinBottom = Frame(shortPage, UIResultView::kCoinLineTag).GetMaxY();
    EXPECT_EQ(Frame(shortPage, UIResultView::kReturnButtonTag),
              Platform::CGRect(20, coinBottom + 24.0, 260, 40));
    // The second button starts 50 below the first, and the closing 80 is its own height of 40 plus
    // the 40 of space under it.
    EXPECT_EQ(static_cast<Platform::UIScrollView*>(shortPage.PageSubview(UIResultView::kScrollViewTag))
                  ->contentSize(),
              (Platform::CGSize{300, coinBottom + 24.0 + 50.0 + 80.0}));

    // Nine gifts fill three rows: the buttons follow the last row and the content grows past the page.
    const GameProductModel many = Product("60 Gem", 9);
    // The new product shows only after reload, which builds the page's subviews afresh.
    controller->setProduct(&many);
    controller->reload();
    page.layoutIfNeeded();
    // The scroll view is looked up again because the earlier pointer belongs to the page as it was
    // before the reload.
    scroll = static_cast<Platform::UIScrollView*>(page.PageSubview(UIResultView::kScrollViewTag));
    const Platform::CGRect giftTitle = Frame(page, UIResultView::kGiftTitleTag);
    EXPECT_EQ(giftTitle.GetMinY(), Frame(page, UIResultView::kCoinLineTag).GetMaxY() + 20.0);
    EXPECT_DOUBLE_EQ(giftTitle.GetMidX(), 150.0);
    // Gift labels have consecutive tags, so +3 is the first label of the second row and +8 the
    // last of the third.
    const Platform::CGRect first = Frame(page, UIResultView::kGiftLabelTag);
    const Platform::CGRect fourth = Frame(page, UIResultView::kGiftLabelTag + 3);
    const Platform::CGRect last = Frame(page, UIResultView::kGiftLabelTag + 8);
    EXPECT_EQ(first, Platform::CGRect(20, giftTitle.GetMaxY() + 10.0, 80, 30));
    EXPECT_EQ(fourth, Platform::CGRect(20, first.GetMinY() + 40.0, 80, 30));
    EXPECT_EQ(last.GetMaxX(), 280.0);
    auto* gift =
        dynamic_cast<UIDotBorderedAttributeLabel*>(page.PageSubview(UIResultView::kGiftLabelTag + 8));
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->text(), "g8×1");
    const std::vector<CorraRZAttributedLabel::Run> runs = gift->textLabel().runs();
    // One run per character again: "g8" in grey, then "×1" in orange.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].color, Platform::UIColor::FromBytes(102, 102, 102));
    EXPECT_EQ(runs[2].color, Platform::UIColor::FromBytes(255, 119, 0));
    EXPECT_EQ(runs[3].color, Platform::UIColor::FromBytes(255, 119, 0));
    EXPECT_EQ(runs[3].font.pointSize, 12.0);
    const Platform::CGRect leftRule = Frame(page, UIResultView::kLeftRuleTag);
    const Platform::CGRect rightRule = Frame(page, UIResultView::kRightRuleTag);
    // The two rules share what the title leaves of the 260-wide row, less a gap of 5 on each side
    // of it, hence the 10 taken off before halving.
    EXPECT_EQ(leftRule, Platform::CGRect(20, giftTitle.GetMinY() + 6.0,
                                         (260.0 - giftTitle.size.width - 10.0) / 2.0, 2));
    EXPECT_EQ(rightRule.GetMaxX(), 280.0);
    EXPECT_EQ(rightRule.size, leftRule.size);
    const Platform::CGRect back = Frame(page, UIResultView::kReturnButtonTag);
    EXPECT_EQ(back, Platform::CGRect(20, last.GetMaxY() + 24.0, 260, 40));
    EXPECT_EQ(Frame(page, UIResultView::kContinueButtonTag).GetMinY(), back.GetMinY() + 50.0);
    // From the top of the first button: 50 down to the second, 40 for its height, then the bottom
    // margin of 10.
    EXPECT_EQ(scroll->contentSize(), (Platform::CGSize{300, back.GetMinY() + 90.0 + 10.0}));
    EXPECT_GT(scroll->contentSize().height, 420.0);

    // Landscape labels are 120 wide: three fill the 460-wide row edge to edge.
    Platform::ScreenFacts::GetInstance().SetBounds(480.0, 320.0);
    const GameProductModel three = Product("60 Gem", 3);
    auto wide = UIResultViewController::resultViewControllerWithGoodsResolve(Goods(), &three, 3);
    wide->resultView()->layoutIfNeeded();
    EXPECT_EQ(wide->resultView()->frame().size.width, 460.0);
    // The insets of 20 leave 420 for three labels of 120, so each gap is 30 and the labels start
    // at 20, 170 and 320.
    EXPECT_EQ(Frame(*wide->resultView(), UIResultView::kGiftLabelTag + 1).GetMinX(), 170.0);
    EXPECT_EQ(Frame(*wide->resultView(), UIResultView::kGiftLabelTag + 2),
              Platform::CGRect(320, first.GetMinY(), 120, 30));
}

TEST_F(PayResultScreenTest, ThePictureShowsTheIconTheButtonsAndASecondRowOfGifts) {
    const GameProductModel product = Product("60 Gem", 4);
    auto controller = UIResultViewController::resultViewControllerWithGoodsResolve(Goods(), &product, 1);
    UIResultView& page = *controller->resultView();
    page.layoutIfNeeded();
    // At scale 1 a point is a pixel, and the scroll view fills the page from its origin, so frames
    // of the page's subviews serve directly as picture coordinates.
    const Platform::UIImage picture = Platform::UIViewPainter::Render(page, 1.0);
    ASSERT_EQ(picture.GetWidth(), 300);

    const Platform::CGRect icon = Frame(page, UIResultView::kIconTag);
    EXPECT_TRUE(Near(PixelAt(picture, icon.GetMidX(), icon.GetMidY()), {0, 200, 0, 255}));
    const Platform::CGRect back = Frame(page, UIResultView::kReturnButtonTag);
    // Five points in from the edge is past the one-point outline and well clear of the centred
    // title, so the plain fill colour is read.
    EXPECT_TRUE(Near(PixelAt(picture, back.GetMinX() + 5.0, back.GetMidY()), {255, 120, 0, 255}));
    const Platform::CGRect more = Frame(page, UIResultView::kContinueButtonTag);
    EXPECT_TRUE(Near(PixelAt(picture, more.GetMinX() + 5.0, more.GetMidY()), {239, 239, 239, 255}));
    // Each button has its one-point outline.
    EXPECT_TRUE(Near(PixelAt(picture, back.GetMinX(), back.GetMidY()), {230, 90, 0, 255}));
    // GetMaxX lies one past the last column, so the right outline is read one pixel to its left.
    EXPECT_TRUE(Near(PixelAt(picture, more.GetMaxX() - 1.0, more.GetMidY()), {212, 212, 212, 255}));
    // Between the buttons the page's own background shows.
    EXPECT_TRUE(Near(PixelAt(picture, back.GetMidX(), back.GetMaxY() + 5.0), {239, 239, 244, 255}));
    // The fourth gift's dashed box starts the second row at the left; the row's other columns stay empty.
    const Platform::CGRect fourth = Frame(page, UIResultView::kGiftLabelTag + 3);
    const Platform::CGRect third = Frame(page, UIResultView::kGiftLabelTag + 2);
    EXPECT_GT(fourth.GetMinY(), third.GetMaxY());
    EXPECT_TRUE(Near(PixelAt(picture, fourth.GetMinX() + 2.0, fourth.GetMinY() + 2.0), {0, 0, 255, 255}));
    // Uses the third column's x with the second row's y: a box painted there would mean that four
    // gifts had filled more than one place in that row. The next check reads the same column one
    // row up, where the third gift's box must be.
    EXPECT_TRUE(Near(PixelAt(picture, third.GetMinX() + 2.0, fourth.GetMinY() + 2.0), {239, 239, 244, 255}));
    EXPECT_TRUE(Near(PixelAt(picture, third.GetMinX() + 2.0, third.GetMinY() + 2.0), {0, 0, 255, 255}));
}

TEST_F(PayResultScreenTest, TapsOnTheButtonsReachTheDelegateAfterEachReload) {
    // Declared ahead of the controller, so it is destroyed after it and the registered pointer
    // stays valid for the controller's whole life.
    RecordingResultDelegate delegate;
    const GameProductModel product = Product("60 Gem", 2);
    auto controller = UIResultViewController::resultViewControllerWithGoodsResolve(Goods(), &product, 1);
    controller->setDelegate(&delegate);
    const std::shared_ptr<Platform::UIView>& root = controller->view();
    // Taps the middle of a view found by tag on each call, since a reload makes new buttons.
    // Layout runs first so that new views have frames, and the target is converted to root
    // coordinates because the page is inset in the root. The tag must exist, as the lookup is
    // dereferenced directly.
    const auto tapOn = [&](long tag) {
        root->layoutIfNeeded();
        const Platform::CGRect target = controller->resultView()->PageSubview(tag)->FrameInRoot();
        return root->TapAt({target.GetMidX(), target.GetMidY()});
    };
    ASSERT_TRUE(tapOn(UIResultView::kReturnButtonTag));
    ASSERT_TRUE(tapOn(UIResultView::kContinueButtonTag));

    // A new goods reply and no product: the page shows no product line, and its new buttons still answer.
    auto goods = Goods();
    controller->setRe(goods);
    controller->setProduct(nullptr);
    controller->reload();
    EXPECT_EQ(controller->re(), goods);
    // Passing null clears the stored product instead of keeping the previous one.
    EXPECT_FALSE(controller->product().has_value());
    auto* coinLine = dynamic_cast<CorraRZAttributedLabel*>(
        controller->resultView()->PageSubview(UIResultView::kCoinLineTag));
    ASSERT_NE(coinLine, nullptr);
    // The coin line label is still created without a product; only its text is empty.
    EXPECT_EQ(coinLine->text(), "");
    EXPECT_EQ(controller->resultView()->propCnt(), 0u);
    // This button was made by the reload, so its tap reaching the delegate shows that the new
    // buttons are connected as well.
    ASSERT_TRUE(tapOn(UIResultView::kContinueButtonTag));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"return", "continue", "continue"}));

    controller->setDelegate(nullptr);
    // Without a delegate the button still takes the tap, but nothing is called: the count stays at
    // the three calls made before.
    EXPECT_TRUE(tapOn(UIResultView::kReturnButtonTag));
    EXPECT_EQ(delegate.calls.size(), 3u);
}

} // namespace
} // namespace PaymentTest
