#include "tests/sdk/payment/PaymentFixture.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/ui/UIViewPainter.h"
#include "sdk/payment/UIDotBorderedAttributeLabel.h"
#include "sdk/payment/GameCoinPromotionViewController.h"
#include "sdk/payment/UIGameCoinPromotionItemView.h"
#include "sdk/payment/UIGameCoinPromotionView.h"
#include "sdk/payment/UIResultView.h"
#include "sdk/payment/UIResultViewController.h"
#include "sdk/payment/UITotalViewController.h"

namespace PaymentTest {
namespace {

// Four packages; the 300-gem tier gives 10 % more, an axe and two bows, the 60-gem tier 6 gems.
constexpr const char* kEndToEndGoods = R"({"ret":0,"first_save_flag":0,
  "product_list":[
    {"name":"gems","price":"600","num":"60","productid":"com.quenmar.gem60"},
    {"name":"gems","price":"1200","num":"120","productid":"com.quenmar.gem120"},
    {"name":"gems","price":"3000","num":"300","productid":"com.quenmar.gem300"},
    {"name":"gems","price":"6800","num":"680","productid":"com.quenmar.gem680"}],
  "mp_info":{"utp_mpinfo":[
    {"num":"60","send_type":"2","send_num":"6"},
    {"num":"300","send_type":"1","send_rate":"10",
     "ex_send":[{"name":"axe","num":"1"},{"name":"bow","num":"2"}]}]}})";

// The whole native purchase as a player makes it: the container presented over the game's controller shows
// in a desktop window, and every step is a click on that window's picture.
class PayEndToEndNativeTest : public PaymentFixture {
public:
    void SetUp() override {
        PaymentFixture::SetUp();
        Platform::ScreenFacts::GetInstance().SetBounds(375.0, 667.0);
        presenter.view()->setFrame({0, 0, 375, 667});
        const std::string products = dir.Write(
            "end-to-end-products.json",
            R"({"products":[{"id":"com.quenmar.gem60","title":"60","price":6,"priceLocale":"zh_CN@currency=CNY"},)"
            R"({"id":"com.quenmar.gem120","title":"120","price":12,"priceLocale":"zh_CN@currency=CNY"},)"
            R"({"id":"com.quenmar.gem300","title":"300","price":30,"priceLocale":"zh_CN@currency=CNY"},)"
            R"({"id":"com.quenmar.gem680","title":"680","price":68,"priceLocale":"zh_CN@currency=CNY"}]})");
        ASSERT_TRUE(Platform::LocalStore::GetInstance().LoadProducts(products));
    }

    UITotalViewController* Container() { return Helper().payListViewCtrler().get(); }

    // Runs the queue and the clock until `done`, answering every alert the SDK raises on the way.
    bool Until(const std::function<bool()>& done) {
        return TestSupport::PumpMainQueueUntil([&] {
            alerts.Press();
            if (!done()) {
                Platform::MainQueue::GetInstance().AdvanceClock(0.1);
                return false;
            }
            return true;
        });
    }

    // A click at the middle of a view, on the window the container shows in. The view is looked up once the
    // window has shown the tree laid out (a layout may make views anew).
    bool ClickOn(const std::function<Platform::UIView*()>& find) {
        Platform::UIScreenWindow* window = screen->GetWindow();
        if (window == nullptr) {
            return false;
        }
        window->Redraw();
        const Platform::UIView* view = find();
        if (view == nullptr) {
            return false;
        }
        const Platform::CGRect frame = view->FrameInRoot();
        return window->Click(frame.GetMidX(), frame.GetMidY());
    }

    GameCoinPromotionViewController* Panel() {
        return dynamic_cast<GameCoinPromotionViewController*>(
            Container()->hasViewController(UITotalViewController::kPromotionPage).get());
    }
    UIResultView* ResultView() {
        auto* page = dynamic_cast<UIResultViewController*>(
            Container()->hasViewController(UITotalViewController::kResultPage).get());
        return page != nullptr ? page->resultView() : nullptr;
    }

    // Buys the third package from the panel and waits for the result page to have slid in.
    void BuyThirdPackage(int delivered) {
        ASSERT_NE(Panel(), nullptr);
        ASSERT_EQ(Panel()->promotionView()->items().size(), 4u);
        ASSERT_TRUE(ClickOn([&] { return Panel()->promotionView()->items()[2].get(); }));
        ASSERT_TRUE(Until([&] { return Count("onDistributeGoodsFinish") == delivered; }));
        ASSERT_TRUE(Until([&] {
            return Container()->currentPage() == UITotalViewController::kResultPage &&
                   Platform::MainQueue::GetInstance().GetPendingCount() == 0;
        }));
        const auto orders = peer.Requests("order");
        ASSERT_EQ(orders.size(), static_cast<std::size_t>(delivered));
        EXPECT_NE((orders.back().body + orders.back().plain).find("com.quenmar.gem300"), std::string::npos);
    }

