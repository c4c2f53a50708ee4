/*
 * Drives the RZCorraInterface singleton through refused calls, direct delegate callbacks and a
 * whole purchase, then compares what came out with fixed text. Observers of one kind write their
 * callbacks into a list owned by the fixture, so one vector comparison checks names, values and
 * the order between observers. The fixture also catches log output, which is how refusals without
 * a callback are seen. In the purchase, keys are registered first, then Pay runs, and the main
 * queue is pumped until the delivery callbacks have arrived.
 */
#include "tests/sdk/payment/PaymentFixture.h"

#include "platform/log/Log.h"
#include "platform/ui/UIViewController.h"
#include "sdk/payment/RZCorraInterface.h"

namespace PaymentTest {
namespace {

using Quenmar::Corra::IAP::RZCorraInterface;
using Quenmar::Corra::IAP::RZCorraInterfaceObserver;
using Quenmar::Corra::IAP::RZCorraMpRecord;
using Quenmar::Corra::IAP::RZCorraRequestRecord;

// Notes every callback as "<name>[<tag>] <values>" in one shared list, so the order across observers shows.
class RecordingObserver : public RZCorraInterfaceObserver {
public:
    // Keeps a reference to the caller's list, not a copy, so the list has to outlive the observer.
    // The tests pass the fixture's own list and hold the observers as locals, which satisfies
    // that.
    RecordingObserver(std::string tag, std::vector<std::string>& lines)
        : m_tag(std::move(tag)), m_lines(lines) {}
    ~RecordingObserver() = default;

    // The bill number goes straight into a std::string, so it must not be null here, unlike the
    // failure messages, which Fail checks.
    void onOrderFinish(const char* billno, const RZCorraRequestRecord& r) override {
        Note("onOrderFinish", std::string(billno) + " " + Describe(r));
    }
    void onOrderFailue(const RZCorraRequestRecord& r, const char* m, int32_t c) override {
        Note("onOrderFailue", Fail(r, m, c));
    }
    void onIAPPaymentSucess(const RZCorraRequestRecord& r) override {
        Note("onIAPPaymentSucess", Describe(r));
    }
    void onIAPPayFailue(const RZCorraRequestRecord& r, const char* m, int32_t c) override {
        Note("onIAPPayFailue", Fail(r, m, c));
    }
    void onDistributeGoodsFinish(const RZCorraRequestRecord& r) override {
        Note("onDistributeGoodsFinish", Describe(r));
    }
    void onDistributeGoodsFailue(const RZCorraRequestRecord& r, const char* m, int32_t c) override {
        Note("onDistributeGoodsFailue", Fail(r, m, c));
    }
    void onRestorNon_ConsumableFinish(const RZCorraRequestRecord& r) override {
        Note("onRestorNon_ConsumableFinish", Describe(r));
    }
    void onRestorNon_ConsumableFailue(const RZCorraRequestRecord& r, const char* m, int32_t c) override {
        Note("onRestorNon_ConsumableFailue", Fail(r, m, c));
    }
    // This callback brings no request record, so it adds a line but nothing to `records`; the two
    // lists need not have the same length.
    void getrestoreInfoFailue(const char* m, int32_t c) override {
        Note("getrestoreInfoFailue", std::string(m != nullptr ? m : "(null)") + " " + std::to_string(c));
    }
    void onLaunMpFinish(const RZCorraRequestRecord& r, const RZCorraMpRecord& mp) override {
        Note("onLaunMpFinish", Describe(r) + " rate=" + mp.rate);
    }
    void onLaunMpFailue(const RZCorraRequestRecord& r, const char* m, int32_t c) override {
        Note("onLaunMpFailue", Fail(r, m, c));
    }
    void onGetProductInfoFailue(const RZCorraRequestRecord& r, const char* m, int32_t c) override {
        Note("onGetProductInfoFailue", Fail(r, m, c));
    }
    // The code is written before the record here, following the callback's own argument order:
    // code 5 with an empty record gives "5 pf= var= bill= tx=".
    void onNetWorkEorror(int32_t c, const RZCorraRequestRecord& r) override {
        Note("onNetWorkEorror", std::to_string(c) + " " + Describe(r));
    }
    void onLoginExpiry(const RZCorraRequestRecord& r) override { Note("onLoginExpiry", Describe(r)); }
    void onLaunProductListFinish(const RZCorraRequestRecord& r, const char* json) override {
        Note("onLaunProductListFinish", Describe(r) + " " + json);
    }
    void onLaunProductListFailue(const RZCorraRequestRecord& r, const char* m, int32_t c) override {
        Note("onLaunProductListFailue", Fail(r, m, c));
    }
    void onUIPageVisableStateChanged(bool opened) override {
        Note("onUIPageVisableStateChanged", opened ? "true" : "false");
    }

