#include "tests/sdk/payment/PaymentFixture.h"

#include "platform/http/HttpRequest.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/payment/RZConfigManager.h"
#include "sdk/payment/UITotalViewController.h"
#include "devworld/TestCertificateAuthority.h"

#include <cstdio>

namespace PaymentTest {
namespace {

class PayFlowsTest : public PaymentFixture {
public:
    void Restore() {
        Helper().restoreCompletedTransactions(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken",
                                              "pf-1", "pfkey-1", "1", "");
    }
    void GoodsList() {
        Helper().LaunchGoodsList(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1",
                                 "pfkey-1", "1", "var-goods", false, 0);
    }
    void Screen() {
        RZGlobalInfoManager::singleton().parentVc = &presenter;
        Helper().LaunchPay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1",
                           "1", "var-screen", false, 0, "coin.png", "gems");
    }
    // Lets a presentation or dismissal of the screen run its course on the queue's clock.
    static void RunScreenTransition() {
        Platform::MainQueue::GetInstance().AdvanceClock(Platform::UIViewController::kPresentSeconds);
        TestSupport::PumpMainQueueIdle();
    }
    bool PurchasedOnce() {
        Purchase();
        return alerts.Press() &&
               TestSupport::PumpMainQueueUntil([&] { return delegate.Has("onDistributeGoodsFinish"); }) &&
               Settle();
    }
    void Forget() {
        delegate.events.clear();
        delegate.records.clear();
        Platform::MainQueue::GetInstance().AdvanceClock(5.0);
    }
};

TEST_F(PayFlowsTest, ARestoreAsksForTheUserNameAndConfirmsEachRestoredPurchase) {
    HoldKeys();
    ASSERT_TRUE(Register());
    ASSERT_TRUE(PurchasedOnce());
    Forget();
    Restore();
    ASSERT_TRUE(
        TestSupport::PumpMainQueueUntil([&] { return delegate.Has("onRestorNon_ConsumableFinish"); }));
    ASSERT_TRUE(Settle());
    const auto names = peer.Requests("get_username");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].plain.rfind("uin=open-1&skey=open-key-1;kp_actoken", 0), 0u);
    const auto checks = peer.Requests("check");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_TRUE(checks[0].receiptValid);
    EXPECT_EQ(checks[0].receiptProduct, kProduct);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"start notification", "onRestorNon_ConsumableFinish",
                                                         "end notification"}));
}

// Before 7.0 payments carry no user name: the store restores them all without asking the server for one.
TEST_F(PayFlowsTest, ARestoreBeforeSevenAsksForNoUserName) {
    HoldKeys();
    ASSERT_TRUE(Register());
    ASSERT_TRUE(PurchasedOnce());
    Forget();
    Platform::ScreenFacts::GetInstance().SetSystemVersion("6.1");
    Restore();
    ASSERT_TRUE(
        TestSupport::PumpMainQueueUntil([&] { return delegate.Has("onRestorNon_ConsumableFinish"); }));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(peer.Requests("get_username").empty());
    EXPECT_EQ(peer.Requests("check").size(), 1u);
}

TEST_F(PayFlowsTest, RestoresThatFindNothingEndSilentlyAndFailuresEndTheirProcess) {
    HoldKeys();
    ASSERT_TRUE(Register());
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> events;
    };
    // A restore that finds nothing ends without a word: no callback and no end notification.
    Forget();
    Restore();
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return !peer.Requests("get_username").empty(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"start notification"}));
    const Case cases[] = {
        {"store refuses",
         [] {
             Platform::LocalStore::GetInstance().FailNextRestore({"SKErrorDomain", 5, "no"});
         },
         {"start notification", "getrestoreInfoFailue 5", "end notification"}},
        {"user name refused",
         [this] { peer.Script("get_username", {R"({"ret":4001,"msg":"who"})"}); },
         {"start notification", "onRestorNon_ConsumableFailue 4001 who", "end notification"}},
        {"user name lost",
         [this] { peer.ScriptDrop("get_username"); },
         {"start notification", "onNetWorkEorror 1", "end notification"}},
    };
    for (const Case& c : cases) {
        Forget();
        c.prepare();
        Restore();
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return Count("end notification") == 1; }))
            << c.name;
        ASSERT_TRUE(Settle());
        EXPECT_EQ(delegate.events, c.events) << c.name;
    }
}

