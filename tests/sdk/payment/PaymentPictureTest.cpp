// What the player sees of the payment container over the game: opened through the purchase flow's UI entry
// and run through the desktop loop as the shell runs it; at rest its picture is the painting of its views at
// their frames, the views stay, a click where a button is painted reaches it, and its motions (the
// presentation, the waiting indicator's fade) show it between its places half-way.
#include "tests/sdk/payment/PaymentFixture.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIProgressHUD.h"
#include "platform/ui/UIScreenPresenter.h"
#include "devworld/TestCertificateAuthority.h"
#include "platform/web/UIWebView.h"
#include "sdk/payment/GameCoinPromotionViewController.h"
#include "sdk/payment/UIH5ViewController.h"
#include "sdk/payment/UITotalViewController.h"
#include "tests/support/DesktopPictureCheck.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace PaymentTest {
namespace {

using TestSupport::DesktopFrame;
using TestSupport::DesktopPicture;

constexpr const char* kPictureGoods = R"({"ret":0,"first_save_flag":0,
  "product_list":[
    {"name":"gems","price":"600","num":"60","productid":"com.quenmar.gem60"},
    {"name":"gems","price":"3000","num":"300","productid":"com.quenmar.gem300"}],
  "mp_info":{"utp_mpinfo":[{"num":"300","send_type":"1","send_rate":"10"}]}})";
// The same goods with the web host's list and result pages.
constexpr const char* kPictureWebGoods =
    R"({"ret":0,"first_save_flag":0,"mall_url":"h5/mall","result_url":"h5/result",
  "product_list":[
    {"name":"gems","price":"600","num":"60","productid":"com.quenmar.gem60"},
    {"name":"gems","price":"3000","num":"300","productid":"com.quenmar.gem300"}],
  "mp_info":{}})";

class PaymentPictureTest;

// One state of the container a player sees.
struct Screen {
    std::string name;
    // Brings the container to it through the flow; what moves on the way is checked half-way.
    std::function<void(PaymentPictureTest&)> open;
    std::size_t buttons = 0;
    // The web host's list page, which the web view asks for once.
    bool listPage = false;
};

std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << screen.name;
}

class PaymentPictureTest : public PaymentFixture, public testing::WithParamInterface<Screen> {
public:
    void SetUp() override {
        PaymentFixture::SetUp();
        Platform::ScreenFacts::GetInstance().SetBounds(375.0, 667.0);
        presenter.view()->setFrame({0, 0, 375, 667});
        Platform::UIScreenWindow::SetHostOrigin(0, 0);
    }

    UITotalViewController* Container() { return Helper().payListViewCtrler().get(); }
    GameCoinPromotionViewController* Panel() {
        return Container() == nullptr
                   ? nullptr
                   : dynamic_cast<GameCoinPromotionViewController*>(
                         Container()->hasViewController(UITotalViewController::kPromotionPage).get());
    }
    // Frames of the desktop loop until `done`, answering the SDK's alerts; real time passes for the
    // loopback only.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            alerts.Press();
            DesktopFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The container's desktop window and what it paints.
    std::vector<DesktopPicture> Pictures() {
        std::vector<DesktopPicture> pictures;
        if (screen->GetWindow() != nullptr && presenter.presentedViewController() != nullptr) {
            pictures.push_back(TestSupport::OwnWindowPicture("the payment container's window",
                                                             screen->GetWindow(),
                                                             presenter.presentedViewController()->view()));
        }
        for (DesktopPicture& picture : TestSupport::ApplicationPictures()) {
            pictures.push_back(std::move(picture));
        }
        return pictures;
    }
    // The purchase flow's UI entry: the container presented over the game's controller.
    void Launch() {
        HoldKeys();
        ASSERT_TRUE(Register());
        ASSERT_TRUE(Settle());
        peer.Script("pay_goodsinfo", {goods, goods});
        RZGlobalInfoManager::singleton().parentVc = &presenter;
        Helper().LaunchPay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1",
                           "1", "var-picture", true, 0, "", "gems");
        DesktopFrame();
    }
    // The goods the payment server answers with.
    std::string goods = kPictureGoods;
    std::atomic<int> webViewLoads{0};

    bool PanelShown() {
        return FramesUntil([this] { return Panel() != nullptr && Panel()->goodsResolve(); });
    }

    std::unique_ptr<Platform::UIScreenPresenter> screen =
        std::make_unique<Platform::UIScreenPresenter>(presenter);
};

TEST_P(PaymentPictureTest, AtRestThePictureIsItsViewsAtTheirFramesAndAClickOnAButtonReachesIt) {
    const Screen& state = GetParam();
    state.open(*this);
    if (HasFatalFailure()) {
        return;
    }
    TestSupport::ExpectSettlesAndStays([this] { return Pictures(); }, 180, 30);
    if (state.listPage) {
        EXPECT_EQ(webViewLoads.load(), 1) << "the web view's loads of the list page over 210 frames";
    }
    TestSupport::ExpectEveryButtonReached(Pictures(), state.buttons, state.name);
}

// The container comes in over the game, not at once.
void Presented(PaymentPictureTest& test) {
    test.Launch();
    ASSERT_TRUE(test.FramesUntil([&test] { return test.screen->GetWindow() != nullptr; }))
        << "the container never comes up";
    TestSupport::ExpectSlide(TestSupport::DesktopPlaces([&test] { return test.screen->GetWindow(); }, 0.6),
                             "the payment container presented");
    ASSERT_TRUE(test.PanelShown());
}