    // Copies of the records in the order received, one for each Describe call. Tests read them for
    // fields the text lines leave out, such as openid and productType.
    std::vector<RZCorraRequestRecord> records;

private:
    void Note(const std::string& name, const std::string& values) {
        m_lines.push_back(name + "[" + m_tag + "] " + values);
    }
    // Stores a copy of the record besides formatting it, so it must run once per callback; a
    // second call for the same callback would add a duplicate to `records`. Fail goes through here
    // too, which is why failures are also recorded.
    std::string Describe(const RZCorraRequestRecord& r) {
        records.push_back(r);
        return "pf=" + r.pf + " var=" + r.varItem + " bill=" + r.billno + " tx=" + r.transactionIdentifier;
    }
    // A null message is written as "(null)", which keeps it distinct from an empty one in the
    // expected lines and avoids adding a null pointer to a string.
    std::string Fail(const RZCorraRequestRecord& r, const char* m, int32_t c) {
        return Describe(r) + " " + (m != nullptr ? m : "(null)") + " " + std::to_string(c);
    }

    std::string m_tag;
    std::vector<std::string>& m_lines;
};

// Adds log capture and the shared callback list to the payment fixture, whose controller helper,
// server peer and settling wait the tests use directly.
class RZCorraInterfaceTest : public PaymentFixture {
public:
    void SetUp() override {
        PaymentFixture::SetUp();
        Platform::SetLogLevel(Platform::LogLevel::Info);
        // The level is dropped and each entry is stored as tag, space, message. Tagged and Logged
        // depend on exactly this form.
        Platform::SetLogSink([this](Platform::LogLevel, const char* tag, const char* message) {
            logs.push_back(std::string(tag) + " " + message);
        });
    }
    // Compares whole entries, so a message that merely contains the expected text does not count.
    bool Logged(const std::string& line) const {
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    }
    // The name appears twice on purpose: the first is the log tag that the sink puts in front, the
    // second is the prefix inside the message itself.
    static std::string Tagged(const std::string& text) { return "RZCorraInterface RZCorraInterface:" + text; }