// Another player at an entry brings that player's report counter as well as keys.
TEST_F(PayFlowsTest, AnotherPlayerAtAnEntryCountsReportsFromTheirOwnCounter) {
    HoldKeys();
    ASSERT_TRUE(Register());
    RZConfigManager& config = RZConfigManager::sharedInstance();
    config.loadByOfferId(peer.offerId, "open-2");
    for (int i = 0; i < 40; ++i) {
        config.logCountIncredment();
    }
    config.save();
    config.loadByOfferId(peer.offerId, "open-1");
    ASSERT_LT(config.logCountIncredment(), 40u);
    Helper().launchMpInfo(peer.offerId, "open-2", "open-key-2", "session-2", "kp_actoken", "pf-1", "pfkey-1",
                          "1", "");
    // The launch report took 40.
    EXPECT_EQ(config.logCountIncredment(), 41u);
    ASSERT_TRUE(Settle());
}

TEST_F(PayFlowsTest, MarketingReportsSuccessWhetherOrNotTheDelegateListens) {
    peer.SetMpInfoKey("mp");
    HoldKeys();
    ASSERT_TRUE(Register());
    for (const bool answers : {true, false}) {
        Forget();
        HttpClientHelper::ResetInstance();
        delegate.answersMpFinish = answers;
        Helper().launchMpInfo(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1",
                              "pfkey-1", "1", "");
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] {
            const auto actions = HttpClientHelper::GetReportActions();
            return std::find(actions.begin(), actions.end(), "sdk.iap.mpsuccess") != actions.end();
        }));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(delegate.events,
                  answers ? std::vector<std::string>{"onLaunMpFinish 10"} : std::vector<std::string>{});
    }
    Forget();
    peer.Script("mp", {R"({"ret":3003,"msg":"no mp"})"});
    Helper().launchMpInfo(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1",
                          "1", "");
    ASSERT_TRUE(WaitForEvent("onLaunMpFailue"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"onLaunMpFailue 3003 no mp"}));
    // A code past an int reaches the game as the int's end, not wrapped to 3003.
    Forget();
    peer.Script("mp", {R"({"ret":4294970299,"msg":"wide"})"});
    Helper().launchMpInfo(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1",
                          "1", "");
    ASSERT_TRUE(WaitForEvent("onLaunMpFailue"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"onLaunMpFailue 2147483647 wide"}));
}

TEST_F(PayFlowsTest, TheGamesGoodsListGetsTheReplyTextOrOnlyTheFailure) {
    HoldKeys();
    ASSERT_TRUE(Register());
    GoodsList();
    ASSERT_TRUE(WaitForEvent("onLaunProductListFinish"));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Callbacks().size(), 1u);
    EXPECT_NE(Callbacks()[0].find("\"productid\":\"com.quenmar.gem60\""), std::string::npos);
    const auto goods = peer.Requests("pay_goodsinfo");
    ASSERT_EQ(goods.size(), 1u);
    EXPECT_EQ(
        goods[0].body.rfind("openid=open-1&openkey=open-key-1&pf=pf-1&pfkey=pfkey-1&format=json&offerid=", 0),
        0u);

    Forget();
    peer.Script("pay_goodsinfo", {R"({"ret":3004,"msg":"no goods"})"});
    GoodsList();
    ASSERT_TRUE(WaitForEvent("onLaunProductListFailue"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"start notification", "onLaunProductListFailue 3004 no goods"}));
}

