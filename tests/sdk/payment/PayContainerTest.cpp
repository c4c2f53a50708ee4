/*
 * Drives a UITotalViewController through its whole life on a simulated clock: presentation, choice
 * of the list page, purchase, result page, buying again and closing. One recording delegate turns
 * the callbacks and log texts into strings, so a test can check both what was reported and in
 * which order. Nothing moves until the main queue's clock is advanced, which lets a test stop in
 * the middle of a slide or fade and read the animated position. Native pages are shown directly,
 * while H5 pages have their status check captured and their load reported by hand. Session
 * settings go through the RZGlobalInfoManager singleton, and have to be in place before the call
 * that reads them.
 */
#include "tests/sdk/payment/PaymentFixture.h"

#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIProgressHUD.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIViewPainter.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/PayTool.h"
#include "sdk/payment/UICorraLoadingView.h"
#include "sdk/payment/UIResultViewController.h"
#include "sdk/payment/UITotalViewController.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace PaymentTest {
namespace {

// Null image handed over as the coin icon; the texts checked here depend on the coin name alone.
const std::shared_ptr<const Platform::UIImage> kNoIcon;

// Writes callbacks and log texts into one list, so a comparison with the full list also proves
// that nothing else was reported in between. Tests that care about a later stage clear the list
// first or look at its last entry.
class RecordingContainerDelegate : public UITotalViewControllerDelegate, public ILogDelegate {
public:
    void onRequstPay(const GameProductModel* item) override {
        // A null item is recorded as "pay nil" instead of being dereferenced, so a purchase
        // without a product would show up as a failed comparison and not as a crash.
        calls.push_back("pay " + (item != nullptr ? item->productId : std::string("nil")));
    }
    void onH5RequestPayProduct(const std::string& productId, const std::string& itemCount,
                               const std::string& zoneId, bool deposit,
                               const std::string& productType) override {
        // The fields follow the parameter order, with the word "deposit" present only when the
        // flag is set. Product gem30 with 60 coins in zone 1 gives "h5 pay gem30 60 1 deposit
        // Consumable"; without the flag a single space separates zone and type.
        calls.push_back("h5 pay " + productId + " " + itemCount + " " + zoneId +
                        (deposit ? " deposit " : " ") + productType);
    }
    void onRefreshRepay() override { calls.push_back("repay"); }
    void onH5LoadSucess(const std::string& page) override { calls.push_back("loaded " + page); }
    void onUITotalViewWillOpened() override { calls.push_back("opened"); }
    void onUITotalViewDidClosed() override { calls.push_back("closed"); }
    void onH5PageError(const std::string& page, const PayH5Error& error) override {
        calls.push_back("error " + page + " " + error.domain);
    }
    void logwithMessage(const std::string& text) override { calls.push_back("log " + text); }
    std::vector<std::string> calls;
};

// Builds a record with the fields the promotion text is made from; the numbers stay strings, as
// the record holds them. Callers leave the rate empty for type 2 and the send number empty for
// type 1.
Utpmpinfo PayFirstCharge(const char* number, const char* type, const char* rate, const char* send,
                         std::vector<MpGoodsInfo> gifts = {}) {
    Utpmpinfo record;
    record.Number = number;
    record.SendType = type;
    record.SendRate = rate;
    record.SendNumber = send;
    record.GoodsList = std::move(gifts);
    return record;
}

// Type 1 takes the bonus as a percentage of the threshold, and type 2 takes it from SendNumber.
// Gifts follow the coins after a plus sign, or stand alone when the coin bonus comes to zero.
TEST(PayContainerTextTest, FirstChargeTextsRoundTheRateBonusAndListTheGifts) {
    const std::vector<MpGoodsInfo> gifts = {{"Sword", "1", ""}, {"Shield", "2", ""}};
    struct Case {
        Utpmpinfo record;
        const char* text;
    };
    // The rate rows pin the rounding: 6 at 10 percent is 0.6 and gives 1, 101 at 1 percent is 1.01
    // and still gives 1, while 102 gives 1.02 and becomes 2. In the last row 1 at 1 percent is
    // 0.01, which counts as no coins, so just the gifts are named. A threshold of 0 reads as any
    // amount, and a record with neither coins nor gifts gives an empty text.
    const Case cases[] = {
        {PayFirstCharge("6", "1", "10", ""), "首次充值满6钻石，额外赠送1钻石"},
        {PayFirstCharge("101", "1", "1", ""), "首次充值满101钻石，额外赠送1钻石"},
        {PayFirstCharge("102", "1", "1", ""), "首次充值满102钻石，额外赠送2钻石"},
        {PayFirstCharge("30", "1", "10", ""), "首次充值满30钻石，额外赠送3钻石"},
        {PayFirstCharge("0", "2", "", "50", gifts), "首次充值任意数额钻石，额外赠送50钻石+Sword×1，Shield×2"},
        {PayFirstCharge("60", "2", "", "0", gifts), "首次充值满60钻石，额外赠送Sword×1，Shield×2"},
        {PayFirstCharge("60", "2", "", "0"), ""},
        {PayFirstCharge("1", "1", "1", "", gifts), "首次充值满1钻石，额外赠送Sword×1，Shield×2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UITotalViewController::constructFirstChargePromotionString(&c.record, "钻石"), c.text)
            << c.text;
    }
    // A missing record is valid input and means there is no promotion to announce.
    EXPECT_EQ(UITotalViewController::constructFirstChargePromotionString(nullptr, "钻石"), "");
}

// A container over the fixture's presenter, with a goods reply of four products (the last without coins).
class PayContainerTest : public PaymentFixture {
protected:
    // The base set-up runs first, then the container and goods are built on top of it. The
    // container is not presented yet, so a test can still change session values or replace the
    // container.
    void SetUp() override {
        PaymentFixture::SetUp();
        PayTool::singleton().setLogDelegate(&containerDelegate);
        container = UITotalViewController::totalControllerWithGameCoinIcon(kNoIcon, "钻石");
        container->setDelegate(&containerDelegate);
        goods = std::make_shared<PayGoodsResovle>();
        goods->Info = std::make_shared<RequestInfo>();
        goods->produts = GameProductsModel::gameProductsModel("", "");
        // List positions matter, because purchases on the native page are made by index: gem6 is
        // 0, gem30 is 1 and gem60 is 2. Each carries 60 coins, the count that turns up later in
        // the H5 pay call.
        for (const char* id : {"gem6", "gem30", "gem60"}) {
            goods->produts->products().push_back(
                GameProductModel::gameProductModel(id, id, "600", "60", "", ""));
        }
        // The empty coin count at index 3 separates the two ways of buying: the native page can
        // still request this product, while an H5 choice of it is ignored.
        goods->produts->products().push_back(
            GameProductModel::gameProductModel("none", "none", "1", "", "", ""));
        // At 10 percent of 6 the bonus rounds to one coin, which gives the promotion text expected
        // once the container receives these goods.
        goods->produts->setFirstChargeInfo(std::make_shared<Utpmpinfo>(PayFirstCharge("6", "1", "10", "")));
    }
    // PayTool is a singleton and outlives the test, while the delegate is a member of the fixture.
    // The pointer has to be cleared before the fixture is destroyed, or later logging would reach
    // a dead object.
    void TearDown() override {
        PayTool::singleton().setLogDelegate(nullptr);
        PaymentFixture::TearDown();
    }

    // Moves the queue's clock on and runs what fell due.
    static void Run(double seconds) {
        // The clock has to move before the queue is pumped; pumping first would run just the work
        // that was already due and leave the newly due steps waiting.
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        TestSupport::PumpMainQueueIdle();
    }
    // The parent is set first because presenting without one is refused. Running the full
    // presentation time brings the container to the point where it has told its delegate that it
    // opened and has put up its indicator.
    void Present() {
        RZGlobalInfoManager::singleton().parentVc = &presenter;
        container->presentViewController(nullptr);
        Run(Platform::UIViewController::kPresentSeconds);
    }
    // Presented and showing the native promotion page with the goods.
    void ShowNative() {
        Present();
        // The goods go in before showMall, so the promotion page has its list when it appears. The
        // page is on screen without a further run of the clock.
        container->setGoodsResolve(goods);
        container->showMall(true);
    }
    // The H5 list page made ahead, so its status check goes to the test, not the network.
    UIH5ViewController& H5Page(long code) {
        // Codes 3 and 4 are the H5 pages, and the cast is valid for those two alone. The page is
        // cached by its container, so the probe set here is still in place when showMall or a
        // purchase loads it. Replacing the container loses the probe, and this has to be called
        // again. The probe records "code url" and gives no answer, which is why tests report the
        // load themselves through onPageLoadSucess.
        auto* page = static_cast<UIH5ViewController*>(container->getViewController(code).get());
        page->setStatusProbe(
            [this, code](const std::string& url) { probes.push_back(std::to_string(code) + " " + url); });
        return *page;
    }
    // Where a page is shown, slides under way included.
    Platform::CGRect FrameOf(long code) const {
        // The page must have been made already, since hasViewController returns null for one that
        // was not.
        return container->hasViewController(code)->view()->presentationFrame();
    }

    RecordingContainerDelegate containerDelegate;
    std::shared_ptr<UITotalViewController> container;
    std::shared_ptr<PayGoodsResovle> goods;
    std::vector<std::string> probes;
};

// getViewController makes a page on first use and returns the same object afterwards;
// hasViewController looks one up without making it.
TEST_F(PayContainerTest, PagesAreMadeOnceAndKeptByTheirViewTag) {
    EXPECT_EQ(container->hasViewController(1), nullptr);
    for (long code : {1L, 2L, 3L, 4L}) {
        const auto page = container->getViewController(code);
        ASSERT_NE(page, nullptr) << code;
        EXPECT_EQ(page->view()->tag(), code);
        EXPECT_EQ(container->getViewController(code), page) << code;
        EXPECT_EQ(container->hasViewController(code), page) << code;
    }
    // Codes outside 1 to 4 return null and leave no entry behind, so the cache still holds four
    // pages after both lookups.
    EXPECT_EQ(container->getViewController(5), nullptr);
    EXPECT_EQ(container->getViewController(0), nullptr);
    EXPECT_EQ(container->pageCache().size(), 4u);
    EXPECT_EQ(static_cast<UIH5ViewController*>(container->getViewController(3).get())->page(), "list");
    EXPECT_TRUE(
        static_cast<UIH5ViewController*>(container->getViewController(3).get())->useScreenSizeRatio());
    EXPECT_EQ(static_cast<UIH5ViewController*>(container->getViewController(4).get())->page(), "result");
    // Making them adds none as a child: that comes when a page is shown.
    EXPECT_TRUE(container->childViewControllers().empty());
}

TEST_F(PayContainerTest, PresentingNeedsAParentThenShowsTheWaitingIndicatorAndTellsTheDelegate) {
    bool completed = false;
    RZGlobalInfoManager::singleton().parentVc = nullptr;
    // Without a parent the call ends in a log entry: the completion is dropped, not postponed, and
    // no "opened" follows even after a second on the clock.
    container->presentViewController([&] { completed = true; });
    Run(1.0);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(container->IsPresented());
    EXPECT_EQ(containerDelegate.calls,
              (std::vector<std::string>{"log RZCorra Log:parent view controller null"}));

    containerDelegate.calls.clear();
    RZGlobalInfoManager::singleton().parentVc = &presenter;
    container->presentViewController([&] { completed = true; });
    // The presented state and the parent view change at once, before the slide has run; the
    // completion and the delegate's "opened" come when it ends.
    EXPECT_TRUE(container->IsPresented());
    EXPECT_EQ(container->view()->superview(), presenter.view().get());
    EXPECT_FALSE(completed) << "the completion waits for the presentation";
    Run(Platform::UIViewController::kPresentSeconds);
    EXPECT_TRUE(completed);
    EXPECT_EQ(containerDelegate.calls, (std::vector<std::string>{"opened"}));
    const Platform::UIProgressHUD& hud = *container->Hud();
    EXPECT_TRUE(hud.isShowing());
    EXPECT_EQ(hud.superview(), container->view().get());
    EXPECT_EQ(hud.labelText(), "正在进入安全支付环境");
    EXPECT_EQ(hud.customView(), container->LoadingView());
}

// On the desktop as the shell shows what the game's controller presents: the container slides up over the
// game, its waiting indicator fades in once it is up, and closing it fades the indicator out and slides the
// container down. Half way through each, the picture shows it between its places.
TEST_F(PayContainerTest, TheContainerSlidesUpAndDownAndItsIndicatorFades) {
    // The presenter's view gets the full screen size, so its height h is also the distance the
    // container travels: h is off screen at the bottom and 0 is in place.
    presenter.view()->setFrame(Platform::UIApplication::GetInstance().GetScreenBounds());
    Platform::UIScreenPresenter desktop(presenter);
    RZGlobalInfoManager::singleton().parentVc = &presenter;
    container->presentViewController(nullptr);
    Platform::UIScreenWindow* window = desktop.GetWindow();
    ASSERT_NE(window, nullptr);
    const double h = presenter.view()->bounds().size.height;
    const auto shownY = [&] { return container->view()->presentationFrame().GetMinY(); };
    // Advances in three equal steps and syncs the desktop window after each, so the window's frame
    // follows the animated view. A single step would not show that the window keeps up between the
    // start and the end.
    const auto frames = [](double seconds) {
        for (int i = 0; i < 3; ++i) {
            Run(seconds / 3);
            Platform::UIScreenWindow::SyncShown();
        }
    };
    frames(0.15);
    EXPECT_GT(shownY(), 0);
    EXPECT_LT(shownY(), h);
    EXPECT_GT(window->GetScreenFrame().GetMinY(), 0);
    EXPECT_LT(window->GetScreenFrame().GetMinY(), h);
    EXPECT_EQ(containerDelegate.calls, std::vector<std::string>{}) << "opened once it is up";
    // The two stretches add up to 0.31 seconds, just past the end of the slide, so the position
    // can be compared with exactly 0.
    frames(0.16);
    EXPECT_EQ(shownY(), 0);
    EXPECT_EQ(containerDelegate.calls, (std::vector<std::string>{"opened"}));
    const Platform::UIProgressHUD& hud = *container->Hud();
    // The fade starts when the container has arrived, so its time counts from here and not from
    // the presenting call.
    frames(0.15);
    EXPECT_GT(hud.presentationAlpha(), 0.0);
    EXPECT_LT(hud.presentationAlpha(), 1.0);
    frames(0.3);
    EXPECT_EQ(hud.presentationAlpha(), 1.0);

    container->hideHud(true);
    frames(0.15);
    EXPECT_GT(hud.presentationAlpha(), 0.0);
    EXPECT_LT(hud.presentationAlpha(), 1.0);
    EXPECT_TRUE(hud.isShowing()) << "hidden once the fade is over";
    frames(0.16);
    EXPECT_FALSE(hud.isShowing());

    // The view stays in the presenter, and the window on the desktop, for as long as the slide
    // down lasts. Both are gone once it ends, when "closed" is also reported.
    container->dismiss(nullptr);
    frames(0.15);
    EXPECT_GT(shownY(), 0);
    EXPECT_LT(shownY(), h);
    EXPECT_EQ(desktop.GetWindow(), window) << "on the desktop while it slides";
    frames(0.16);
    EXPECT_EQ(container->view()->superview(), nullptr);
    EXPECT_EQ(desktop.GetWindow(), nullptr);
    EXPECT_EQ(containerDelegate.calls.back(), "closed");
}

TEST_F(PayContainerTest, ThePictureShowsTheIndicatorBoxOverTheDimmedBackdrop) {
    Present();
    // Once the indicator has faded in.
    Run(Platform::UIProgressHUD::kFadeSeconds);
    // Layout has to run before the picture is drawn and the box's frame is read, because the box
    // gets its size there; the width check below stops the test if it has none.
    container->view()->layoutIfNeeded();
    const Platform::UIImage picture = Platform::UIViewPainter::Render(*container->view());
    const Platform::CGRect box = container->Hud()->box().frame();
    ASSERT_GT(box.size.width, 0.0);
    // Box coordinates are used directly as pixel positions. Out of range input is reported with
    // ADD_FAILURE because the ASSERT macros need a function returning void; the -1 then fails the
    // comparisons too.
    const auto alphaAt = [&](double x, double y) {
        if (x < 0 || y < 0 || x >= picture.GetWidth() || y >= picture.GetHeight()) {
            ADD_FAILURE() << "no pixel " << x << "," << y << " in the container's picture";
            return -1;
        }
        // Pixels lie row by row with four bytes each, and alpha is the last of them. In a picture
        // 320 wide, point 5,5 is pixel 1605, so its alpha is byte 6423.
        const std::size_t at =
            (static_cast<std::size_t>(y) * picture.GetWidth() + static_cast<std::size_t>(x)) * 4;
        return static_cast<int>(picture.GetPixels()[at + 3]);
    };
    // The box darkens the half-transparent backdrop; outside it only the backdrop shows.
    const int boxAlpha = alphaAt(box.origin.x + 3.0, box.GetMidY());
    const int backdropAlpha = alphaAt(5.0, 5.0);
    // Half opacity is 127.5 of 255, hence the tolerance. The box lies over that backdrop and its
    // alpha adds to it, so the check below asks for roughly 188 or more.
    EXPECT_NEAR(backdropAlpha, 128, 2);
    EXPECT_GT(boxAlpha, backdropAlpha + 60);
}

TEST_F(PayContainerTest, ShowMallPicksTheChannelTheNativeOrTheH5ListPage) {
    struct Case {
        const char* name;
        const char* productId;
        const char* otherPath;
        const char* mallUrl;
        long page;
        const char* pathStart;
    };
    // The first row sets both paths and shows that a preselected product with a channel path wins
    // over the mall address. The second keeps the channel path but has no product, so the path is
    // ignored, and with no mall address the native page is used.
    const Case cases[] = {
        {"channel", "gem60", "/channel", "/mall", 3, "/channel"},
        {"native", "", "/channel", "", 1, ""},
        {"h5 list", "", "", "/mall", 3, "/mall"},
    };
    for (const Case& c : cases) {
        // A container that has shown its mall ignores another showMall, so each row needs a fresh
        // one, with its own H5 page and probe.
        container = UITotalViewController::totalControllerWithGameCoinIcon(kNoIcon, "钻石");
        container->setDelegate(&containerDelegate);
        probes.clear();
        RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
        session.productID = c.productId;
        session.otherPath = c.otherPath;
        session.Mall_url = c.mallUrl;
        container->setInfo(std::make_shared<RequestInfo>());
        // The list page is made ahead in the native row as well, so the empty probe list there
        // proves that an existing H5 page is not loaded unless it is chosen.
        H5Page(3);
        Present();
        container->setGoodsResolve(goods);
        container->showMall(true);
        EXPECT_EQ(container->currentPage(), c.page) << c.name;
        EXPECT_TRUE(container->MallShown()) << c.name;
        const auto page = container->hasViewController(c.page);
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_EQ(page->parentViewController(), container.get()) << c.name;
        EXPECT_EQ(page->view()->superview(), container->view().get()) << c.name;
        const Platform::CGRect full = container->getFrame();
        EXPECT_EQ(page->view()->frame().size.width, full.size.width) << c.name;
        EXPECT_EQ(page->view()->frame().origin.x, 0.0) << c.name;
        if (c.page == 3) {
            ASSERT_EQ(probes.size(), 1u) << c.name;
            const std::string prefix = "3 https://" + PayTool::getH5Host() + c.pathStart;
            // Searching backwards from position 0 can match at the start only, which makes this a
            // prefix test; the rest of the address is left open.
            EXPECT_EQ(probes[0].rfind(prefix, 0), 0u) << c.name << ": " << probes[0];
        } else {
            EXPECT_TRUE(probes.empty()) << c.name;
            EXPECT_EQ(static_cast<GameCoinPromotionViewController*>(page.get())->goodsResolve(), goods);
        }
        // A second call changes nothing.
        container->showMall(true);
        EXPECT_EQ(container->childViewControllers().size(), 1u) << c.name;
        EXPECT_EQ(probes.size(), c.page == 3 ? 1u : 0u) << c.name;
        // The presenter is shared by the rows, so the container is closed and its slide finished
        // before the next one is presented.
        container->dismiss(nullptr);
        Run(Platform::UIViewController::kPresentSeconds);
    }
}

TEST_F(PayContainerTest, ThePurchaseSlidesTheResultPageInOnceAndIndexMinusOneOnlyReenables) {
    ShowNative();
    const auto promotion = container->hasViewController(1);
    // The index for no product still locks the page and sets the paying state. The success that
    // follows undoes both but makes no result page, as there is nothing to show a result for.
    container->onRequstPay(UITotalViewController::kNoProductIndex);
    EXPECT_TRUE(container->Paying());
    EXPECT_FALSE(promotion->view()->userInteractionEnabled());
    container->setPaySucceded();
    EXPECT_FALSE(container->Paying());
    EXPECT_TRUE(promotion->view()->userInteractionEnabled());
    EXPECT_FALSE(container->ResultRequested());
    EXPECT_EQ(container->hasViewController(2), nullptr);

    // Index 2 is gem60, and the same product must reach both the delegate and the result page.
    container->onRequstPay(2);
    ASSERT_FALSE(containerDelegate.calls.empty());
    EXPECT_EQ(containerDelegate.calls.back(), "pay gem60");
    container->setPaySucceded();
    ASSERT_TRUE(container->ResultRequested());
    const auto result = container->hasViewController(2);
    ASSERT_NE(result, nullptr);
    const double width = container->view()->frame().size.width;
    // The result page starts one full width to the right, just out of sight, and the list leaves
    // to the left at the same pace.
    EXPECT_EQ(FrameOf(2).origin.x, width);
    EXPECT_EQ(static_cast<UIResultViewController*>(result.get())->product()->productId, "gem60");
    // A repeated success while a result is already requested is ignored: the cache keeps the list
    // and the one result page, and the load is reported once, as the count at the end confirms.
    container->setPaySucceded();
    EXPECT_EQ(container->pageCache().size(), 2u);

    // Half the time of an ease-in slide: a quarter of the way.
    Run(UITotalViewController::kSlideSeconds / 2);
    // Ease-in covers the square of the elapsed share, so half the time gives 0.5 * 0.5 = 0.25. At
    // a width of 640 the new page stands at 480 and the old one at -160.
    EXPECT_NEAR(FrameOf(2).origin.x, width * 0.75, 1.0);
    EXPECT_NEAR(FrameOf(1).origin.x, -width * 0.25, 1.0);
    // The current page changes when the slide ends, not when it starts; the old page leaves the
    // view and the child list at that same moment.
    EXPECT_EQ(container->currentPage(), 1);
    Run(UITotalViewController::kSlideSeconds / 2);
    EXPECT_EQ(container->currentPage(), 2);
    EXPECT_EQ(FrameOf(2).origin.x, 0.0);
    EXPECT_EQ(promotion->view()->superview(), nullptr);
    EXPECT_EQ(promotion->parentViewController(), nullptr);
    EXPECT_EQ(container->childViewControllers(),
              (std::vector<std::shared_ptr<Platform::UIViewController>>{result}));
    const auto actions = HttpClientHelper::GetReportActions();
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "sdk.iap.resultpage.native.loadsucess"), 1);
}

