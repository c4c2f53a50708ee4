#include "tests/sdk/payment/PaymentFixture.h"

#include "sdk/payment/UITotalViewController.h"

#include "platform/foundation/KeptRecords.h"
#include "platform/foundation/WallClock.h"

namespace PaymentTest {
namespace {

class PayPurchaseTest : public PaymentFixture {
protected:
    // Registered in "test" with the pay key held; the device upload is answered.
    void SetUp() override {
        PaymentFixture::SetUp();
        HoldKeys();
        ASSERT_TRUE(Register());
        ASSERT_TRUE(WaitFor("report_record"));
    }

    // A purchase through the test-environment alert, run until its end notification.
    void PurchaseToEnd(const std::string& product = kProduct) {
        Purchase(product);
        ASSERT_TRUE(alerts.Press());
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return Count("end notification") >= 1; }));
        ASSERT_TRUE(Settle());
    }

    RequestInfoRef RecordOf(const std::string& event) const {
        for (std::size_t i = 0; i < delegate.events.size() && i < delegate.records.size(); ++i) {
            if (delegate.events[i].rfind(event, 0) == 0) {
                return delegate.records[i];
            }
        }
        return nullptr;
    }
};

TEST_F(PayPurchaseTest, AStorePurchaseRunsFromConfigurationThroughOrderAndPaymentToDelivery) {
    PurchaseToEnd();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].title, "提示");
    EXPECT_NE(alerts.shown[0].message.find("版本:1.3.7a"), std::string::npos);
    EXPECT_EQ(alerts.shown[0].button, "确认");

    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"onOrderFinish BILL1", "onIAPPaymentSucess",
                                                     "onDistributeGoodsFinish"}));
    ASSERT_FALSE(delegate.events.empty());
    EXPECT_EQ(delegate.events.front(), "start notification");
    EXPECT_EQ(delegate.events.back(), "end notification");
    EXPECT_EQ(Count("end notification"), 1);

    // The order record: the local store's price and currency, and the time its body was made.
    const RequestInfoRef order = RecordOf("onOrderFinish");
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->amt, "6.00");
    EXPECT_EQ(order->currencyType, "CNY");
    EXPECT_GT(order->ts, 1e9);
    EXPECT_EQ(order->billno.value_or(""), "BILL1");
    const auto orders = peer.Requests("order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_NE(orders[0].plain.find("&currencyType=CNY&amt=6.00"), std::string::npos);
    EXPECT_EQ(orders[0].plain.rfind("productid=com.quenmar.gem60&uin=open-1", 0), 0u);

    // The delivery: common plain part, the "(null)" bill number and the version, then the enciphered part
    // with a receipt the server accepts.
    const auto deliveries = peer.Requests("provide");
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_NE(deliveries[0].body.find("&billno=(null)&iossdkversion=1.3.7a&msg_len="), std::string::npos);
    EXPECT_TRUE(deliveries[0].receiptValid);
    EXPECT_EQ(deliveries[0].receiptProduct, kProduct);
    EXPECT_NE(deliveries[0].plain.find("&sig="), std::string::npos);
    EXPECT_TRUE(Platform::LocalStore::GetInstance().GetQueue().empty());

    const auto actions = HttpClientHelper::GetReportActions();
    for (const char* action :
         {"sdk.iap.getcfg.begin", "sdk.iap.getcfg.success", "sdk.iap.start", "sdk.iap.getproductinfo.begin",
          "sdk.iap.order", "sdk.iap.pay", "sdk.iap.paysuccess", "sdk.iapprovide.providebegin",
          "sdk.iapprovide.success"}) {
        EXPECT_NE(std::find(actions.begin(), actions.end(), action), actions.end()) << action;
    }
    // The end notification reset the session.
    EXPECT_TRUE(RZGlobalInfoManager::singleton().productID.empty());
    EXPECT_EQ(RZGlobalInfoManager::singleton().Info, nullptr);
    EXPECT_EQ(RZGlobalInfoManager::singleton().parentVc, nullptr);
}

