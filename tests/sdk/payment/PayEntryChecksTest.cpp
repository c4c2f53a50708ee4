#include "platform/log/Log.h"
#include "tests/sdk/payment/PaymentFixture.h"

#include <thread>

namespace PaymentTest {
namespace {

class PayEntryChecksTest : public PaymentFixture {};

TEST_F(PayEntryChecksTest, RegistrationAcceptsOnlyTheThreeEnvironmentsAndUploadsTheDevice) {
    HoldKeys();
    for (const char* env : {"Release", "prod", "", "test "}) {
        EXPECT_FALSE(Register(env)) << env;
    }
    EXPECT_FALSE(Helper().registered());
    EXPECT_TRUE(RZGlobalInfoManager::singleton().OfferID.empty());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(peer.Count("report_record"), 0);

    for (const char* env : {"release", "dev", "test"}) {
        EXPECT_TRUE(Register(env)) << env;
        EXPECT_EQ(RZGlobalInfoManager::singleton().CurrentSetting, env);
    }
    EXPECT_TRUE(Helper().registered());
    ASSERT_TRUE(WaitFor("report_record", 3));
    for (const auto& upload : peer.Requests("report_record")) {
        EXPECT_EQ(
            upload.body.rfind("action=report_record&openid=open-1&format=json&key_len=newkey&key_time=", 0),
            0u);
        ASSERT_GE(upload.plain.size(), 12u);
        EXPECT_EQ(upload.plain.substr(upload.plain.size() - 12), "&scene=login");
    }
}

TEST_F(PayEntryChecksTest, EntriesAreRefusedInTheOrderOfTheirChecks) {
    HoldKeys();
    struct Case {
        const char* name;
        bool registered;
        std::function<void(PayEntryChecksTest&)> call;
        std::vector<std::string> callbacks;
        std::string alert;
    };
    const auto pay = [](std::string offer, int type, std::string zone) {
        return [=](PayEntryChecksTest& t) {
            RZGlobalInfoManager::singleton().parentVc = &t.presenter;
            t.Helper().pay(offer, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1", "60",
                           kProduct, false, type, zone, "");
        };
    };
    const Case cases[] = {
        {"unregistered purchase", false, pay("1450000001", 0, "1"), {}, "请先调用注册接口"},
        {"product type 7",
         true,
         pay("", 7, "1"),
         {"parameterWrong |product type invalid|offerid cannot be null or empty"},
         ""},
        {"product type -1",
         true,
         pay("1450000001", -1, ""),
         {"parameterWrong |product type invalid|zoneid cannot be null or empty"},
         ""},
        {"every string empty",
         true,
         [](PayEntryChecksTest& t) {
             RZGlobalInfoManager::singleton().parentVc = &t.presenter;
             t.Helper().pay("", "", "", "", "", "", "", "", "", false, 0, "", "");
         },
         {"parameterWrong |offerid cannot be null or empty|sessionid cannot be null or empty|session_type "
          "cannot be "
          "null or empty|pf cannot be null or empty|pfkey cannot be null or empty|openid cannot be null or "
          "empty|OpenKey cannot be null or empty|zoneid cannot be null or empty"},
         ""},
        {"no parent",
         true,
         [](PayEntryChecksTest& t) {
             RZGlobalInfoManager::singleton().parentVc = nullptr;
             t.Helper().pay("1450000001", "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1",
                            "pfkey-1", "", kProduct, false, 0, "1", "");
         },
         {"parameterWrong |payItem cannot be null or empty|please set parent view controller"},
         ""},
        {"marketing unregistered",
         false,
         [](PayEntryChecksTest& t) {
             t.Helper().launchMpInfo("1450000001", "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1",
                                     "pfkey-1", "1", "");
         },
         {"parameterWrong |env wrong"},
         ""},
    };
    for (const Case& c : cases) {
        IAPPayHelper::ResetInstance();
        RZGlobalInfoManager::singleton().CurrentSetting.clear();
        delegate.events.clear();
        alerts.shown.clear();
        alerts.pressed = 0;
        Helper().setDelegate(&delegate);
        if (c.registered) {
            ASSERT_TRUE(Register());
        }
        Platform::MainQueue::GetInstance().AdvanceClock(5.0);
        c.call(*this);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Callbacks(), c.callbacks) << c.name;
        if (c.alert.empty()) {
            EXPECT_TRUE(alerts.shown.empty()) << c.name;
        } else {
            ASSERT_EQ(alerts.shown.size(), 1u) << c.name;
            EXPECT_EQ(alerts.shown[0].title, "提示");
            EXPECT_EQ(alerts.shown[0].message, c.alert);
            EXPECT_EQ(alerts.shown[0].button, "确认");
        }
        EXPECT_EQ(peer.Count("pay_get_config"), 0) << c.name;
    }
}

TEST_F(PayEntryChecksTest, BeforeRegistrationJudgeIsCanPayAlertsAndSaysTrue) {
    EXPECT_TRUE(IAPPayHelper::judgeIsCanPay());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "请先调用注册接口");
    HoldKeys();
    ASSERT_TRUE(Register());
    Platform::LocalStore::GetInstance().SetCanMakePayments(false);
    EXPECT_FALSE(IAPPayHelper::judgeIsCanPay());
    EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(PayEntryChecksTest, TheClassOperationsLogTheirNamesWithTheVersion) {
    std::vector<std::string> lines;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink([&](Platform::LogLevel, const char*, const char* message) {
        if (std::string(message).rfind("CorraIAPSDK version ", 0) == 0) {
            lines.push_back(message);
        }
    });
    IAPPayHelper::getIntanceIapHelp();
    IAPPayHelper::judgeIsCanPay();
    IAPPayHelper::setLocal("hongkong");
    EXPECT_EQ(IAPPayHelper::getVersion(), "1.3.7a");
    IAPPayHelper::setIsEnLog(false);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "CorraIAPSDK version 1.3.7a getInstance", "CorraIAPSDK version 1.3.7a judgeIsCanPay",
                         "CorraIAPSDK version 1.3.7a getInstance", "CorraIAPSDK version 1.3.7a setLocal",
                         "CorraIAPSDK version 1.3.7a getVersion", "CorraIAPSDK version 1.3.7a setIsEnLog"}));
}