// The desktop's window is the screen: a wide one turns the interface to landscape, with the change notice,
// and the container and the result page it makes after a purchase lay out for landscape.
TEST_F(PayContainerTest, TheResultPageInTheWideDesktopWindowReadsLandscape) {
    // The observer goes with the count, however the test ends.
    struct Turns {
        int count = 0;
        ~Turns() { Platform::NotificationCenter::GetDefault().RemoveObserver(this); }
    } turns;
    Platform::NotificationCenter::GetDefault().AddObserver(
        &turns, Platform::UIApplication::kDidChangeStatusBarOrientationNotification,
        [&turns](const std::string&, const Platform::NotificationCenter::UserInfo&) { ++turns.count; });
    // Width above height turns the interface, which posts one notice; the same size again posts
    // none.
    Platform::UIWindow::SetScreenSize(1136, 640);
    EXPECT_EQ(turns.count, 1);
    Platform::UIWindow::SetScreenSize(1136, 640);
    EXPECT_EQ(turns.count, 1) << "no turn, no notice";
    // The payment screens open in the turned window.
    container = UITotalViewController::totalControllerWithGameCoinIcon(kNoIcon, "钻石");
    container->setDelegate(&containerDelegate);
    ShowNative();
    container->onRequstPay(2);
    container->setPaySucceded();
    ASSERT_TRUE(container->ResultRequested());
    auto* result = static_cast<UIResultViewController*>(container->hasViewController(2).get());
    ASSERT_NE(result, nullptr);
    // Orientation 3 is the landscape value here and 1, checked at the end, the portrait one.
    EXPECT_EQ(result->orientation(), 3);
    // Landscape margins: a hundredth of 1136 / 480 and 640 / 320 points (portrait would give 1136 / 320 and
    // 640 / 480), below the status bar.
    const Platform::CGRect frame = result->resultView()->frame();
    const double bar = Platform::ScreenFacts::GetInstance().GetStatusBarHeight();
    // Ten units scaled by 1136 / 480 give a side margin of about 23.67, so the width loses about
    // 47.33 and comes to 1088.67. Vertically ten units scaled by 640 / 320 give 20, with the
    // status bar's height added at the top and the bottom alike.
    EXPECT_NEAR(frame.origin.x, 10.0 * 1136 / 480, 1e-6);
    EXPECT_NEAR(frame.origin.y, 20.0 + bar, 1e-6);
    EXPECT_NEAR(frame.size.width, 1136 - 20.0 * 1136 / 480, 1e-6);
    EXPECT_NEAR(frame.size.height, 640 - 40.0 - 2 * bar, 1e-6);
    // Screen size and orientation belong to the application, not to this container, so the window
    // is turned back to portrait; that is the second notice.
    Platform::UIWindow::SetScreenSize(640, 1136);
    EXPECT_EQ(Platform::UIApplication::GetInstance().GetStatusBarOrientation(), 1);
    EXPECT_EQ(turns.count, 2);
}