    std::unique_ptr<Platform::UIScreenPresenter> screen =
        std::make_unique<Platform::UIScreenPresenter>(presenter);
};

TEST_F(PayEndToEndNativeTest, APackageIsBoughtFromThePanelAndTheResultPageLeadsOnOrBack) {
    HoldKeys();
    ASSERT_TRUE(Register());
    ASSERT_TRUE(Settle());
    peer.Script("pay_goodsinfo", {kEndToEndGoods, kEndToEndGoods, kEndToEndGoods});
    RZGlobalInfoManager::singleton().parentVc = &presenter;
    Helper().LaunchPay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1",
                       "1", "var-e2e", true, 0, "", "gems");
    ASSERT_TRUE(
        Until([&] { return Container() != nullptr && Panel() != nullptr && Panel()->goodsResolve(); }));
    ASSERT_TRUE(Until([&] { return Platform::MainQueue::GetInstance().GetPendingCount() == 0; }));
    ASSERT_FALSE(Callbacks().empty());
    EXPECT_EQ(Callbacks().front(), "page opened");
    ASSERT_NE(screen->GetWindow(), nullptr);
    EXPECT_TRUE(screen->GetWindow()->IsShown());

    // The panel lists the four packages with their bonuses and gifts.
    const GameProductModel* first = Panel()->gameProductModelAtIndex(0);
    const GameProductModel* third = Panel()->gameProductModelAtIndex(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(first->exCoinCount, "6");
    EXPECT_EQ(third->exCoinCount, "30");
    ASSERT_EQ(third->gamePropertiesPresented.size(), 2u);
    EXPECT_EQ(third->gamePropertiesPresented[1].Name, "bow");
    // The panel is in the window's picture: opaque where the third package lies.
    screen->GetWindow()->Redraw();
    ASSERT_TRUE(screen->GetWindow()->GetPicture().has_value());
    const Platform::UIImage& picture = *screen->GetWindow()->GetPicture();
    ASSERT_GE(Panel()->promotionView()->items().size(), 3u);
    const Platform::CGRect package = Panel()->promotionView()->items()[2]->FrameInRoot();
    const std::size_t at = (static_cast<std::size_t>(package.GetMidY()) * picture.GetWidth() +
                            static_cast<std::size_t>(package.GetMidX())) *
                           4;
    ASSERT_LT(at + 3, picture.GetPixels().size());
    EXPECT_EQ(picture.GetPixels()[at + 3], 255);

    BuyThirdPackage(1);
    // The result page shows the bonus first, then the gifts.
    ASSERT_NE(ResultView(), nullptr);
    auto* bonus =
        dynamic_cast<UIDotBorderedAttributeLabel*>(ResultView()->PageSubview(UIResultView::kGiftLabelTag));
    auto* gift = dynamic_cast<UIDotBorderedAttributeLabel*>(
        ResultView()->PageSubview(UIResultView::kGiftLabelTag + 1));
    ASSERT_NE(bonus, nullptr);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(bonus->text(), "gems×30");
    EXPECT_EQ(gift->text(), "axe×1");
    EXPECT_DOUBLE_EQ(
        Container()->hasViewController(UITotalViewController::kResultPage)->view()->frame().origin.x, 0.0);
    // The window's picture holds the result page: its button "继续购买" is painted where it lies.
    screen->GetWindow()->Redraw();
    ASSERT_TRUE(screen->GetWindow()->GetPicture().has_value());
    const Platform::UIImage& shown = *screen->GetWindow()->GetPicture();
    const Platform::CGRect button =
        ResultView()->PageSubview(UIResultView::kContinueButtonTag)->FrameInRoot();
    const std::size_t buttonAt = (static_cast<std::size_t>(button.GetMidY()) * shown.GetWidth() +
                                  static_cast<std::size_t>(button.GetMidX())) *
                                 4;
    ASSERT_LT(buttonAt + 3, shown.GetPixels().size());
    EXPECT_EQ(shown.GetPixels()[buttonAt + 3], 255);

    // "继续购买" fetches the goods again and slides back to the panel.
    ASSERT_TRUE(ClickOn([&] { return ResultView()->PageSubview(UIResultView::kContinueButtonTag); }));
    ASSERT_TRUE(Until([&] { return peer.Count("pay_goodsinfo") >= 2; }));
    ASSERT_TRUE(Until([&] {
        return Container()->currentPage() == UITotalViewController::kPromotionPage &&
               Platform::MainQueue::GetInstance().GetPendingCount() == 0;
    }));
    EXPECT_DOUBLE_EQ(Panel()->view()->frame().origin.x, 0.0);

    // A second purchase, then "返回游戏" closes the screen.
    BuyThirdPackage(2);
    ASSERT_TRUE(ClickOn([&] { return ResultView()->PageSubview(UIResultView::kReturnButtonTag); }));
    ASSERT_TRUE(Until([&] { return delegate.Has("page closed"); }));
    EXPECT_EQ(screen->GetWindow(), nullptr);
}

} // namespace
} // namespace PaymentTest
