#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/TextMeasure.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/CorraRZAttributedLabel.h"
#include "sdk/payment/GameCoinPromotionViewController.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/UICorraLoadingView.h"
#include "sdk/payment/UIGameCoinPromotionItemView.h"
#include "tests/sdk/payment/PaymentFixture.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <limits>

namespace PaymentTest {
namespace {

// The SDK's bundle beside a test program of its own, with the two pictures the views use.
class PayViewsTest : public ::testing::Test {
public:
    void SetUp() override {
        Platform::MainQueue::GetInstance().UseTestClock(100.0);
        Platform::AppFolders::GetInstance().SetPackageFolder(dir.File("package"));
        WritePicture("kavobill_iconsend", 14, 12);
        WritePicture("kavobill_load", 40, 30);
        Platform::ScreenFacts::GetInstance().SetBounds(375.0, 667.0);
        Platform::ScreenFacts::GetInstance().SetSystemVersion("9.3");
    }

    void WritePicture(const std::string& name, int width, int height) {
        PaymentTest::WriteBundlePicture(dir, name, width, height, {200, 200, 200, 200});
    }

    static Platform::UILabel* Label(const Platform::UIView& view, long tag) {
        return dynamic_cast<Platform::UILabel*>(CommonUtility::getSubview(&view, tag));
    }