TEST_F(PayContainerTest, BuyingAgainSlidesBackToTheListAndAcceptsTheNextSuccess) {
    ShowNative();
    container->onRequstPay(0);
    container->setPaySucceded();
    Run(UITotalViewController::kSlideSeconds);
    ASSERT_EQ(container->currentPage(), 2);

    // Asking to buy again does not move the page yet. It marks the container as repaying and asks
    // the delegate for a new list, and the slide waits for that list.
    container->onContinueToBuy();
    EXPECT_TRUE(container->isRepaying());
    ASSERT_FALSE(containerDelegate.calls.empty());
    EXPECT_EQ(containerDelegate.calls.back(), "repay");
    // The new list arrives with the mall still up.
    container->setGoodsResolve(goods);
    // While repaying, showMall does act although the mall is already up: it clears the repaying
    // state and brings the list in from the left, the reverse of the purchase slide.
    container->showMall(true);
    EXPECT_FALSE(container->isRepaying());
    EXPECT_EQ(FrameOf(1).origin.x, -container->view()->frame().size.width);
    Run(UITotalViewController::kSlideSeconds);
    EXPECT_EQ(container->currentPage(), 1);
    // This flag must clear on the way back, because a success that arrives while it is set is
    // ignored and the next purchase would show no result.
    EXPECT_FALSE(container->ResultRequested());
    EXPECT_EQ(FrameOf(1).origin.x, 0.0);
    EXPECT_EQ(container->hasViewController(2)->parentViewController(), nullptr);
    const auto actions = HttpClientHelper::GetReportActions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "sdk.iap.resultpage.native.continuetobuybtn"),
              actions.end());

    // The same result page comes back for the next purchase.
    const auto resultPage = container->hasViewController(2);
    container->onRequstPay(1);
    container->setPaySucceded();
    Run(UITotalViewController::kSlideSeconds);
    EXPECT_EQ(container->currentPage(), 2);
    // The cached page is reused and given the new product, so its text must not be tied to the
    // purchase it was first made for.
    EXPECT_EQ(container->hasViewController(2), resultPage);
    EXPECT_EQ(static_cast<UIResultViewController*>(resultPage.get())->product()->productId, "gem30");
}