    std::vector<std::string> logs;
    std::vector<std::string> lines;
};

TEST_F(RZCorraInterfaceTest, TheInstanceIsMadeOnceAndFillsTheFlowControllersThreeSlots) {
    RZCorraInterface* facade = RZCorraInterface::GetInstance();
    EXPECT_EQ(RZCorraInterface::GetInstance(), facade);
    // Creating the facade puts its own object in the controller's delegate slot, so the delegate
    // can no longer be the one the fixture holds.
    EXPECT_NE(Helper().Delegate(), &delegate);
    EXPECT_NE(Helper().Delegate(), nullptr);
    EXPECT_STREQ(facade->GetVersion(), "1.3.7a-1.0.2");

    RecordingObserver first("1", lines);
    RecordingObserver second("2", lines);
    facade->RegisterCallbackHanlder(nullptr);
    facade->RegisterCallbackHanlder(&first);
    facade->RegisterCallbackHanlder(&second);
    facade->RegisterCallbackHanlder(&first);
    // Four registrations leave two entries: null is ignored, and registering the first observer
    // again neither duplicates it nor moves it behind the second.
    EXPECT_EQ(RZCorraInterface::GetObservers(), (std::vector<RZCorraInterfaceObserver*>{&first, &second}));

    // An absent record is all empty; the product-info failure never carries a message.
    Helper().Delegate()->onGetProductInfoFailue(nullptr);
    Helper().Delegate()->onNetWorkEorror(5, nullptr);
    // Each callback reaches both observers before the next one starts. The product failure arrives
    // with a null message and code -1, although the delegate call passed neither.
    EXPECT_EQ(lines, (std::vector<std::string>{"onGetProductInfoFailue[1] pf= var= bill= tx= (null) -1",
                                               "onGetProductInfoFailue[2] pf= var= bill= tx= (null) -1",
                                               "onNetWorkEorror[1] 5 pf= var= bill= tx=",
                                               "onNetWorkEorror[2] 5 pf= var= bill= tx="}));
    // Calling front() on an empty vector is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(first.records.empty());
    const RZCorraRequestRecord& empty = first.records.front();
    EXPECT_TRUE(empty.openid.empty() && empty.transactionIdentifier.empty());
    EXPECT_FALSE(empty.isDepositGameCoin || empty.isReprovide);
    EXPECT_EQ(empty.productType, 0);
    EXPECT_TRUE(Logged(Tagged("拉取苹果商品信息失败")));
    EXPECT_TRUE(Logged(Tagged("网络错误")));
}

// Walks through calls the facade turns down and looks for the log line of each. No observer is
// registered in this test, which is what the "Please call RegisterCallbackHanlder first" case
// needs.
TEST_F(RZCorraInterfaceTest, RefusedCallsLogUnderTheFacadesTag) {
    RZCorraInterface* facade = RZCorraInterface::GetInstance();
    struct Case {
        std::function<void()> call;
        std::string log;
    };
    // A plain view is not null, so it gets past the null check and is turned down for its type
    // instead.
    Platform::UIView notAController;
    // One call can log several lines but a case checks one, so the last two cases repeat the same
    // RegisterPay call and look for different lines.
    const Case cases[] = {
        {[&] { facade->SetLocal(nullptr); }, "locale 不能为空"},
        {[&] { facade->SetParentViewController(nullptr); }, "parent不能是NULL"},
        {[&] { facade->SetParentViewController(&notAController); }, "parent只能是UIViewController的子类"},
        {[&] {
             facade->RegisterPay(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "prod",
                                 nullptr);
         },
         "Please call RegisterCallbackHanlder first"},
        {[&] {
             facade->RegisterPay(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "prod",
                                 nullptr);
         },
         "RZCorra RegisterPay fail"},
    };
    for (const Case& c : cases) {
        // Without clearing, a line left by an earlier case could satisfy a later one.
        logs.clear();
        c.call();
        EXPECT_TRUE(Logged(Tagged(c.log))) << c.log;
    }
    // Neither refused parent was stored.
    EXPECT_EQ(RZGlobalInfoManager::singleton().parentVc, nullptr);
}

TEST_F(RZCorraInterfaceTest, APurchaseWithTheShellsValuesReachesEveryObserverInOrder) {
    RZCorraInterface* facade = RZCorraInterface::GetInstance();
    RecordingObserver first("1", lines);
    RecordingObserver second("2", lines);
    facade->RegisterCallbackHanlder(&first);
    facade->RegisterCallbackHanlder(&second);
    HoldKeys();
    facade->RegisterPay(peer.offerId.c_str(), "open-1", "open-key-1", "session-1", "kp_actoken", "abc",
                        "pfkey-1", "release", "x");
    ASSERT_TRUE(Settle());
    // RegisterPay joins its pf and its last argument with a dash: "abc" and "x" give "abc-x". Pay
    // is handed its own pf, so the records and the order below show plain "abc".
    EXPECT_EQ(RZGlobalInfoManager::singleton().PfStr, "abc-x");
    facade->SetLocal("local");
    Platform::UIViewController root;
    facade->SetParentViewController(&root);
    EXPECT_EQ(RZGlobalInfoManager::singleton().parentVc, &root);
    EXPECT_TRUE(facade->JudgeIsCanPay());
    facade->Pay(peer.offerId.c_str(), "open-1", "open-key-1", "session-1", "kp_actoken", "60", kProduct,
                "abc", "pfkey-1", true, 0, "1", (std::string(kProduct) + "*1").c_str(), nullptr);
    // Delivery is the last step and each of the two observers notes it once, hence the wait for
    // two lines. `rfind(..., 0) == 0` tests for a prefix, as the tag and values after the name
    // vary.
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] {
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                   return l.rfind("onDistributeGoodsFinish", 0) == 0;
               }) == 2;
    }));
    // Settling once more before counting lets a late or repeated callback show up as a seventh
    // line.
    ASSERT_TRUE(Settle());
    ASSERT_EQ(lines.size(), 6u);
    // The order's record carries the var item and bill; the store payment's and the delivery's carry the
    // store's transaction.
    const std::string order = "pf=abc var=com.quenmar.gem60*1 bill=BILL1 tx=";
    EXPECT_EQ(lines[0], "onOrderFinish[1] BILL1 " + order);
    EXPECT_EQ(lines[1], "onOrderFinish[2] BILL1 " + order);
    ASSERT_FALSE(first.records.empty());
    // The transaction identifier is not known beforehand, so it is taken from the last record,
    // that of the delivery, and then expected in the payment lines and at the second observer as
    // well.
    const std::string transaction = first.records.back().transactionIdentifier;
    ASSERT_FALSE(transaction.empty());
    const std::string paid = "pf=abc var= bill= tx=" + transaction;
    EXPECT_EQ(lines[2], "onIAPPaymentSucess[1] " + paid);
    EXPECT_EQ(lines[3], "onIAPPaymentSucess[2] " + paid);
    EXPECT_EQ(lines[4], "onDistributeGoodsFinish[1] " + paid);
    EXPECT_EQ(lines[5], "onDistributeGoodsFinish[2] " + paid);
    ASSERT_FALSE(second.records.empty());
    EXPECT_EQ(second.records.back().transactionIdentifier, transaction);
    // The flow controller got pf and pf key in places 6 and 7, pay item and product id in 8 and 9.
    const auto orders = peer.Requests("order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].form.at("pf"), "abc");
    EXPECT_EQ(orders[0].form.at("pfkey"), "pfkey-1");
    // The separators are part of the search: "&payitem=60&" would not match a pay item of 600, nor
    // a longer key ending in "payitem".
    EXPECT_NE(orders[0].plain.find("productid=com.quenmar.gem60&"), std::string::npos);
    EXPECT_NE(orders[0].plain.find("&payitem=60&"), std::string::npos);
}

} // namespace
} // namespace PaymentTest
