#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewPainter.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/GameCoinPromotionViewController.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/UIGameCoinPromotionItemView.h"
#include "sdk/payment/UIGameCoinPromotionView.h"
#include "sdk/payment/UIListView.h"
#include "sdk/payment/UIPayHeaderView.h"
#include "tests/sdk/payment/PaymentFixture.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace PaymentTest {
namespace {

struct PanelPackage {
    const char* exCoinCount;
    const char* sendExt;
    int gifts;
};

class RecordingPanelPageDelegate : public GameCoinPromotionViewControllerDelegate {
public:
    void onRequstPay(std::uint64_t index) override { pays.push_back(index); }
    void onGameCoinPromotionViewClosed() override { ++closed; }

    std::vector<std::uint64_t> pays;
    int closed = 0;
};

// The promotion page over a goods answer, its panel filling a phone screen of the orientation.
class PayPromotionPanelTest : public ::testing::Test {
public:
    void SetUp() override {
        Platform::MainQueue::GetInstance().UseTestClock(100.0);
        Platform::AppFolders::GetInstance().SetPackageFolder(dir.File("package"));
        WritePicture("kavobill_iconsend", 14, 12);
        WritePicture("kavobill_iconclose", 24, 24);
        Platform::ScreenFacts::GetInstance().SetSystemVersion("9.3");
    }

    void WritePicture(const std::string& name, int width, int height) {
        PaymentTest::WriteBundlePicture(dir, name, width, height, {90, 90, 90, 90});
    }

    // A page of the packages laid out on a screen of the orientation (375 × 667 standing, 667 × 375 lying).
    std::shared_ptr<GameCoinPromotionViewController> Page(long orientation,
                                                          const std::vector<PanelPackage>& packages,
                                                          const std::string& message = std::string()) {
        const bool portrait = Platform::IsPortraitOrientation(orientation);
        Platform::ScreenFacts::GetInstance().SetBounds(portrait ? 375.0 : 667.0, portrait ? 667.0 : 375.0);
        Platform::UIApplication::GetInstance().SetStatusBarOrientation(orientation);
        auto goods = std::make_shared<PayGoodsResovle>();
        goods->produts = GameProductsModel::gameProductsModel("gems", message);
        for (std::size_t i = 0; i < packages.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            GameProductModel product = GameProductModel::gameProductModel(
                "p" + n, "pid" + n, n + "00", n + "0", packages[i].exCoinCount, packages[i].sendExt);
            for (int g = 0; g < packages[i].gifts; ++g) {
                product.gamePropertiesPresented.push_back({"Gift" + std::to_string(g), "2", ""});
            }
            goods->produts->products().push_back(product);
        }
        auto page =
            GameCoinPromotionViewController::gameCoinPromotionControllerWithOrientation(orientation, nullptr);
        page->setDelegate(&delegate);
        page->setGoodsResolve(goods);
        page->view()->setFrame({0.0, 0.0, Platform::ScreenFacts::GetInstance().GetWidth(),
                                Platform::ScreenFacts::GetInstance().GetHeight()});
        page->update();
        page->view()->layoutIfNeeded();
        return page;
    }

    static Platform::CGRect ListFrame(const GameCoinPromotionViewController& page) {
        return page.promotionView()->listView()->frame();
    }