TEST_F(PayContainerTest, AnIndexOutsideAReplacedListReadsNoProduct) {
    ShowNative();
    container->onRequstPay(3);
    ASSERT_FALSE(containerDelegate.calls.empty());
    EXPECT_EQ(containerDelegate.calls.back(), "pay none");
    // The copy shares its product list with the original until the next line gives it one of its
    // own; adding to the shared list would change the fixture's goods too.
    auto shorter = std::make_shared<PayGoodsResovle>(*goods);
    shorter->produts = GameProductsModel::gameProductsModel("", "");
    ASSERT_FALSE(goods->produts->products().empty());
    shorter->produts->products().push_back(goods->produts->products()[0]);
    container->setGoodsResolve(shorter);
    // The chosen index 3 survives the change of goods, but the new list has one entry. The lookup
    // therefore returns null, and the success still opens the result page, with an empty product.
    EXPECT_EQ(container->ProductToPay(), nullptr);
    container->setPaySucceded();
    const auto result = container->hasViewController(2);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(static_cast<UIResultViewController*>(result.get())->product().has_value());
}

TEST_F(PayContainerTest, H5ChoicesPayOnlyForListedProductsWithCoins) {
    // Handing over the goods also fills in their display data: the coin name comes from the
    // container, and the promotion message is built from the first charge record.
    container->setGoodsResolve(goods);
    EXPECT_EQ(goods->produts->name(), "钻石");
    EXPECT_EQ(goods->produts->promotionMessage(), "首次充值满6钻石，额外赠送1钻石");
    // The page sends just the id, zone, deposit flag and type; the coin count of 60 is looked up
    // in the list. An unlisted id or a product without coins makes no call and leaves index 1 and
    // the paying state from the first choice untouched.
    container->onH5RequestPayProduct("gem30", "1", true, "Consumable");
    container->onH5RequestPayProduct("unknown", "1", true, "Consumable");
    container->onH5RequestPayProduct("none", "1", true, "Consumable");
    EXPECT_EQ(containerDelegate.calls, (std::vector<std::string>{"h5 pay gem30 60 1 deposit Consumable"}));
    EXPECT_EQ(container->currentProductModelIndexToPay(), 1);
    EXPECT_TRUE(container->Paying());
}