TEST_F(PayFlowsTest, MissingKeysAreFetchedFirstAndTheRequestResumed) {
    struct Case {
        const char* key;
        std::function<void(PayFlowsTest&)> call;
    };
    const Case cases[] = {
        {"report_record", [](PayFlowsTest&) {}},
        {"pay_goodsinfo", [](PayFlowsTest& t) { t.GoodsList(); }},
        {"get_username", [](PayFlowsTest& t) { t.Restore(); }},
        {"pay_get_config",
         [](PayFlowsTest& t) {
             t.Purchase();
             t.alerts.Press();
         }},
    };
    for (const Case& c : cases) {
        RZKeyManager::ResetInstance();
        IAPPayHelper::ResetInstance();
        Helper().setDelegate(&delegate);
        Helper().setGetProductDelagate(&delegate);
        Forget();
        const int exchanges = peer.Count("changekey");
        const int before = peer.Count(c.key);
        ASSERT_TRUE(Register());
        if (std::string(c.key) != "report_record") {
            ASSERT_TRUE(WaitFor("report_record", peer.Count("report_record") + 1));
            // The keys of the upload's exchange are forgotten again, in memory and on file.
            RZKeyManager::ResetInstance();
            std::remove(RZKeyManager::KeyFilePath().c_str());
            RZKeyManager::sharedInstance().loadKeyByOfferid(peer.offerId, "open-1");
            RZKeyManager::sharedInstance().setObserver(&Helper());
        }
        c.call(*this);
        ASSERT_TRUE(WaitFor(c.key, before + 1)) << c.key;
        const auto keys = peer.Keys();
        const auto exchange = std::find(keys.rbegin(), keys.rend(), "changekey");
        const auto resumed = std::find(keys.rbegin(), keys.rend(), c.key);
        EXPECT_GT(peer.Count("changekey"), exchanges) << c.key;
        EXPECT_LT(resumed - keys.rbegin(), exchange - keys.rbegin())
            << c.key << ": resumed after the exchange";
        EXPECT_FALSE(peer.Requests(c.key).back().plain.empty()) << c.key;
        EXPECT_NE(peer.Requests(c.key).back().plain, "<undecipherable>") << c.key;
    }
}

TEST_F(PayFlowsTest, TheScreenEntryOpensTheScreenAndFillsItWithTheGoods) {
    HoldKeys();
    ASSERT_TRUE(Register());
    ASSERT_TRUE(Settle());
    Screen();
    ASSERT_TRUE(alerts.Press());
    ASSERT_NE(Helper().payListViewCtrler(), nullptr);
    const std::shared_ptr<UITotalViewController> screen = Helper().payListViewCtrler();
    EXPECT_TRUE(screen->IsPresented());
    EXPECT_TRUE(Callbacks().empty()) << "opened once the presentation is over";
    Platform::MainQueue::GetInstance().AdvanceClock(Platform::UIViewController::kPresentSeconds);
    ASSERT_TRUE(WaitFor("pay_goodsinfo"));
    EXPECT_EQ(screen->Hud()->labelText(), "正在进入安全支付环境");
    Platform::MainQueue::GetInstance().AdvanceClock(Platform::UIProgressHUD::kFadeSeconds);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(screen->Hud()->isShowing());
    EXPECT_TRUE(screen->MallShown());
    EXPECT_EQ(screen->currentPage(), UITotalViewController::kPromotionPage);
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"page opened"}));
    ASSERT_NE(screen->goodsResolve(), nullptr);

    // The web list asks for a type the store does not sell that way: nothing happens.
    Helper().onH5RequestPayProduct(kProduct, "60", "1", false, "Subscription");
    EXPECT_FALSE(screen->Hud()->isShowing());

    // A native item is bought in the goods record's context.
    GameProductModel item;
    item.productId = kProduct;
    item.coinCount = "60";
    Helper().onRequstPay(&item);
    EXPECT_TRUE(screen->Hud()->isShowing());
    EXPECT_EQ(screen->Hud()->labelText(), "正在支付...");
    ASSERT_TRUE(WaitForEvent("onDistributeGoodsFinish"));
    ASSERT_TRUE(Settle());
    const auto orders = peer.Requests("order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_NE(orders[0].body.find("&varitem=var-screen"), std::string::npos);
}

TEST_F(PayFlowsTest, AStoreRefusingPaymentsClosesTheScreenAfterItsAlert) {
    HoldKeys();
    ASSERT_TRUE(Register());
    Platform::LocalStore::GetInstance().SetCanMakePayments(false);
    Screen();
    ASSERT_TRUE(alerts.Press());
    RunScreenTransition();
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].title, "不允许支付");
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"page opened"}));
    ASSERT_TRUE(alerts.Press());
    RunScreenTransition();
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"page opened", "page closed"}));
    EXPECT_EQ(Helper().payListViewCtrler(), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(peer.Count("pay_get_config"), 0);
}