TEST_F(PayPurchaseTest, TheProductStepStampsTheSessionInMillisecondsAndPricesTheOrder) {
    Platform::WallClock::SetTestTime(1700000123.5);
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    session.parentVc = &presenter;
    auto current = std::make_shared<RequestInfo>("open-1", "open-key-1", "session-1", "kp_actoken", "pf-1",
                                                 "pfkey-1", kProduct, 0, "60");
    session.Info = current;
    Helper().receiveProducts({Platform::StoreProduct{kProduct, "60 gems", 6.5, "en_US@currency=USD"}});
    EXPECT_EQ(session.Currtime, "1700000123500");
    EXPECT_EQ(session.amt, "6.50");
    EXPECT_EQ(current->amt, "6.50");
    EXPECT_EQ(current->currencyType, "USD");
    ASSERT_TRUE(WaitFor("order"));
    const auto orders = peer.Requests("order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_NE(orders[0].plain.find("&currencyType=USD&amt=6.50"), std::string::npos) << orders[0].plain;
}

TEST_F(PayPurchaseTest, AConfiguredWebPageWithAParentTakesTheWebRoute) {
    Platform::WallClock::SetTestTime(1700000123.9);
    peer.SetIosUrl("/h5/channel");
    Purchase();
    ASSERT_TRUE(alerts.Press());
    ASSERT_TRUE(WaitForEvent("onOrderFinish"));
    Platform::MainQueue::GetInstance().AdvanceClock(Platform::UIViewController::kPresentSeconds);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"onOrderFinish fake order", "page opened"}));
    const std::shared_ptr<UITotalViewController> screen = Helper().payListViewCtrler();
    ASSERT_NE(screen, nullptr);
    // The channel page in the list page's slot.
    EXPECT_EQ(screen->currentPage(), UITotalViewController::kH5ListPage);
    const auto* channel = static_cast<UIH5ViewController*>(screen->hasViewController(3).get());
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->urlReq().rfind("https://" + PayTool::getH5Host() + "/h5/channel", 0), 0u)
        << channel->urlReq();
    // The page's time stamp: the wall clock in whole seconds.
    EXPECT_NE(channel->urlReq().find("&ts=1700000123&saveNumber="), std::string::npos) << channel->urlReq();
    EXPECT_EQ(peer.Count("order"), 0);
}

TEST_F(PayPurchaseTest, StoreFailuresEndThePurchaseWithTheirOwnCallback) {
    struct Case {
        const char* name;
        std::string product;
        bool script;
        Platform::LocalStore::Outcome outcome;
        std::string callback;
    };
    const Case cases[] = {
        {"unknown product", "com.quenmar.unknown", false, {}, "onGetProductInfoFailue"},
        {"cancelled", kProduct, true, Platform::LocalStore::Outcome::kCancel,
         "onIAPPayFailue SKErrorDomain 2"},
        {"offline", kProduct, true, Platform::LocalStore::Outcome::kNetworkError, "onNetWorkEorror 2"},
    };
    for (const Case& c : cases) {
        delegate.events.clear();
        delegate.records.clear();
        Platform::MainQueue::GetInstance().AdvanceClock(5.0);
        if (c.script) {
            Platform::LocalStore::GetInstance().ScriptNextOutcome(c.outcome);
        }
        PurchaseToEnd(c.product);
        ASSERT_FALSE(Callbacks().empty()) << c.name;
        EXPECT_EQ(Callbacks().back(), c.callback) << c.name;
        EXPECT_FALSE(delegate.Has("onNetWorkEorror") && c.callback.rfind("onNetWorkEorror", 0) != 0)
            << c.name;
        ASSERT_FALSE(delegate.events.empty()) << c.name;
        EXPECT_EQ(delegate.events.back(), "end notification") << c.name;
        EXPECT_EQ(Count("end notification"), 1) << c.name;
        EXPECT_EQ(peer.Count("provide"), 0) << c.name;
    }
}

TEST_F(PayPurchaseTest, DeliveryRepliesFinishOrKeepTheTransaction) {
    struct Case {
        const char* reply;
        std::string callback;
        bool finished;
    };
    const Case cases[] = {
        {R"({"ret":5004})", "onDistributeGoodsFinish", true},
        {R"({"ret":10001,"msg":"slow"})", "onDistributeGoodsFailue 10001 slow", false},
        {R"({"ret":5002,"msg":"later"})", "onDistributeGoodsFailue 5002 later", false},
        {R"({"ret":1018})", "onLoginExpiry", false},
        // An unlisted refusal keeps the purchase for a later delivery.
        {R"({"ret":1234,"msg":"refused"})", "onDistributeGoodsFailue 1234 refused", false},
    };
    for (const Case& c : cases) {
        delegate.events.clear();
        delegate.records.clear();
        Platform::MainQueue::GetInstance().AdvanceClock(5.0);
        peer.Script("provide", {c.reply});
        const std::size_t queued = Platform::LocalStore::GetInstance().GetQueue().size();
        PurchaseToEnd();
        ASSERT_FALSE(Callbacks().empty()) << c.reply;
        EXPECT_EQ(Callbacks().back(), c.callback) << c.reply;
        EXPECT_EQ(Count("end notification"), 1) << c.reply;
        EXPECT_EQ(Platform::LocalStore::GetInstance().GetQueue().size(), queued + (c.finished ? 0 : 1))
            << c.reply;
    }
}

