// A purchase from the game's bridge to the payment server and back: the shell maps the game's product id to
// the store's, the payment SDK orders, pays in the local store and delivers against the loopback payment
// server, and the outcome reaches the game as its messages while touches are blocked in between.
#include "tests/shell/ShellFixture.h"

#include "Game/manager/NativeBridge.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/keychain/Keychain.h"
#include "platform/store/LocalStore.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/RZKeyManager.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "shell/MyObserver.h"
#include "shell/ViewController.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/PaymentServerPeer.h"

namespace ShellTests {
namespace {

constexpr const char* kBundle = "com.example.kelvarin";
// A purchase makes about ten loopback round trips; under sanitizers on a loaded machine they take seconds.
constexpr double kPurchaseLimitSeconds = 90.0;

class PurchaseTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue(Platform::AppInfo::kIdentifierKey, kBundle);
        info.SetValue("ZELKIT_OfferId", m_peer.offerId);
        Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("keychain"));
        Platform::AppFolders::GetInstance().SetLibraryFolder(m_dir.File("library"));
        m_peer.Configure();
        // The payment SDK's own notices are answered as the player would.
        CommonUtility::SetAlertPresenter(
            [](const std::string&, const std::string&, const std::string&, std::function<void()> completion) {
                if (completion) {
                    completion();
                }
            });
        const std::string products = m_dir.Write(
            "products.json",
            std::string(R"({"products":[{"id":")") + kBundle +
                R"(_monthcard","title":"Month card","price":25,"priceLocale":"zh_CN@currency=CNY"}]})");
        ASSERT_TRUE(Platform::LocalStore::GetInstance().LoadProducts(products));
    }
    void TearDown() override {
        CommonUtility::SetAlertPresenter(nullptr);
        ShellTest::TearDown();
    }
    bool GameHeard(const std::string& key) const {
        for (const NotingGame::Message& message : m_game.messages) {
            if (message.key == key) {
                return true;
            }
        }
        return false;
    }

    TestSupport::PaymentServerPeer m_peer;
};

TEST_F(PurchaseTest, AMonthCardGoesFromTheBridgeThroughTheStoreToTheGamesResult) {
    struct Case {
        Platform::LocalStore::Outcome outcome;
        const char* result;
    };
    const Case cases[] = {
        {Platform::LocalStore::Outcome::kCancel, "Cancel"},
        {Platform::LocalStore::Outcome::kPurchase, "Success"},
    };
    LoadController();
    Drain();
    // A messenger-A login sets up the payment session.
    LoginRet login;
    login.flag = eFlag_Succ;
    login.platform = ePlatform_Pelta;
    login.open_id = "me";
    login.token = {{1, "acc", 4000000000}, {2, "pay", 4000000000}};
    login.pf = "pf";
    login.pf_key = "pfkey";
    // The platform SDK files the login it reports; the payment reads its pf from there.
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(login));
    Shell::GetMyObserver()->OnLoginNotify(login);
    // The registration's key exchange runs first; a purchase during it would be refused as busy.
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([] { return !RZKeyManager::sharedInstance().updating(); },
                                                kPurchaseLimitSeconds));
    Drain();

    std::size_t ordersBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        m_game.messages.clear();
        Platform::LocalStore::GetInstance().ScriptNextOutcome(c.outcome);
        NativeRequestPurchase("250");
        EXPECT_TRUE(m_controller->IsPurchasing()) << "touches stop reaching the game";
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([this] { return GameHeard("CorraPayResult"); },
                                                    kPurchaseLimitSeconds));
        EXPECT_FALSE(m_controller->IsPurchasing());

        const std::vector<TestSupport::PaymentServerPeer::Seen> orders = m_peer.Requests("order");
        ASSERT_EQ(orders.size(), ordersBefore + 1);
        EXPECT_NE(orders.back().plain.find(std::string("productid=") + kBundle + "_monthcard"),
                  std::string::npos)
            << orders.back().plain;
        ordersBefore = orders.size();
        std::string result;
        for (const NotingGame::Message& message : m_game.messages) {
            if (message.key == "CorraPayResult") {
                result = message.subkey;
            }
        }
        EXPECT_EQ(result, c.result);
    }
}

} // namespace
} // namespace ShellTests