// The waiting indicator goes as the goods come: hidden animated, it fades out over frames.
void WaitingIndicatorFades(PaymentPictureTest& test) {
    // The goods are held back until the indicator has faded in whole, so that its hide starts from fully
    // shown however fast the loopback answers.
    TestSupport::LoopbackHttpServer::Rule hold;
    hold.stallAfter = 0;
    for (const char* prefix : {"/v1/r/", "/v1/800/"}) {
        test.peer.Server().SetRule(test.peer.PathOf("pay_goodsinfo", prefix), hold);
    }
    test.Launch();
    ASSERT_TRUE(test.FramesUntil([&test] {
        return test.Container() != nullptr && test.Container()->Hud() != nullptr &&
               test.Container()->Hud()->isShowing();
    })) << "the waiting indicator never shows";
    const std::shared_ptr<Platform::UIProgressHUD> hud = test.Container()->Hud();
    const auto shown = [&hud] {
        return hud->superview() != nullptr && !hud->isHidden() ? hud->presentationAlpha() : 0.0;
    };
    ASSERT_TRUE(test.FramesUntil([&] { return shown() > 0.95; }))
        << "the waiting indicator never fully shows";
    test.peer.Server().ReleaseStalls();
    // From then until its hide has finished, and a few frames more: one alpha a frame.
    std::vector<double> alphas;
    ASSERT_TRUE(test.FramesUntil([&] {
        alphas.push_back(shown());
        return !hud->isShowing();
    })) << "the waiting indicator never hides";
    for (int frame = 0; frame < 10; ++frame) {
        DesktopFrame();
        alphas.push_back(shown());
    }
    EXPECT_TRUE(
        std::any_of(alphas.begin(), alphas.end(), [](double alpha) { return alpha > 0.05 && alpha < 0.95; }))
        << "the waiting indicator is gone at once: its alpha over the frames from fully shown on, the last "
        << testing::PrintToString(
               std::vector<double>(alphas.end() - std::min<std::ptrdiff_t>(16, alphas.size()), alphas.end()));
    ASSERT_TRUE(test.PanelShown());
}

// The result page after a purchase from the panel.
void ResultPage(PaymentPictureTest& test) {
    test.Launch();
    ASSERT_TRUE(test.PanelShown());
    ASSERT_GE(test.Panel()->promotionView()->items().size(), 2u);
    // Bought as a player buys: a click on the package where it is painted, once the panel is laid out and
    // has slid in (a second at the most).
    const auto moving = [&test] {
        for (const DesktopPicture& picture : test.Pictures()) {
            if (!TestSupport::MotionsUnderWay(picture).empty() ||
                !TestSupport::PendingLayouts(picture).empty()) {
                return true;
            }
        }
        return false;
    };
    for (int frame = 0; frame < 60 && moving(); ++frame) {
        DesktopFrame();
    }
    ASSERT_FALSE(moving()) << "the panel still moves a second after it came";
    std::vector<DesktopPicture> pictures = test.Pictures();
    ASSERT_FALSE(pictures.empty());
    ASSERT_NE(pictures[0].screen, nullptr);
    ASSERT_FALSE(pictures[0].trees.empty());
    ASSERT_TRUE(TestSupport::WaitForRepaint(*pictures[0].screen, *pictures[0].trees[0]))
        << "the container's window never paints the panel";
    const Platform::UIView& package = *test.Panel()->promotionView()->items()[1];
    const Platform::CGPoint at = TestSupport::PointInPicture(
        pictures[0], package, {package.bounds().size.width / 2.0, package.bounds().size.height / 2.0}, true);
    ASSERT_TRUE(pictures[0].screen->Click(at.x, at.y)) << "the package painted at " << at.x << ", " << at.y;
    ASSERT_TRUE(test.FramesUntil([&test] {
        return test.Count("onDistributeGoodsFinish") == 1 && test.Container() != nullptr &&
               test.Container()->currentPage() == UITotalViewController::kResultPage;
    }));
}

// The web route: the container shows the list page of the payment's web host.
void WebListPage(PaymentPictureTest& test) {
    if (!Platform::UIWebView::IsAvailable()) {
        GTEST_SKIP() << "web views need a display";
    }
    Platform::UIWebView::SetTrustedCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
    // The SDK checks the page's status with its own client first; the web view's loads carry WebKit's agent.
    test.peer.Server().SetHandler(
        "/h5/mall/mp.html", [&test](const TestSupport::LoopbackHttpServer::Request& r) {
            if (r.Header("User-Agent").find("AppleWebKit") != std::string::npos) {
                ++test.webViewLoads;
            }
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = "<html><head><title>mall</title></head><body>mall</body></html>";
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
    test.goods = kPictureWebGoods;
    test.Launch();
    ASSERT_TRUE(test.FramesUntil([&test] {
        auto* page = test.Container() == nullptr
                         ? nullptr
                         : dynamic_cast<UIH5ViewController*>(
                               test.Container()->hasViewController(UITotalViewController::kH5ListPage).get());
        return page != nullptr && test.Container()->currentPage() == UITotalViewController::kH5ListPage &&
               !page->webView().IsLoading() && page->webView().GetTitle() == "mall";
    })) << "the list page never loads";
}

const Screen kScreens[] = {
    {"PromotionPanel", &Presented, 2, false},
    {"WaitingIndicator", &WaitingIndicatorFades, 2, false},
    {"ResultPage", &ResultPage, 2, false},
    {"WebListPage", &WebListPage, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Screens, PaymentPictureTest, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) { return info.param.name; });

} // namespace
} // namespace PaymentTest