TEST_F(PayPurchaseTest, AKeptTransactionIsDeliveredAgainAfterTheNextRegistration) {
    peer.Script("provide", {R"({"ret":10001,"msg":"slow"})"});
    PurchaseToEnd();
    ASSERT_EQ(Platform::LocalStore::GetInstance().GetQueue().size(), 1u);

    // The next run of the program: a new flow controller and store tool, the same store queue.
    IAPPayHelper::ResetInstance();
    AppIAPPayTool::ResetInstance();
    delegate.events.clear();
    delegate.records.clear();
    Helper().setDelegate(&delegate);
    ASSERT_TRUE(Register());
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return delegate.Has("onDistributeGoodsFinish"); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(peer.Count("provide"), 2);
    ASSERT_FALSE(delegate.records.empty());
    const RequestInfoRef again = delegate.records[0];
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isReprovide);
    EXPECT_TRUE(Platform::LocalStore::GetInstance().GetQueue().empty());
}

TEST_F(PayPurchaseTest, TransportFailuresAndServerErrorsRouteByRequestKey) {
    struct Case {
        const char* key;
        bool drop;
        const char* reply;
        std::string callback;
    };
    const Case cases[] = {
        {"pay_get_config", true, nullptr, "onNetWorkEorror 1"},
        {"order", true, nullptr, "onNetWorkEorror 1"},
        {"provide", true, nullptr, "onNetWorkEorror 3"},
        {"pay_get_config", false, R"({"ret":2001,"msg":"no config"})", "onOrderFailue 2001 no config"},
        {"order", false, R"({"ret":3001,"msg":"no order"})", "onOrderFailue 3001 no order"},
    };
    for (const Case& c : cases) {
        delegate.events.clear();
        delegate.records.clear();
        Platform::MainQueue::GetInstance().AdvanceClock(5.0);
        if (c.drop) {
            peer.ScriptDrop(c.key);
        } else {
            peer.Script(c.key, {c.reply});
        }
        PurchaseToEnd();
        ASSERT_FALSE(Callbacks().empty()) << c.key;
        EXPECT_EQ(Callbacks().back(), c.callback) << c.key;
        ASSERT_FALSE(delegate.events.empty()) << c.key;
        EXPECT_EQ(delegate.events.back(), "end notification") << c.key;
        EXPECT_EQ(Count("end notification"), 1) << c.key;
        peer.Script(c.key, {});
    }
}

TEST_F(PayPurchaseTest, AReplyNestedDeeperThanAnyReplyFailsTheOrder) {
    const std::string deep = std::string(30000, '[') + std::string(30000, ']');
    for (const std::string& reply :
         {R"({"need_change_key":)" + deep + "}", R"({"ret":0,"billno":)" + deep + "}"}) {
        delegate.events.clear();
        delegate.records.clear();
        Platform::MainQueue::GetInstance().AdvanceClock(5.0);
        peer.Script("order", {reply});
        PurchaseToEnd();
        // The reply reads as no reply at all: the order fails with the system error.
        ASSERT_FALSE(Callbacks().empty()) << reply.substr(0, 30);
        EXPECT_EQ(Callbacks().back(), "onOrderFailue 0 系统错误") << reply.substr(0, 30);
        EXPECT_EQ(peer.Count("changekey"), 0);
        EXPECT_FALSE(delegate.Has("onDistributeGoodsFinish"));
        peer.Script("order", {});
    }
}

TEST_F(PayPurchaseTest, AReplyAskingForANewKeyRefreshesItWithoutResumingAnything) {
    peer.Script("order", {R"({"ret":0,"billno":"B7","need_change_key":1})"});
    PurchaseToEnd();
    EXPECT_EQ(peer.Count("changekey"), 1);
    EXPECT_EQ(peer.Count("order"), 1);
    EXPECT_TRUE(delegate.Has("onDistributeGoodsFinish"));
}