    TestSupport::TempDir dir;
    RecordingPanelPageDelegate delegate;
};

using Rgba = std::array<int, 4>;

Rgba PanelPixel(const Platform::UIImage& image, double x, double y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        ADD_FAILURE() << "no pixel " << x << "," << y << " in a " << image.GetWidth() << "x"
                      << image.GetHeight() << " picture";
        return {-1, -1, -1, -1};
    }
    const std::size_t at = (static_cast<std::size_t>(y) * image.GetWidth() + static_cast<std::size_t>(x)) * 4;
    const auto& pixels = image.GetPixels();
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

TEST_F(PayPromotionPanelTest, PortraitShowsFivePackagesAtFirstSightAndScrollsTheSixth) {
    const std::vector<PanelPackage> six(6, PanelPackage{"", "", 0});
    auto page = Page(1, six);
    UIGameCoinPromotionView& panel = *page->promotionView();
    UIListView& list = *panel.listView();
    ASSERT_EQ(list.cells().size(), 6u);
    const double padW = 10.0 * 375.0 / 320.0;
    const double width = 375.0 - 2.0 * padW;
    double firstFive = 0.0;
    double all = 0.0;
    for (std::size_t i = 0; i < 6; ++i) {
        const Platform::CGRect cell = list.cells()[i]->frame();
        EXPECT_DOUBLE_EQ(cell.origin.y, all) << i;
        EXPECT_DOUBLE_EQ(cell.size.width, width - 20.0) << i;
        all += cell.size.height + (i < 5 ? 10.0 : 0.0);
        if (i < 5) {
            firstFive += cell.size.height;
        }
    }
    // Five heights and the four separators between them; the content holds all six.
    EXPECT_DOUBLE_EQ(ListFrame(*page).size.height, firstFive + 4 * 10.0);
    EXPECT_DOUBLE_EQ(ListFrame(*page).size.width, width - 20.0);
    EXPECT_DOUBLE_EQ(list.contentSize().height, all);
    EXPECT_FALSE(list.shouldShowMaxItemsOnFirstSight() == false);

    // The card: header above the list, centred on the screen's height.
    const Platform::CGRect card = panel.container()->frame();
    const double header = panel.header()->frame().size.height;
    EXPECT_DOUBLE_EQ(header, 52.0);
    EXPECT_DOUBLE_EQ(ListFrame(*page).origin.y, header);
    EXPECT_DOUBLE_EQ(card.size.height, header + 20.0 + ListFrame(*page).size.height);
    EXPECT_DOUBLE_EQ(card.origin.y, (667.0 - card.size.height) / 2.0);
    EXPECT_DOUBLE_EQ(card.origin.x, padW);

    // In the picture the sixth package stays inside the scrolled-away content, and a separator shows the
    // card's grey between two white packages.
    const Platform::UIImage picture = Platform::UIViewPainter::Render(panel);
    const double listTop = card.origin.y + ListFrame(*page).origin.y;
    const double x = card.origin.x + 30.0;
    const double firstBottom = listTop + list.cells()[0]->frame().size.height;
    EXPECT_EQ(PanelPixel(picture, x, firstBottom - 3.0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(PanelPixel(picture, x, firstBottom + 5.0), (Rgba{239, 239, 244, 255}));
    EXPECT_EQ(PanelPixel(picture, x, listTop + ListFrame(*page).size.height + 5.0),
              (Rgba{239, 239, 244, 255}));
    EXPECT_EQ(PanelPixel(picture, x, card.GetMaxY() + 5.0)[3], 0);

    // Scrolling to the end shows the sixth package where the first five were.
    list.setContentOffset(list.ClampedOffset({0.0, 1000.0}));
    EXPECT_DOUBLE_EQ(list.contentOffset().y, all - ListFrame(*page).size.height);
}

TEST_F(PayPromotionPanelTest, LandscapeListSizesByWhatShowsAtFirstSight) {
    struct Case {
        const char* name;
        std::vector<PanelPackage> packages;
        std::size_t visible;
        bool isShort;
        bool widened;
    };
    const PanelPackage plain{"", "", 0};
    // Extra coins are what counts as a promotion (the ribbon's text alone does not).
    const PanelPackage promoted{"5", "hot", 0};
    const PanelPackage ribbonOnly{"", "hot", 0};
    const PanelPackage gifted{"", "", 2};
    const Case cases[] = {
        {"six, one promoted", {plain, promoted, plain, plain, plain, plain}, 4, false, false},
        {"three", {plain, plain, plain}, 5, true, false},
        {"five, one with gifts", {plain, plain, gifted, plain, plain}, 4, false, true},
        {"five plain", {plain, plain, plain, plain, plain}, 5, false, false},
        {"six, one with a ribbon", {plain, ribbonOnly, plain, plain, plain, plain}, 5, false, false},
    };
    const double padW = 10.0 * 667.0 / 480.0;
    const double listW = 667.0 - 2.0 * padW - 20.0;
    for (const Case& c : cases) {
        auto page = Page(3, c.packages);
        UIListView& list = *page->promotionView()->listView();
        const std::size_t n = c.packages.size();
        ASSERT_EQ(list.cells().size(), n) << c.name;
        EXPECT_EQ(list.shouldShowMaxItemsOnFirstSight(), c.visible == 5) << c.name;
        const std::size_t across = c.isShort ? n : c.visible;
        const double itemW = (listW - static_cast<double>(across - 1) * 10.0) / static_cast<double>(across);
        for (std::size_t i = 0; i < n; ++i) {
            const Platform::CGRect cell = list.cells()[i]->frame();
            EXPECT_DOUBLE_EQ(cell.size.width, itemW) << c.name << " " << i;
            EXPECT_DOUBLE_EQ(cell.size.height, 200.0) << c.name << " " << i;
            EXPECT_DOUBLE_EQ(cell.origin.x, static_cast<double>(i) * (itemW + 10.0)) << c.name << " " << i;
            EXPECT_EQ(list.cells()[i]->getExpand(), c.widened) << c.name << " " << i;
        }
        // The frame shows the first ones whole, without the separator after the last of them: the list's
        // width.
        EXPECT_NEAR(ListFrame(*page).size.width, listW, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(ListFrame(*page).size.height, 200.0) << c.name;
        EXPECT_NEAR(list.contentSize().width, static_cast<double>(n) * (itemW + 10.0) - 10.0, 1e-9) << c.name;
        const Platform::CGRect card = page->promotionView()->container()->frame();
        EXPECT_DOUBLE_EQ(card.GetMidX(), 667.0 / 2.0) << c.name;
        EXPECT_DOUBLE_EQ(card.GetMidY(), 375.0 / 2.0) << c.name;
        if (n > c.visible) {
            // The packages beyond the first sight are painted neither over the card's margin nor beyond it.
            const Platform::UIImage picture = Platform::UIViewPainter::Render(*page->promotionView());
            const Platform::CGRect shown = list.FrameInRoot();
            EXPECT_EQ(PanelPixel(picture, shown.GetMaxX() + 5.0, shown.GetMidY()), (Rgba{239, 239, 244, 255}))
                << c.name;
            EXPECT_EQ(PanelPixel(picture, shown.GetMaxX() - 5.0, shown.GetMidY()), (Rgba{255, 255, 255, 255}))
                << c.name;
            EXPECT_EQ(PanelPixel(picture, shown.GetMaxX() + 15.0, shown.GetMidY())[3], 0) << c.name;
        }
    }
}

TEST_F(PayPromotionPanelTest, PackagesKeepTheListBodyAndNoPackagesGiveTheFixedOne) {
    struct Case {
        long orientation;
        std::size_t packages;
        double width;
        double height;
    };
    const Case cases[] = {{1, 0, 280.0, 230.0}, {3, 0, 402.0, 200.0}, {1, 1, 0.0, 50.0}, {3, 1, 0.0, 200.0}};
    for (const Case& c : cases) {
        auto page = Page(c.orientation, std::vector<PanelPackage>(c.packages, PanelPackage{"", "", 0}));
        const Platform::CGSize size = ListFrame(*page).size;
        if (c.packages == 0) {
            EXPECT_DOUBLE_EQ(size.width, c.width) << c.orientation;
        } else {
            EXPECT_NE(size.width, c.orientation == 1 ? 280.0 : 402.0) << c.orientation;
        }
        EXPECT_DOUBLE_EQ(size.height, c.height) << c.orientation << " " << c.packages;
    }
}

TEST_F(PayPromotionPanelTest, TheHeaderHeightFollowsTheMessage) {
    struct Case {
        long orientation;
        const char* message;
        double height;
        double band;
    };
    const Case cases[] = {
        {1, "", 52.0, 0.0},
        {1, "Double coins", 86.0, 24.0},
        {1, "Buy now and get double coins on your first purchase today", 110.0, 48.0},
        {1,
         "Buy now and get double coins on your first purchase, and a gift for every friend you bring along "
         "today",
         110.0, 48.0},
        {3, "Double coins", 52.0, 20.0},
        {3, "Buy now and get double coins on your first purchase today", 52.0, 20.0},
    };
    for (const Case& c : cases) {
        auto page = Page(c.orientation, {{"", "", 0}}, c.message);
        UIPayHeaderView& header = *page->promotionView()->header();
        EXPECT_DOUBLE_EQ(header.frame().size.height, c.height) << c.message;
        EXPECT_EQ(page->promotionView()->messageText(), c.message);
        Platform::UIView* band = CommonUtility::getSubview(&header, UIPayHeaderView::kTagBand);
        Platform::UIView* label = CommonUtility::getSubview(&header, UIPayHeaderView::kTagMessage);
        EXPECT_EQ(band->isHidden(), c.band == 0.0) << c.message;
        EXPECT_EQ(label->isHidden(), c.band == 0.0) << c.message;
        if (c.band > 0.0) {
            EXPECT_DOUBLE_EQ(band->frame().size.height, c.band) << c.message;
            EXPECT_DOUBLE_EQ(label->frame().origin.x, band->frame().origin.x + 10.0) << c.message;
        }
        if (c.band > 0.0 && c.orientation == 1) {
            EXPECT_DOUBLE_EQ(band->frame().GetMaxY(), c.height - 10.0) << c.message;
        }
        if (c.band > 0.0 && c.orientation == 3) {
            // The band follows the 90-wide title and stops short of the close area.
            const Platform::UIView* title = CommonUtility::getSubview(&header, UIPayHeaderView::kTagTitle);
            EXPECT_DOUBLE_EQ(title->frame().size.width, 90.0);
            EXPECT_DOUBLE_EQ(band->frame().origin.x, title->frame().GetMaxX());
            EXPECT_LE(band->frame().GetMaxX(), header.frame().size.width - 52.0 + 1e-9);
        }
    }
}

TEST_F(PayPromotionPanelTest, TheCloseAreaClosesAndAPackageTapAsksToPayForIt) {
    const std::vector<PanelPackage> four(4, PanelPackage{"", "", 0});
    for (const long orientation : {1L, 3L}) {
        for (const bool image : {true, false}) {
            delegate = RecordingPanelPageDelegate();
            auto page = Page(orientation, four);
            UIGameCoinPromotionView& panel = *page->promotionView();
            UIPayHeaderView& header = *panel.header();
            EXPECT_EQ(header.title(), "购买gems");
            if (!image) {
                header.setShowRightImgBtn("");
            }
            EXPECT_EQ(CommonUtility::getSubview(&header, UIPayHeaderView::kTagRightImage)->isHidden(),
                      !image);
            const Platform::CGRect area =
                CommonUtility::getSubview(&header, UIPayHeaderView::kTagRightTapArea)->FrameInRoot();
            EXPECT_DOUBLE_EQ(area.size.width, 52.0);
            EXPECT_DOUBLE_EQ(area.size.height, 52.0);
            EXPECT_DOUBLE_EQ(area.GetMaxX(), header.FrameInRoot().GetMaxX());
            EXPECT_DOUBLE_EQ(area.origin.y, header.FrameInRoot().origin.y);
            // The top-right corner (left of the image) takes the tap as well as its middle.
            EXPECT_TRUE(panel.TapAt({area.origin.x + 3.0, area.origin.y + 3.0}));
            EXPECT_EQ(delegate.closed, 1) << orientation << image;

            // A package's tap is told once its sequence ended (it may have been a double tap).
            ASSERT_GE(panel.items().size(), 3u);
            const Platform::CGRect item = panel.items()[2]->FrameInRoot();
            EXPECT_TRUE(panel.TapAt({item.GetMidX(), item.GetMidY()}));
            EXPECT_TRUE(delegate.pays.empty());
            Platform::MainQueue::GetInstance().AdvanceClock(1.0);
            Platform::MainQueue::GetInstance().Drain();
            EXPECT_EQ(delegate.pays, (std::vector<std::uint64_t>{2})) << orientation << image;
        }
    }
}

TEST_F(PayPromotionPanelTest, AMissingModelLeavesAGapInTheItemsButNotInTheirIndices) {
    // A page's source that has no model for index 1.
    class HoleSource : public UIGameCoinPromotionViewDatasource, public UIGameCoinPromotionViewDelegate {
    public:
        std::uint64_t productCount() override { return 3; }
        std::string produceName() override { return ""; }
        std::shared_ptr<const Platform::UIImage> gameCoinIcon() override { return nullptr; }
        const GameProductModel* gameProductModelAtIndex(std::uint64_t index) override {
            return index == 1 ? nullptr : &model;
        }
        void onRequestPay(std::uint64_t index) override { pays.push_back(index); }
        void onClose() override {}
        GameProductModel model = GameProductModel::gameProductModel("p", "pid", "100", "10", "", "");
        std::vector<std::uint64_t> pays;
    };
    Platform::ScreenFacts::GetInstance().SetBounds(375.0, 667.0);
    HoleSource source;
    auto panel = UIGameCoinPromotionView::create(1);
    panel->setDatasource(&source);
    panel->setDelegate(&source);
    panel->setFrame({0.0, 0.0, 375.0, 667.0});
    panel->update();
    panel->layoutIfNeeded();
    EXPECT_EQ(panel->titleText(), "");
    ASSERT_EQ(panel->items().size(), 2u);
    EXPECT_EQ(panel->items()[1]->tag(), 2);
    const Platform::CGRect second = panel->items()[1]->FrameInRoot();
    EXPECT_TRUE(panel->TapAt({second.GetMidX(), second.GetMidY()}));
    Platform::MainQueue::GetInstance().AdvanceClock(1.0);
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(source.pays, (std::vector<std::uint64_t>{2}));
}

} // namespace
} // namespace PaymentTest