TEST_F(PayContainerTest, LoadedH5PagesSlideInByTheCurrentPage) {
    // The H5 result page over the native list: the result flag clears.
    RZGlobalInfoManager::singleton().Result_url = "/result";
    // The page and its probe are made before the purchase, since the success starts loading the
    // result address at once.
    H5Page(4);
    ShowNative();
    container->onRequstPay(2);
    container->setPaySucceded();
    EXPECT_EQ(container->Hud()->labelText(), "努力加载中...");
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].rfind("4 https://" + PayTool::getH5Host() + "/result", 0), 0u) << probes[0];
    // Until its load is reported the H5 page stays out of the view and the indicator shows the
    // loading text, so the user never watches an empty page slide in.
    EXPECT_EQ(container->hasViewController(4)->view()->superview(), nullptr);
    container->onPageLoadSucess("result");
    EXPECT_EQ(FrameOf(4).origin.x, container->view()->frame().size.width);
    Run(UITotalViewController::kSlideSeconds);
    EXPECT_EQ(container->currentPage(), 4);
    EXPECT_FALSE(container->ResultRequested());
    ASSERT_FALSE(containerDelegate.calls.empty());
    EXPECT_EQ(containerDelegate.calls.back(), "loaded result");

    // The H5 result page over the H5 list: the result flag is set.
    container->dismiss(nullptr);
    Run(Platform::UIViewController::kPresentSeconds);
    container = UITotalViewController::totalControllerWithGameCoinIcon(kNoIcon, "钻石");
    container->setDelegate(&containerDelegate);
    RZGlobalInfoManager::singleton().Mall_url = "/mall";
    H5Page(3);
    H5Page(4);
    Present();
    container->setGoodsResolve(goods);
    container->showMall(true);
    container->onPageLoadSucess("list");
    // showMall has already made the list the current page, so its first load has nothing to slide.
    EXPECT_EQ(container->currentPage(), 3) << "the first load moves nothing";
    container->onH5RequestPayProduct("gem6", "1", false, "Consumable");
    container->setPaySucceded();
    container->onPageLoadSucess("result");
    Run(UITotalViewController::kSlideSeconds);
    EXPECT_EQ(container->currentPage(), 4);
    EXPECT_TRUE(container->ResultRequested());
    // From the result page the reloaded list slides back in from the left.
    container->onPageLoadSucess("list");
    EXPECT_EQ(FrameOf(3).origin.x, -container->view()->frame().size.width);
    Run(UITotalViewController::kSlideSeconds);
    EXPECT_EQ(container->currentPage(), 3);
    EXPECT_FALSE(container->ResultRequested());
}

