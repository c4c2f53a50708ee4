// The shell and the started game together, on their real servers on 127.0.0.1: a stored messenger-A login
// is resumed into the game's account login at the game server, and a purchase from the game's bridge runs
// through the payment SDK to its loopback server while the player's touches are held back.
#include "tests/shell/ShellFixture.h"

#include "Game/manager/NativeBridge.h"
#include "engine/core/Clock.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/keychain/Keychain.h"
#include "platform/store/LocalStore.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/RZKeyManager.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "shell/ViewController.h"
#include "devworld/GameServerPeer.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/NameTableWriter.h"
#include "tests/support/PaymentServerPeer.h"

#include <arpa/inet.h>

#include <memory>
#include <random>
#include <string>

namespace ShellTests {
namespace {

constexpr const char* kEndToEndBundle = "com.example.kelvarin";
constexpr double kEndToEndLimitSeconds = 90.0;
constexpr uint16_t kLiveGameServerPort = 12001;

class EndToEndTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue(Platform::AppInfo::kIdentifierKey, kEndToEndBundle);
        info.SetValue("PeltaAppID", "1101");
        info.SetValue("ZELKIT_OfferId", m_payment.offerId);
        Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("keychain"));
        Platform::AppFolders::GetInstance().SetLibraryFolder(m_dir.File("library"));
        m_payment.Configure();
        CommonUtility::SetAlertPresenter(
            [](const std::string&, const std::string&, const std::string&, std::function<void()> completion) {
                if (completion) {
                    completion();
                }
            });
        const std::string products = m_dir.Write(
            "products.json",
            std::string(R"({"products":[{"id":")") + kEndToEndBundle +
                R"(_monthcard","title":"Month card","price":25,"priceLocale":"zh_CN@currency=CNY"}]})");
        ASSERT_TRUE(Platform::LocalStore::GetInstance().LoadProducts(products));
        // The live build's game servers are the name table's hosts on their built-in port.
        std::string host;
        m_gameServer = ListenOnALoopbackAddressOfItsOwn(&host);
        ASSERT_TRUE(m_gameServer) << "port " << kLiveGameServerPort
                                  << " is taken on every loopback address tried";
        ASSERT_TRUE(TestSupport::NameTableWriter()
                        .Add(471, "ui/root.vyu")
                        .Add(358, "ui/ready.vyu")
                        .Add(365, "ui/wait.vyu")
                        .Add(10016, "master.mdb")
                        .Add(5004, host)
                        .Add(5005, host)
                        .Write(m_package + "/gamedata.dat"));
    }
    void TearDown() override {
        if (m_controller) {
            m_controller->StopNoticeThreads();
        }
        CommonUtility::SetAlertPresenter(nullptr);
        ShellTest::TearDown();
    }
    // Frames of the display link and the main queue until `done` holds.
    bool RunFramesUntil(const std::function<bool()>& done) {
        return TestSupport::PumpMainQueueUntil(
            [&] {
                m_frameTime += 1.0 / 30.0;
                m_view->TickDisplayLink(m_frameTime);
                return done();
            },
            kEndToEndLimitSeconds);
    }
    bool GameHeard(const std::string& key, const std::string& subkey) const {
        for (const NotingGame::Message& message : m_game.messages) {
            if (message.key == key && message.subkey == subkey) {
                return true;
            }
        }
        return false;
    }

    // The built-in port on a loopback address picked at random from 127.1.0.1 to 127.254.255.254 (another
    // when it is taken): no other program on the machine holds it or connects to it, as they could to
    // 127.0.0.1. Empty when every address tried was taken.
    static std::unique_ptr<TestSupport::GameServerPeer> ListenOnALoopbackAddressOfItsOwn(std::string* host) {
        std::random_device seed;
        std::mt19937 random(seed());
        std::uniform_int_distribution<uint32_t> pick(0x7F010001u, 0x7FFEFFFEu);
        for (int attempt = 0; attempt < 32; ++attempt) {
            TestSupport::GameServerPeer::Config config;
            config.port = kLiveGameServerPort;
            config.address = pick(random);
            auto server = std::make_unique<TestSupport::GameServerPeer>(config);
            if (server->Port() == kLiveGameServerPort) {
                const in_addr address{htonl(config.address)};
                char text[INET_ADDRSTRLEN] = {};
                *host = inet_ntop(AF_INET, &address, text, sizeof text);
                return server;
            }
        }
        return nullptr;
    }

    std::unique_ptr<TestSupport::GameServerPeer> m_gameServer;
    TestSupport::PaymentServerPeer m_payment;
    double m_frameTime = 0;
};

TEST_F(EndToEndTest, AStoredLoginReachesTheGameServerAndAPurchaseHoldsTouchesUntilItsResult) {
    LoginRet login;
    login.flag = eFlag_Succ;
    login.platform = ePlatform_Pelta;
    login.open_id = "pelta-player";
    login.token = {{1, "access-token", 4000000000}, {2, "pay-token", 4000000000}};
    login.pf = "pf";
    login.pf_key = "pfkey";
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(login));
    LoadController();
    ASSERT_TRUE(m_controller->ViewDidAppear());
    Drain();

    // The game's connect wait sleeps in steps of the game clock: on the set clock it would never wait.
    Engine::Clock::UseSystemTime();
    NativeInitPlatform();
    TestSupport::GameServerPeer::Packet accountLogin;
    ASSERT_TRUE(m_gameServer->WaitForPacket(3500, &accountLogin, 0, 0, 60000))
        << "the resumed login reaches the game server";
    const std::string packet(accountLogin.bytes.begin(), accountLogin.bytes.end());
    EXPECT_NE(packet.find("access-token"), std::string::npos) << "the stored access token is the account's";

    // The payment session the login registered has its keys before the purchase.
    ASSERT_TRUE(RunFramesUntil([] { return !RZKeyManager::sharedInstance().updating(); }));
    m_game.messages.clear();
    m_game.touches.clear();
    NativeRequestPurchase("250");
    EXPECT_TRUE(m_controller->IsPurchasing());
    m_view->TouchesBegan(10, 10);
    m_view->TouchesEnded(10, 10);
    EXPECT_TRUE(m_game.touches.empty()) << "touches wait for the purchase's result";
    ASSERT_TRUE(RunFramesUntil([&] { return GameHeard("CorraPayResult", "Success"); }));
    EXPECT_FALSE(m_controller->IsPurchasing());
    const std::vector<TestSupport::PaymentServerPeer::Seen> orders = m_payment.Requests("order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_NE(orders[0].plain.find(std::string("productid=") + kEndToEndBundle + "_monthcard"),
              std::string::npos);
    m_view->TouchesBegan(10, 10);
    EXPECT_FALSE(m_game.touches.empty()) << "touches flow again";
}

} // namespace
} // namespace ShellTests