TEST_F(PayPurchaseTest, AnOrderRefusedForItsKeyIsResentOnceThenFailsWith901) {
    peer.Script("order", {R"({"ret":1094})"});
    PurchaseToEnd();
    EXPECT_EQ(peer.Count("changekey"), 1);
    EXPECT_EQ(peer.Count("order"), 2);
    EXPECT_TRUE(delegate.Has("onDistributeGoodsFinish"));

    delegate.events.clear();
    delegate.records.clear();
    Platform::MainQueue::GetInstance().AdvanceClock(5.0);
    peer.Script("order", {R"({"ret":1094})", R"({"ret":1094})"});
    PurchaseToEnd();
    EXPECT_EQ(peer.Count("changekey"), 2);
    EXPECT_EQ(peer.Count("order"), 4);
    ASSERT_FALSE(Callbacks().empty());
    EXPECT_EQ(Callbacks().back(), "onNetWorkEorror 901");
    const auto actions = HttpClientHelper::GetReportActions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "sdk.iapchangekey.failure"), actions.end());
}

TEST_F(PayPurchaseTest, ADeliveryRefusedForItsKeyResumesTheProvideStepAfterTheExchange) {
    struct Case {
        std::vector<std::string> replies;
        int provides;
        std::string callback;
    };
    const Case cases[] = {
        {{R"({"ret":1094})"}, 2, "onDistributeGoodsFinish"},
        {{R"({"ret":1099,"msg":"key"})"}, 2, "onDistributeGoodsFinish"},
        // Asked again at the same step: no third delivery, the purchase fails.
        {{R"({"ret":1094})", R"({"ret":1094})"}, 2, "onNetWorkEorror 901"},
    };
    for (const Case& c : cases) {
        delegate.events.clear();
        delegate.records.clear();
        Platform::MainQueue::GetInstance().AdvanceClock(5.0);
        const int exchanges = peer.Count("changekey");
        const int provides = peer.Count("provide");
        peer.Script("provide", c.replies);
        PurchaseToEnd();
        EXPECT_EQ(peer.Count("changekey"), exchanges + 1) << c.callback;
        EXPECT_EQ(peer.Count("provide"), provides + c.provides) << c.callback;
        ASSERT_FALSE(Callbacks().empty());
        EXPECT_EQ(Callbacks().back(), c.callback);
        EXPECT_EQ(Count("end notification"), 1) << c.callback;
        // The exchange came between the refused delivery and the resumed one, which the new key enciphers.
        const auto keys = peer.Keys();
        const auto resumed = std::find(keys.rbegin(), keys.rend(), "provide");
        const auto exchange = std::find(keys.rbegin(), keys.rend(), "changekey");
        EXPECT_LT(resumed - keys.rbegin(), exchange - keys.rbegin()) << c.callback;
        ASSERT_FALSE(peer.Requests("provide").empty()) << c.callback;
        EXPECT_NE(peer.Requests("provide").back().plain, "<undecipherable>") << c.callback;
        peer.Script("provide", {});
    }
}

TEST_F(PayPurchaseTest, AnExchangeForAnotherOfferResumesNothing) {
    auto record = std::make_shared<RequestInfo>();
    record->changeKeyType = 5;
    const int before = static_cast<int>(peer.Requests().size());
    Helper().onUpdateSecKey("s", "p", "t", record, "another-offer", "open-1");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(static_cast<int>(peer.Requests().size()), before);
    EXPECT_TRUE(Callbacks().empty());
}

TEST_F(PayPurchaseTest, ProgressReportsAreSentButKeptOnlyWhereTestsAskForThem) {
    Platform::KeptRecordsSwitch::KeepForTests(false);
    for (int i = 0; i < 3; ++i) {
        HttpClientHelper::reportOneRequest("sdk.iap.start");
    }
    EXPECT_TRUE(WaitFor("report", 3));
    EXPECT_TRUE(HttpClientHelper::GetReports().empty());
    Platform::KeptRecordsSwitch::KeepForTests(true);
    HttpClientHelper::reportOneRequest("sdk.iap.start");
    EXPECT_EQ(HttpClientHelper::GetReportActions(), std::vector<std::string>{"sdk.iap.start"});
}

} // namespace
} // namespace PaymentTest