TEST_F(PayContainerTest, ClosingRemovesThePagesKeepsTheCacheAndTellsTheDelegateOnce) {
    ShowNative();
    bool completed = false;
    // Two closing requests follow each other, the page's own callback and a direct dismiss. They
    // must produce one "closed", and the completion passed with the second must still run.
    container->onGameCoinPromotionViewClosed();
    container->dismiss([&] { completed = true; });
    EXPECT_FALSE(container->IsPresented());
    Run(Platform::UIViewController::kPresentSeconds);
    EXPECT_TRUE(completed);
    EXPECT_EQ(std::count(containerDelegate.calls.begin(), containerDelegate.calls.end(), "closed"), 1);
    EXPECT_EQ(container->currentPage(), 0);
    EXPECT_TRUE(container->childViewControllers().empty());
    EXPECT_EQ(container->hasViewController(1)->view()->superview(), nullptr);
    // Closing detaches the page from view and parent and resets the current page to 0, but the
    // page object stays cached for a later lookup.
    EXPECT_EQ(container->pageCache().size(), 1u);
    EXPECT_EQ(presenter.presentedViewController(), nullptr);
    const auto actions = HttpClientHelper::GetReportActions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "sdk.iap.mallpage.native.close"), actions.end());
}

TEST_F(PayContainerTest, TheMessageIndicatorReenablesThePageAndHidesWhileTheAppIsAway) {
    ShowNative();
    // The paying state set here decides whether the indicator returns when the app becomes active
    // again.
    container->onRequstPay(0);
    container->showWaitingHud(true, "正在支付...", "");
    // Losing the active state fades the indicator out and takes it off the view; coming back
    // during a payment puts it up again at once, without waiting for the clock.
    Platform::NotificationCenter::GetDefault().Post(Platform::kApplicationWillResignActiveNotification);
    Run(Platform::UIProgressHUD::kFadeSeconds);
    EXPECT_FALSE(container->Hud()->isShowing());
    EXPECT_EQ(container->Hud()->superview(), nullptr);
    Platform::NotificationCenter::GetDefault().Post(Platform::kApplicationDidBecomeActiveNotification);
    EXPECT_TRUE(container->Hud()->isShowing());
    EXPECT_EQ(container->Hud()->superview(), container->view().get());

    // Even with empty texts the call ends the paying state and unlocks the page. Only the label is
    // left alone, so it keeps the earlier text.
    container->showMessageHud(true, "", "");
    EXPECT_FALSE(container->Paying());
    EXPECT_TRUE(container->hasViewController(1)->view()->userInteractionEnabled());
    EXPECT_EQ(container->Hud()->labelText(), "正在支付...") << "empty texts show nothing";
    container->showMessageHud(true, "网络异常", "(1)");
    EXPECT_EQ(container->Hud()->customView(), container->InfoImageView());
    EXPECT_EQ(container->Hud()->detailsLabelText(), "(1)");
    // The delay runs first and the fade after it: one second in, the indicator is still up, and it
    // is gone after two seconds plus the fade time.
    container->hideHud(true, 2.0);
    Run(1.0);
    EXPECT_TRUE(container->Hud()->isShowing());
    Run(1.0 + Platform::UIProgressHUD::kFadeSeconds);
    EXPECT_FALSE(container->Hud()->isShowing());
    // Not paying: the app coming back leaves the indicator away.
    Platform::NotificationCenter::GetDefault().Post(Platform::kApplicationDidBecomeActiveNotification);
    EXPECT_FALSE(container->Hud()->isShowing());
}

} // namespace
} // namespace PaymentTest
