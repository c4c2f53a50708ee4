/*
 * Raises the payment SDK's screens over a desktop game window and steps them frame by frame for
 * the tests. OpenScreens must come first, since it creates the window and controller that the
 * other calls dereference; Launch then registers and asks for the package list, and PanelShown and
 * Settled run frames until it can be looked at. Alerts raised by the SDK collect in m_alerts and
 * are answered by FramesUntil, between frames.
 */
#include "tests/shell/PaymentScreens.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/keychain/Keychain.h"
#include "platform/store/LocalStore.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/ui/UIViewController.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/GameCoinPromotionViewController.h"
#include "sdk/payment/IAPPayHelper.h"
#include "sdk/payment/RZCorraInterface.h"
#include "sdk/payment/RZKeyManager.h"
#include "sdk/payment/SingalHttpSubject.h"
#include "sdk/payment/UIH5ViewController.h"
#include "sdk/payment/UITotalViewController.h"
#include "tests/support/MainQueuePump.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace ShellTests {

// Prices here are in hundredths of those in the store's products.json: "600" stands against 6 and
// "3000" against 30, under the same product ids. The bonus entry matches on num 300, so a rate of
// 10 gives 30 extra gems.
const char* const kPaymentGoods = R"({"ret":0,"first_save_flag":0,
  "product_list":[
    {"name":"gems","price":"600","num":"60","productid":"com.quenmar.gem60"},
    {"name":"gems","price":"3000","num":"300","productid":"com.quenmar.gem300"}],
  "mp_info":{"utp_mpinfo":[{"num":"300","send_type":"1","send_rate":"10"}]}})";

void PaymentScreensTest::OpenScreens(int width, int height) {
    Platform::MainQueue::GetInstance().UseTestClock(1000.0);
    Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("keychain"));
    Platform::AppFolders::GetInstance().SetLibraryFolder(m_dir.File("library"));
    // The SDK's pictures come from the bundle the program ships, beside the test program.
    Platform::AppFolders::GetInstance().SetPackageFolder(
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    peer.Configure();
    // The SDK's own alerts, answered in the frames that follow them.
    CommonUtility::SetAlertPresenter([this](const std::string& title, const std::string& message,
                                            const std::string&, std::function<void()> completion) {
        // The completion is queued, not called, so the SDK's own call returns before its alert is
        // answered. The texts stay in m_alertTexts after the answers have run.
        m_alerts.push_back(std::move(completion));
        m_alertTexts.push_back(title + " " + message);
    });
    const std::string products = m_dir.Write(
        "products.json",
        R"({"products":[{"id":"com.quenmar.gem60","title":"60 gems","price":6,"priceLocale":"zh_CN@currency=CNY"},)"
        R"({"id":"com.quenmar.gem300","title":"300 gems","price":30,"priceLocale":"zh_CN@currency=CNY"}]})");
    // A failed ASSERT leaves only this function, so a caller that goes on may find no window or
    // controller.
    ASSERT_TRUE(Platform::LocalStore::GetInstance().LoadProducts(products));
    ASSERT_TRUE(m_desktop.Open(width, height));
    LoadController();
    // Connect reads the open window's place and takes the loaded controller and view by reference,
    // so it follows both steps above.
    m_desktop.Connect(*m_controller, *m_view);
    // The shell's purchase (ViewController::SendMoneyCharage) makes its platform controller the payment's
    // parent and pays for one product, which shows no package list; the screens here are the payment's own
    // package list (LaunchPay), which no flow of the shell opens, so the parent is set here as the shell
    // sets it.
    Quenmar::Corra::IAP::RZCorraInterface::GetInstance()->SetParentViewController(
        m_controller->GetPlatformController());
    TestSupport::DesktopFrame();
}

void PaymentScreensTest::TearDown() {
    peer.Server().ReleaseStalls();
    // The presenter's lambda captures this fixture and must not outlive it.
    CommonUtility::SetAlertPresenter(nullptr);
    ShellTest::TearDown();
}

IAPPayHelper& PaymentScreensTest::Helper() {
    return IAPPayHelper::getIntanceIapHelp();
}

UITotalViewController* PaymentScreensTest::Container() {
    return Helper().payListViewCtrler().get();
}

GameCoinPromotionViewController* PaymentScreensTest::Panel() {
    // A missing container, a missing page and a page of another type all come back as null, so
    // callers have one check to make.
    return Container() == nullptr
               ? nullptr
               : dynamic_cast<GameCoinPromotionViewController*>(
                     Container()->hasViewController(UITotalViewController::kPromotionPage).get());
}

UIH5ViewController* PaymentScreensTest::H5Page(long code) {
    return Container() != nullptr
               ? dynamic_cast<UIH5ViewController*>(Container()->hasViewController(code).get())
               : nullptr;
}

Platform::UIScreenWindow* PaymentScreensTest::Layer() {
    return m_controller->GetPaymentScreen()->GetWindow();
}

bool PaymentScreensTest::FramesUntil(const std::function<bool()>& done) {
    // Real time, looked at between frames: a frame that blocks can overrun it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        // Testing the queue again each time also answers an alert raised by an answer, before the
        // next frame.
        while (!m_alerts.empty()) {
            // Moved out and erased before the call, because the answer may push to m_alerts and
            // invalidate a reference into it.
            std::function<void()> answer = std::move(m_alerts.front());
            m_alerts.erase(m_alerts.begin());
            if (answer) {
                answer();
            }
        }
        TestSupport::DesktopFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more so that a condition met by the last frame counts; done must therefore bear
    // repeated calls.
    return done();
}

std::vector<TestSupport::DesktopPicture> PaymentScreensTest::Pictures() {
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

void PaymentScreensTest::Launch() {
    RZKeyManager::sharedInstance().storeKeys(peer.offerId, "open-1", peer.secKey, peer.payKey, peer.keyTime);
    ASSERT_TRUE(Helper().registerPay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1",
                                     "pfkey-1", "test"));
    // Lets registration's held requests and queued work run out first, so none of it mixes with
    // the launch below.
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([] {
        return SingalHttpSubject::getIntanceHttpSubject().HeldCount() == 0 &&
               Platform::MainQueue::GetInstance().GetPendingCount() == 0;
    }));
    // The goods are read here, so a test that wants others sets them before Launch.
    peer.Script("pay_goodsinfo", {goods, goods, goods});
    Helper().LaunchPay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1",
                       "1", "var-picture", true, 0, "", "gems");
    TestSupport::DesktopFrame();
}

bool PaymentScreensTest::PanelShown() {
    // The panel is looked up afresh each frame, as it may not exist yet when waiting starts.
    return FramesUntil([this] { return Panel() != nullptr && Panel()->goodsResolve(); });
}

bool PaymentScreensTest::Settled() {
    std::string why;
    // Alerts raised during these frames stay in m_alerts until the next FramesUntil.
    const bool settled = TestSupport::FramesUntilAtRest([this] { return Pictures(); }, nullptr, {}, &why);
    EXPECT_TRUE(settled) << why;
    return settled;
}

} // namespace ShellTests
