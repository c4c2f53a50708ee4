// What the player sees of the payment screens over the game, against what their descriptions put there rather
// than what the views paint: the container presented by the shell's root controller over the game's window,
// its promotion panel and its pages read off the display. The panel's header and its close picture from the
// panel's description and the SDK's own bundle; the page of the web route over the container's whole page
// frame; a click on the panel's close area leaves the game's touches alone and the bare game is left. The
// painter's own picture is one expectation among them.
//
// The packages' heights are the item views' own, so the panel's place on the screen is read from the panel;
// everything within it is typed here.
#include "tests/shell/ShellFixture.h"

#include "devworld/TestCertificateAuthority.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/keychain/Keychain.h"
#include "platform/store/LocalStore.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIProgressHUD.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/UIWebView.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/GameCoinPromotionViewController.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/IAPPayHelper.h"
#include "sdk/payment/RZCorraInterface.h"
#include "sdk/payment/RZKeyManager.h"
#include "sdk/payment/UIGameCoinPromotionView.h"
#include "sdk/payment/UIH5ViewController.h"
#include "sdk/payment/UITotalViewController.h"
#include "shell/ViewController.h"
#include "tests/sdk/payment/PaymentGoods.h"
#include "tests/shell/PictureDesktop.h"
#include "tests/support/DesktopExpectation.h"
#include "tests/support/DesktopPictureCheck.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/PaymentServerPeer.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace PaymentExpectationTests {
namespace {

using Platform::CGPoint;
using Platform::CGRect;
using TestSupport::Colour;
using TestSupport::DesktopFrame;
using TestSupport::ShownScreen;

constexpr const char* kGoods = R"({"ret":0,"first_save_flag":0,
  "product_list":[
    {"name":"gems","price":"600","num":"60","productid":"com.quenmar.gem60"},
    {"name":"gems","price":"3000","num":"300","productid":"com.quenmar.gem300"}],
  "mp_info":{"utp_mpinfo":[{"num":"300","send_type":"1","send_rate":"10"}]}})";
const TestSupport::ServedPage kListPage{"Mall", {236, 140, 30}};

// The game's design size: the screen in points, whatever the window's size.
constexpr double kDesignWidth = 568.0;
// The screen size the payment pages' padding is relative to, in landscape.
constexpr double kRatioWidth = 480.0;

struct WindowSize {
    int width;
    int height;
};

// The panel: its container of RGB (239, 239, 244); the header along its top, 52 high in landscape, with the
// close picture at the top right of its 40 x 40 box at (width - 52, 12), which the 52 x 52 tap area at the
// header's top right holds.
const Colour kPanelContainer{239, 239, 244};
constexpr double kHeaderHeight = 52.0;
constexpr double kCloseBox = 40.0;

class PaymentExpectationTest : public ShellTests::ShellTest, public testing::WithParamInterface<WindowSize> {
public:
    void SetUp() override {
        ShellTest::SetUp();
        Platform::MainQueue::GetInstance().UseTestClock(1000.0);
        Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("keychain"));
        Platform::AppFolders::GetInstance().SetLibraryFolder(m_dir.File("library"));
        Platform::AppFolders::GetInstance().SetPackageFolder(
            std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
        peer.Configure();
        CommonUtility::SetAlertPresenter(
            [this](const std::string&, const std::string&, const std::string&,
                   std::function<void()> completion) { m_alerts.push_back(std::move(completion)); });
        const std::string products = m_dir.Write(
            "products.json",
            R"({"products":[{"id":"com.quenmar.gem60","title":"60 gems","price":6,"priceLocale":"zh_CN@currency=CNY"},)"
            R"({"id":"com.quenmar.gem300","title":"300 gems","price":30,"priceLocale":"zh_CN@currency=CNY"}]})");
        ASSERT_TRUE(Platform::LocalStore::GetInstance().LoadProducts(products));
        ASSERT_TRUE(m_desktop.Open(GetParam().width, GetParam().height));
        LoadController();
        m_desktop.Connect(*m_controller, *m_view);
        Quenmar::Corra::IAP::RZCorraInterface::GetInstance()->SetParentViewController(
            m_controller->GetPlatformController());
        DesktopFrame();
    }
    void TearDown() override {
        peer.Server().ReleaseStalls();
        CommonUtility::SetAlertPresenter(nullptr);
        ShellTest::TearDown();
    }

    double Scale() const { return GetParam().width / kDesignWidth; }
    double Width() const { return GetParam().width / Scale(); }
    double Height() const { return GetParam().height / Scale(); }
    ShownScreen Read() {
        TestSupport::ShowNow();
        return TestSupport::ReadShown(m_desktop.Window(), Scale());
    }