TEST_F(PayFlowsTest, WebRouteOutcomesCloseTheScreenAroundTheirCallbacks) {
    HoldKeys();
    ASSERT_TRUE(Register());
    struct Case {
        const char* notification;
        std::vector<std::string> callbacks;
    };
    const Case cases[] = {
        {IAPPayHelper::kJbH5Cancel, {"page closed", "onIAPPayFailue RZCorra 2"}},
        {IAPPayHelper::kJbH5PayOk, {"onIAPPaymentSucess", "page closed", "onDistributeGoodsFinish"}},
    };
    for (const Case& c : cases) {
        Forget();
        Screen();
        ASSERT_TRUE(alerts.Press());
        RunScreenTransition();
        ASSERT_TRUE(WaitFor("pay_goodsinfo", peer.Count("pay_goodsinfo") + 1));
        delegate.events.clear();
        delegate.records.clear();
        Platform::NotificationCenter::GetDefault().Post(c.notification,
                                                        {{"offerid", peer.offerId}, {"productid", kProduct}});
        RunScreenTransition();
        EXPECT_EQ(delegate.events, c.callbacks) << c.notification;
        ASSERT_FALSE(delegate.records.empty()) << c.notification;
        EXPECT_EQ(delegate.records.back()->productid, kProduct);
        EXPECT_EQ(Count("end notification"), 0);
    }
}

TEST_F(PayFlowsTest, ReportsGoToTheLogEndpointOfTheEnvironment) {
    const std::string closed = "https://127.0.0.1:1";
    const std::string base = peer.Server().GetBaseUrl();
    RZGlobalInfoManager::singleton().SetHosts(closed, base, base, base);
    RZGlobalInfoManager::singleton().setOfferID(peer.offerId);
    struct Case {
        const char* env;
        const char* region;
        std::string path;
    };
    const Case cases[] = {
        {"test", "local", "/v1/r/" + peer.offerId + "/log_data"},
        {"dev", "local", "/v1/r/" + peer.offerId + "/log_data"},
        {"release", "hongkong", "/v1/800/" + peer.offerId + "/log_data"},
        {"release", "local", ""},
        {"Release", "local", ""},
    };
    for (const Case& c : cases) {
        peer.Server().ClearRequestLog();
        RZGlobalInfoManager::singleton().setLocal(c.region);
        RZGlobalInfoManager::singleton().setCurrentSetting(c.env);
        HttpClientHelper::report("sdk.iap.start");
        ASSERT_TRUE(Settle()) << c.env;
        const auto requests = peer.Server().GetRequests();
        if (c.path.empty()) {
            EXPECT_TRUE(requests.empty()) << c.env << " " << c.region;
        } else {
            ASSERT_EQ(requests.size(), 1u) << c.env << " " << c.region;
            EXPECT_EQ(requests[0].path, c.path);
            EXPECT_EQ(requests[0].body.rfind("num = 1&record0=3=", 0), 0u);
            EXPECT_NE(requests[0].body.find("|21=sdk.iap.start|"), std::string::npos);
        }
    }
}

} // namespace
} // namespace PaymentTest

namespace PaymentTest {
namespace {

class PayScreenFailureTest : public PayFlowsTest {
protected:
    void OpenScreen() {
        HoldKeys();
        ASSERT_TRUE(Register());
        Screen();
        ASSERT_TRUE(alerts.Press());
        RunScreenTransition();
        ASSERT_TRUE(WaitFor("pay_goodsinfo"));
        Forget();
    }
    void BuyOnScreen() {
        GameProductModel item;
        item.productId = kProduct;
        item.coinCount = "60";
        Helper().onRequstPay(&item);
    }
};

TEST_F(PayScreenFailureTest, AnExpiredLoginOnTheScreenAlertsClosesAndThenTells) {
    OpenScreen();
    peer.Script("provide", {R"({"ret":1018})"});
    BuyOnScreen();
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return alerts.shown.size() == 2; }));
    EXPECT_EQ(alerts.shown[1].title, "登陆授权失效，请重新登陆。(1018)");
    EXPECT_EQ(alerts.shown[1].message, "");
    EXPECT_FALSE(delegate.Has("onLoginExpiry"));
    EXPECT_EQ(Count("end notification"), 1);
    ASSERT_TRUE(alerts.Press());
    RunScreenTransition();
    const auto callbacks = Callbacks();
    ASSERT_GE(callbacks.size(), 2u);
    EXPECT_EQ(callbacks[callbacks.size() - 2], "page closed");
    EXPECT_EQ(callbacks.back(), "onLoginExpiry");
    // The purchase stays in the store's queue for a later delivery.
    EXPECT_EQ(Platform::LocalStore::GetInstance().GetQueue().size(), 1u);
}