TEST_F(PayEntryChecksTest, AnEntryFromAnotherThreadRaisesAndStartsNothing) {
    HoldKeys();
    ASSERT_TRUE(Register());
    ASSERT_TRUE(Settle());
    std::string name;
    std::string reason;
    std::thread caller([&] {
        try {
            Purchase();
        } catch (const RZCorraException& exception) {
            name = exception.name();
            reason = exception.what();
        }
    });
    caller.join();
    EXPECT_EQ(name, "RZCorra Exception");
    EXPECT_EQ(reason, "RZCorra pay interface only support call from main thread");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(delegate.events.empty());
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(PayEntryChecksTest, ASecondPurchaseWithinASecondIsDroppedSilently) {
    HoldKeys();
    ASSERT_TRUE(Register());
    Purchase();
    Platform::MainQueue::GetInstance().AdvanceClock(0.99);
    Purchase();
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(Count("start notification"), 1);
    Platform::MainQueue::GetInstance().AdvanceClock(0.01);
    Purchase();
    EXPECT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(Helper().lastLaunchUITime(), Platform::MainQueue::GetInstance().Now());

    // The time of the last accepted entry is what the guard compares with, also when set from outside.
    Platform::MainQueue::GetInstance().AdvanceClock(5.0);
    Helper().setLastLaunchUITime(Platform::MainQueue::GetInstance().Now() - 0.5);
    Purchase();
    EXPECT_EQ(alerts.shown.size(), 2u) << "within the second of the time set";
    Helper().setLastLaunchUITime(Platform::MainQueue::GetInstance().Now() - 1.5);
    Purchase();
    EXPECT_EQ(alerts.shown.size(), 3u);
}

TEST_F(PayEntryChecksTest, APurchaseThatEndedDoesNotHoldBackTheNextOneWithinTheSecond) {
    HoldKeys();
    ASSERT_TRUE(Register());
    Purchase();
    ASSERT_TRUE(alerts.Press());
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return Count("end notification") == 1; }));
    ASSERT_TRUE(Settle());
    delegate.events.clear();
    Platform::MainQueue::GetInstance().AdvanceClock(0.5);
    Helper().pay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1", "60",
                 kProduct, false, 0, "1", "");
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"parameterWrong |please set parent view controller"}))
        << "the call is checked, not dropped";
}

TEST_F(PayEntryChecksTest, DuringAKeyExchangePurchasesAreBusyAndRestoresFail) {
    // No key: registration starts an exchange that the server holds.
    TestSupport::LoopbackHttpServer::Rule stall;
    stall.stallAfter = 0;
    peer.Server().SetRule(peer.PathOf("changekey"), stall);
    ASSERT_TRUE(Register());
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return peer.Count("changekey") == 1; }));
    ASSERT_TRUE(RZKeyManager::sharedInstance().updating());
    Purchase();
    Helper().restoreCompletedTransactions(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken",
                                          "pf-1", "pfkey-1", "1", "");
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"onOrderFailue 900 系统繁忙，请稍后再试。",
                                                     "onRestorNon_ConsumableFailue 0 网络异常，恢复失败。"}));
    peer.Server().ReleaseStalls();
}

TEST_F(PayEntryChecksTest, AfterAFinishedPurchaseANewOneNeedsTheParentAgain) {
    HoldKeys();
    ASSERT_TRUE(Register());
    Purchase();
    ASSERT_TRUE(alerts.Press());
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return Count("end notification") == 1; }));
    ASSERT_TRUE(Settle());
    delegate.events.clear();
    Platform::MainQueue::GetInstance().AdvanceClock(5.0);
    Helper().pay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1", "60",
                 kProduct, false, 0, "1", "");
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"parameterWrong |please set parent view controller"}));
}

} // namespace
} // namespace PaymentTest