    IAPPayHelper& Helper() { return IAPPayHelper::getIntanceIapHelp(); }
    UITotalViewController* Container() { return Helper().payListViewCtrler().get(); }
    GameCoinPromotionViewController* Panel() {
        return Container() == nullptr
                   ? nullptr
                   : dynamic_cast<GameCoinPromotionViewController*>(
                         Container()->hasViewController(UITotalViewController::kPromotionPage).get());
    }
    UIH5ViewController* H5Page(long code) {
        return Container() != nullptr
                   ? dynamic_cast<UIH5ViewController*>(Container()->hasViewController(code).get())
                   : nullptr;
    }
    Platform::UIScreenWindow* Layer() { return m_controller->GetPaymentScreen()->GetWindow(); }
    bool FramesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(150);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            while (!m_alerts.empty()) {
                std::function<void()> answer = std::move(m_alerts.front());
                m_alerts.erase(m_alerts.begin());
                if (answer) {
                    answer();
                }
            }
            DesktopFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    std::vector<TestSupport::DesktopPicture> Pictures() {
        std::vector<TestSupport::DesktopPicture> pictures;
        Platform::UIViewController* platform = m_controller->GetPlatformController();
        if (Layer() != nullptr && platform->presentedViewController() != nullptr) {
            pictures.push_back(TestSupport::OwnWindowPicture("the payment container's window", Layer(),
                                                             platform->presentedViewController()->view()));
        }
        for (TestSupport::DesktopPicture& picture : TestSupport::ApplicationPictures()) {
            pictures.push_back(std::move(picture));
        }
        return pictures;
    }
    void Launch() {
        RZKeyManager::sharedInstance().storeKeys(peer.offerId, "open-1", peer.secKey, peer.payKey,
                                                 peer.keyTime);
        ASSERT_TRUE(Helper().registerPay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken",
                                         "pf-1", "pfkey-1", "test"));
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([] {
            return SingalHttpSubject::getIntanceHttpSubject().HeldCount() == 0 &&
                   Platform::MainQueue::GetInstance().GetPendingCount() == 0;
        }));
        peer.Script("pay_goodsinfo", {goods, goods, goods});
        Helper().LaunchPay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1",
                           "1", "var-picture", true, 0, "", "gems");
        DesktopFrame();
    }
    void ComesToRest(const std::function<bool()>& ready, const std::vector<TestSupport::ServedPage>& pages) {
        std::string why;
        EXPECT_TRUE(TestSupport::FramesUntilAtRest([this] { return Pictures(); }, ready, pages, &why)) << why;
    }
    std::size_t Click(double x, double y) {
        const std::size_t before = m_game.touches.size();
        Platform::MainQueue::GetInstance().AdvanceClock(0.5);
        TestSupport::PointerPress(x, y);
        TestSupport::PointerRelease(x, y);
        return m_game.touches.size() - before;
    }

    std::string goods = kGoods;
    TestSupport::PaymentServerPeer peer;
    ShellTests::PictureDesktop m_desktop;
    std::vector<std::function<void()>> m_alerts;
};