    TestSupport::TempDir dir;
};

class RecordingPageDelegate : public GameCoinPromotionViewControllerDelegate,
                              public UIGameCoinItemViewDelegate {
public:
    void onRequstPay(std::uint64_t index) override { pays.push_back(index); }
    void onGameCoinPromotionViewClosed() override { ++closed; }
    void onItemViewSizeChanged(UIGameCoinPromotionItemView&) override { ++sizeChanges; }
    void onItemViewTapped(UIGameCoinPromotionItemView&) override { ++taps; }

    std::vector<std::uint64_t> pays;
    int closed = 0;
    int sizeChanges = 0;
    int taps = 0;
};

TEST_F(PayViewsTest, ThePageTakesOnlyItsOrientationAndPaysOnlyForKnownProducts) {
    const std::pair<long, unsigned long> masks[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {0, 2}, {5, 2}};
    for (const auto& [orientation, mask] : masks) {
        GameCoinPromotionViewController page(orientation, nullptr);
        EXPECT_EQ(page.supportedInterfaceOrientations(), mask) << orientation;
        EXPECT_EQ(page.shouldAutorotateToInterfaceOrientation(orientation), true);
        EXPECT_EQ(page.shouldAutorotateToInterfaceOrientation(orientation == 1 ? 3 : 1), false);
    }
    auto goods = std::make_shared<PayGoodsResovle>();
    goods->produts = GameProductsModel::gameProductsModel("gems", "");
    goods->produts->products().push_back(
        GameProductModel::gameProductModel("60", "g60", "600", "60", "0", ""));
    goods->produts->products().push_back(
        GameProductModel::gameProductModel("no id", "", "100", "10", "0", ""));
    auto page = GameCoinPromotionViewController::gameCoinPromotionControllerWithOrientation(1, nullptr);
    RecordingPageDelegate delegate;
    page->setDelegate(&delegate);
    page->setGoodsResolve(goods);
    EXPECT_EQ(page->view(), page->promotionView());
    page->onRequestPay(0);
    page->onRequestPay(1);
    page->onRequestPay(7);
    page->onClose();
    const std::uint64_t all = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(delegate.pays, (std::vector<std::uint64_t>{0, all, all}));
    EXPECT_EQ(delegate.closed, 1);
    EXPECT_EQ(page->gameProductModelAtIndex(2), nullptr);
    EXPECT_EQ(page->productCount(), 2u);
    EXPECT_EQ(page->produceName(), "gems");
    // The panel makes one item per product; a tap on the first asks to pay for it.
    page->update();
    ASSERT_EQ(page->promotionView()->items().size(), 2u);
    EXPECT_EQ(page->promotionView()->titleText(), "购买gems");
}

TEST_F(PayViewsTest, TheCellShowsPriceBonusAndShortenedGifts) {
    struct Price {
        const char* price;
        const char* text;
    };
    const Price prices[] = {{"600", "￥6.00"}, {"1", "￥0.01"}, {"", ""}, {"12345", "￥123.45"}};
    for (const Price& p : prices) {
        EXPECT_EQ(UIGameCoinPromotionItemView::getRMBInYuan(p.price), p.text) << p.price;
    }
    auto cell = UIGameCoinPromotionItemView::create(nullptr, 1);
    cell->setRealCurrencyPrice("600");
    auto* price = dynamic_cast<CorraRZAttributedLabel*>(
        CommonUtility::getSubview(CommonUtility::getSubview(cell.get(), 6), 5));
    ASSERT_NE(price, nullptr);
    ASSERT_EQ(price->runs().size(), 5u);
    for (std::size_t i = 0; i < price->runs().size(); ++i) {
        EXPECT_EQ(price->runs()[i].font.pointSize, i < 3 ? 16.0 : 12.0) << i;
        EXPECT_EQ(price->runs()[i].color, Platform::UIColor::White());
    }
    struct Bonus {
        const char* bonus;
        const char* text;
    };
    const Bonus bonuses[] = {{"0", ""}, {"", ""}, {"120", "+120"}};
    for (const Bonus& b : bonuses) {
        cell->setCoinCount("60", b.bonus);
        EXPECT_EQ(Label(*cell, 4)->text(), b.text) << b.bonus;
        EXPECT_EQ(Label(*cell, 3)->text(), "60");
    }

    // Landscape cells shorten long gift names by the screen's width ratio (375 / 480 < 1.1: 5 and 3).
    auto card = UIGameCoinPromotionItemView::create(nullptr, 3);
    EXPECT_EQ(card->propNameLenToDivide(), 5u);
    EXPECT_EQ(card->propNameLenAfterDivide(), 3u);
    const std::pair<const char*, const char*> gifts[] = {
        {"Diamond×10", "Dia...×10"}, {"Gold×10", "Gold×10"}, {"Ruby", "Ruby"}, {"×5", "×5"}, {"", ""}};
    for (const auto& [text, shown] : gifts) {
        EXPECT_EQ(card->dividePropertyString(text), shown) << text;
    }
    const std::pair<double, std::uint64_t> widths[] = {{500.0, 5}, {560.0, 7}, {667.0, 9}, {736.0, 11}};
    for (const auto& [width, divide] : widths) {
        Platform::ScreenFacts::GetInstance().SetBounds(width, 375.0);
        const auto wide = UIGameCoinPromotionItemView::create(nullptr, 4);
        EXPECT_EQ(wide->propNameLenToDivide(), divide) << width;
        EXPECT_EQ(wide->propNameLenAfterDivide(), divide - 2) << width;
    }
    Platform::ScreenFacts::GetInstance().SetBounds(375.0, 667.0);

    // Portrait gifts are one line of texts joined by "，".
    const std::pair<std::vector<std::string>, std::string> portrait[] = {
        {{"a", "b"}, "a，b"}, {{"a", ""}, "a，"}, {{"", "b"}, "b"}};
    for (const auto& [list, joined] : portrait) {
        cell->setGameProperty(list);
        EXPECT_EQ(Label(*cell, 100)->text(), joined);
    }
}

TEST_F(PayViewsTest, CellsSizeByOrientationPromotionAndGifts) {
    RecordingPageDelegate delegate;
    auto card = UIGameCoinPromotionItemView::create(nullptr, 3);
    card->setDelegate(&delegate);
    card->setCoinCount("60", "0");
    card->setGameProperty(nullptr);
    EXPECT_EQ(card->frame().size, (Platform::CGSize{80.0, 200.0}));
    EXPECT_FALSE(card->hasPromotion());
    card->setCoinCount("60", "6");
    EXPECT_EQ(card->calcViewSize(), (Platform::CGSize{102.5, 200.0}));
    card->setGameProperty(std::vector<std::string>{"Sword×1"});
    EXPECT_TRUE(card->getExpand());
    EXPECT_EQ(delegate.sizeChanges, 2);
    card->setFixedWidth(150.0);
    EXPECT_EQ(card->frame().size, (Platform::CGSize{150.0, 200.0}));
    card->layoutIfNeeded();
    EXPECT_EQ(CommonUtility::getSubview(card.get(), 6)->frame(), Platform::CGRect(0.0, 155.0, 150.0, 45.0));
    EXPECT_FALSE(CommonUtility::getSubview(card.get(), 2)->isHidden());

    auto row = UIGameCoinPromotionItemView::create(nullptr, 1);
    row->setFrame({0.0, 0.0, 375.0, 10.0});
    row->setGameProperty(nullptr);
    EXPECT_EQ(row->frame().size, (Platform::CGSize{375.0, 50.0}));
    EXPECT_FALSE(row->getExpand());
    row->setGameProperty(std::vector<std::string>{"Sword×1", "Shield×2"});
    const double lineHeight =
        Platform::TextMeasure::GetInstance().LineHeight(Platform::UIFont::systemFontOfSize(12.0));
    EXPECT_NEAR(row->frame().size.height, 36.0 + lineHeight, 1e-9);
    row->layoutIfNeeded();
    EXPECT_EQ(CommonUtility::getSubview(row.get(), 6)->frame(),
              Platform::CGRect(295.0, 0.0, 80.0, row->frame().size.height));
    EXPECT_EQ(CommonUtility::getSubview(row.get(), 1)->frame().origin.x, 6.0);
    // The coin and gift pictures sit on the cell's white.
    for (const long tag : {1L, 2L}) {
        EXPECT_EQ(CommonUtility::getSubview(row.get(), tag)->backgroundColor(), Platform::UIColor::White())
            << tag;
    }
}

TEST_F(PayViewsTest, OneTapSequenceGivesOneCallAndTheLoadingViewPulses) {
    RecordingPageDelegate delegate;
    auto cell = UIGameCoinPromotionItemView::create(nullptr, 1);
    cell->setFrame({0.0, 0.0, 375.0, 50.0});
    cell->setDelegate(&delegate);
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    const int sequences[] = {1, 2};
    for (const int taps : sequences) {
        delegate.taps = 0;
        for (int i = 0; i < taps; ++i) {
            ASSERT_TRUE(cell->TapAt({10.0, 10.0}));
            queue.AdvanceClock(0.1);
            queue.Drain();
        }
        queue.AdvanceClock(1.0);
        queue.Drain();
        EXPECT_EQ(delegate.taps, 1) << taps;
    }

    auto loading = UICorraLoadingView::initWithFrame({5.0, 6.0, 1.0, 1.0});
    EXPECT_EQ(loading->frame(), Platform::CGRect(5.0, 6.0, 40.0, 30.0));
    EXPECT_DOUBLE_EQ(loading->imageView()->alpha(), 0.5);
    const double expected[] = {0.6, 0.7, 0.8, 0.9, 1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.5,
                               0.6, 0.7, 0.8, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.5};
    for (const double alpha : expected) {
        queue.AdvanceClock(UICorraLoadingView::kStepSeconds);
        queue.Drain();
        EXPECT_NEAR(loading->imageView()->alpha(), alpha, 1e-9) << loading->count();
    }
    loading.reset();
    queue.AdvanceClock(1.0);
    EXPECT_LE(queue.Drain(), 1u);
    EXPECT_EQ(queue.GetDelayedCount(), 0u);
}

} // namespace
} // namespace PaymentTest