TEST_F(PayScreenFailureTest, AnH5PageThatFailsShowsItsCodeAndClosesThePages) {
    OpenScreen();
    const std::shared_ptr<UITotalViewController> screen = Helper().payListViewCtrler();
    ASSERT_NE(screen, nullptr);
    HttpClientHelper::ResetInstance();
    screen->onPageLoadError("list", PayH5Error{"HTTP错误", 404, {}});
    EXPECT_EQ(screen->Hud()->labelText(), "网络异常，支付失败。(404)");
    EXPECT_FALSE(screen->MallShown());
    // The list and result pages report each failure with its code; the channel page only shows it.
    screen->onPageError("result", PayH5Error{"H5ResultCallBackError:x", -1, {}});
    screen->onPageError("channel", PayH5Error{"H5ListCallBackError:y", -1, {}});
    screen->onPageLoadError("channel", PayH5Error{"HTTP错误", 500, {}});
    const std::vector<HttpClientHelper::Report> reports = HttpClientHelper::GetReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].action, "sdk.iap.mallpage.h5.loadfailure");
    EXPECT_EQ(reports[0].source, "404");
    EXPECT_EQ(reports[0].extension, "domain:HTTP错误, desc:Error Domain=HTTP错误 Code=404");
    EXPECT_EQ(reports[1].action, "sdk.iap.resultpage.h5.pageerror");
    EXPECT_EQ(reports[1].source, "-1");
    EXPECT_EQ(reports[1].extension, "H5ResultCallBackError:x");
    RunScreenTransition();
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"page closed"}));
    EXPECT_EQ(Helper().payListViewCtrler(), nullptr);
}

TEST_F(PayScreenFailureTest, TransportFailuresOfEachKeyGiveTheirNetworkCode) {
    HoldKeys();
    ASSERT_TRUE(Register());
    ASSERT_TRUE(PurchasedOnce());
    struct Case {
        const char* key;
        std::function<void(PayFlowsTest&)> call;
        std::string callback;
    };
    const Case cases[] = {
        {"mp",
         [](PayFlowsTest& t) {
             t.Helper().launchMpInfo(t.peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken",
                                     "pf-1", "pfkey-1", "1", "");
         },
         "onNetWorkEorror 5"},
        {"check", [](PayFlowsTest& t) { t.Restore(); }, "onNetWorkEorror 4"},
        {"get_username", [](PayFlowsTest& t) { t.Restore(); }, "onNetWorkEorror 1"},
        // The device upload fails silently.
        {"report_record", [](PayFlowsTest& t) { t.Register(); }, ""},
    };
    for (const Case& c : cases) {
        Forget();
        peer.SetMpInfoKey(std::string(c.key) == "mp" ? "mp" : "pay_goodsinfo");
        peer.ScriptDrop(c.key);
        c.call(*this);
        ASSERT_TRUE(WaitFor(c.key, 1)) << c.key;
        ASSERT_TRUE(Settle());
        if (c.callback.empty()) {
            EXPECT_TRUE(Callbacks().empty()) << c.key;
        } else {
            ASSERT_FALSE(Callbacks().empty()) << c.key;
            EXPECT_EQ(Callbacks().back(), c.callback) << c.key;
            ASSERT_FALSE(delegate.events.empty()) << c.key;
            EXPECT_EQ(delegate.events.back(), "end notification") << c.key;
        }
    }
}

TEST_F(PayScreenFailureTest, AServerWithAnUntrustedCertificateIsATransportFailure) {
    HoldKeys();
    ASSERT_TRUE(Register());
    ASSERT_TRUE(Settle());
    TestSupport::TestCertificateAuthority stranger;
    Platform::HttpRequest::SetDefaultCaFile(stranger.GetCaFile());
    const int configs = peer.Count("pay_get_config");
    Purchase();
    ASSERT_TRUE(alerts.Press());
    ASSERT_TRUE(WaitForEvent("onNetWorkEorror"));
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"onNetWorkEorror 1"}));
    EXPECT_EQ(peer.Count("pay_get_config"), configs);
}

} // namespace
} // namespace PaymentTest