// The panel at rest: its container's colour around the header, the close picture at its own size at the top
// right of its box, the painter's picture; a click on the close area closes the container without reaching
// the game, and the bare game is left.
TEST_P(PaymentExpectationTest, ThePromotionPanelShowsItsHeaderAndClosesToTheBareGame) {
    Launch();
    ASSERT_TRUE(FramesUntil([this] { return Panel() != nullptr && Panel()->goodsResolve(); })) << "no panel";
    ComesToRest(nullptr, {});
    TestSupport::ExpectAtRest(Pictures(), "at rest");
    const ShownScreen shown = Read();
    ASSERT_TRUE(Panel()->promotionView());
    const Platform::UIView* container = nullptr;
    for (const std::shared_ptr<Platform::UIView>& child : Panel()->promotionView()->subviews()) {
        if (child != nullptr && child->tag() == 1) {
            container = child.get();
        }
    }
    ASSERT_NE(container, nullptr) << "no container in the panel";
    const CGRect box = container->PresentedFrameOnScreen();
    const CGRect header{box.origin.x, box.origin.y, box.size.width, kHeaderHeight};
    const auto plain = [](double, double) { return kPanelContainer; };
    EXPECT_EQ(TestSupport::CheckColours(shown, "the panel's header",
                                        {{header.GetMinX() + 4.0, header.GetMinY() + 4.0},
                                         {header.GetMidX(), header.GetMinY() + 4.0},
                                         {header.GetMinX() + 4.0, header.GetMaxY() - 4.0},
                                         {header.GetMaxX() - 4.0, header.GetMaxY() - 4.0}},
                                        plain),
              "");
    TestSupport::PicturePlace close;
    close.name = "kavobill_iconclose.png";
    close.picture = TestSupport::ReadPicture(Platform::AppFolders::GetInstance().GetPackageFolder() +
                                             "/CorraIAPSDK.bundle/" + close.name);
    ASSERT_TRUE(close.picture);
    const double side = close.picture->GetWidth();
    close.frame = {header.GetMaxX() - kHeaderHeight + kCloseBox - side, header.GetMinY() + 12.0, side,
                   static_cast<double>(close.picture->GetHeight())};
    close.under = plain;
    std::vector<CGPoint> points;
    for (double y : {0.5, side / 4.0, side / 2.0, side - 0.5}) {
        for (double x : {0.5, side / 4.0, side / 2.0, side - 0.5}) {
            points.push_back({x, y});
        }
    }
    EXPECT_EQ(TestSupport::CheckPicture(shown, close, points), "") << "the panel's close picture";
    Platform::UIScreenWindow* layer = Layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Click(header.GetMaxX() - kHeaderHeight / 2.0, header.GetMinY() + kHeaderHeight / 2.0), 0u)
        << "the click on the panel's close area reached the game";
    ASSERT_TRUE(FramesUntil([layer] { return !Platform::UIScreenWindow::IsShownWindow(layer); }))
        << "the container never closes";
    DesktopFrame();
    EXPECT_EQ(TestSupport::CheckBareGame(Read()), "") << "after the container closed";
}

// The web route: the payment host's list page in its web view's frame.
TEST_P(PaymentExpectationTest, TheWebListPageFillsItsFrame) {
    Platform::UIWebView::SetTrustedCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
    // In landscape the host's landscape list page.
    peer.Server().SetHandler("/h5/mall/mp_hor.html", [](const TestSupport::LoopbackHttpServer::Request&) {
        TestSupport::LoopbackHttpServer::Reply reply;
        reply.body = TestSupport::PageDocument(kListPage);
        // Taller than the screen: the page is as high as the screen lets it be.
        reply.body.insert(reply.body.rfind("</body>"),
                          "<div style='height:2000px'></div><style>html,body{overflow:hidden}</style>");
        reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        return reply;
    });
    goods = PaymentGoods::kWebRoute;
    Launch();
    const auto loaded = [this] {
        UIH5ViewController* page = H5Page(UITotalViewController::kH5ListPage);
        return page != nullptr && Container()->currentPage() == UITotalViewController::kH5ListPage &&
               !page->webView().IsLoading() && page->webView().GetTitle() == kListPage.word &&
               (Container()->Hud() == nullptr || Container()->Hud()->superview() == nullptr);
    };
    ASSERT_TRUE(FramesUntil(loaded)) << "the list page never loads";
    ComesToRest(loaded, {kListPage});
    TestSupport::ExpectAtRest(Pictures(), "at rest", {kListPage});
    // The page's web view: a padding of 10 points times the screen's size against 480 x 320 at each side,
    // as high as its content up to the screen less twice the status bar's size, centred.
    const double padding = 10.0 * Width() / kRatioWidth;
    const Platform::ScreenFacts& facts = Platform::ScreenFacts::GetInstance();
    // The bar's size across it (its frame's width in landscape before iOS 8, where the frame is not turned).
    const double bar = std::min(facts.GetStatusBarWidth(), facts.GetStatusBarHeight());
    const double height = Height() - 2.0 * bar;
    const CGRect frame{padding, Height() / 2.0 - height / 2.0, Width() - 2.0 * padding, height};
    FramesUntil([&] { return TestSupport::CheckPageRegion(Read(), frame, kListPage.colour).empty(); });
    EXPECT_EQ(TestSupport::CheckPageRegion(Read(), frame, kListPage.colour), "")
        << "the list page in its frame";
}

// The game's window at its design size; the rows hold at its multiples once the SDKs' screen is the window
// in the game's points.
const WindowSize kWindowSizes[] = {{568, 320}};

// The SDKs' screen is the window in the game's points (scale 2 and 3).
const WindowSize kScaledWindowSizes[] = {{1136, 640}, {1704, 960}};

INSTANTIATE_TEST_SUITE_P(AtTheGamesScale, PaymentExpectationTest, testing::ValuesIn(kScaledWindowSizes),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             return "At" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Sizes, PaymentExpectationTest, testing::ValuesIn(kWindowSizes),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             return "At" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace PaymentExpectationTests
