#include "sdk/payment/AppIAPPayTool.h"

#include "platform/foundation/MainQueue.h"
#include "platform/store/LocalStore.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/payment/HttpClientHelper.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include <tomcrypt.h>
#undef byte

namespace {

std::string ToolTestBase64(const std::string& bytes) {
    unsigned long length = static_cast<unsigned long>(4 * ((bytes.size() + 2) / 3) + 1);
    std::string out(length, '\0');
    base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                  reinterpret_cast<unsigned char*>(out.data()), &length);
    out.resize(length);
    return out;
}

std::string ToolTestReceipt(const std::string& purchaseInfo) {
    return "{\n\t\"signature\" = \"abc\";\n\t\"purchase-info\" = \"" + ToolTestBase64(purchaseInfo) +
           "\";\n\t\"pod\" = \"1\";\n}";
}

TEST(AppIAPPayToolTest, ReceiptsYieldTheFirstPurchaseTimeProductAndTransaction) {
    struct Case {
        const char* name;
        std::string receipt;
        double time;
        const char* product;
        const char* transaction;
    };
    const Case cases[] = {
        {"plain",
         ToolTestReceipt(
             "{\n\t\"original-purchase-date\" = \"2025-12-14 22:30:00 Etc/GMT\";\n\t\"product-id\" = "
             "\"gem60\";\n\t\"original-transaction-id\" = \"1000000042\";\n}"),
         1765751400.0, "gem60", "1000000042"},
        {"longer keys first",
         ToolTestReceipt(
             "{\n\t\"original-purchase-date-pst\" = \"2025-12-14 14:30:00 America/Los_Angeles\";\n\t"
             "\"original-purchase-date-ms\" = \"1\";\n\t\"original-purchase-date\" = \"2025-12-14 "
             "22:30:00 Etc/GMT\";\n\t\"product-id\" = \"gem 60\";\n}"),
         1765751400.0, "gem 60", ""},
        {"bad date", ToolTestReceipt("{\n\t\"original-purchase-date\" = \"yesterday\";\n}"), 0.0, "", ""},
        {"no purchase information", "{\n\t\"signature\" = \"abc\";\n}", 0.0, "", ""},
        {"empty", "", 0.0, "", ""},
        {"purchase information that is not Base64", "\"purchase-info\" = \"!!!!\";", 0.0, "", ""},
    };
    for (const Case& c : cases) {
        const ReceiptInfo info = AppIAPPayTool::resloveReceipt(c.receipt);
        EXPECT_DOUBLE_EQ(info.Time, c.time) << c.name;
        EXPECT_EQ(info.ProductId, c.product) << c.name;
        EXPECT_EQ(info.Transactionid, c.transaction) << c.name;
    }
    // The local store's own receipts read back.
    Platform::StoreTransaction transaction;
    transaction.productIdentifier = "gem300";
    transaction.transactionIdentifier = "77";
    transaction.date = 1765751400.0;
    const ReceiptInfo own =
        AppIAPPayTool::resloveReceipt(Platform::LocalStore::GetInstance().MakeReceipt(transaction));
    EXPECT_EQ(own.ProductId, "gem300");
    EXPECT_EQ(own.Transactionid, "77");
    EXPECT_DOUBLE_EQ(own.Time, 1765751400.0);
}

TEST(AppIAPPayToolTest, ReceiptsWithBrokenLinesAndAnotherLocalZoneReadTheSame) {
    const std::string info = "{\n\t\"original-purchase-date\" = \"2025-12-14 22:30:00 Etc/GMT\";\n\t"
                             "\"product-id\" = \"gem60\";\n\t\"original-transaction-id\" = \"42\";\n}";
    std::string encoded = ToolTestBase64(info);
    // The store's text form may wrap its Base64 with line breaks and tabs.
    for (std::size_t at = 20; at < encoded.size(); at += 21) {
        encoded.insert(at, at % 2 == 0 ? "\n\t" : "\r\n");
    }
    const std::string receipt = "{\n\t\"purchase-info\" = \"" + encoded + "\";\n}";
    const char* const zone = std::getenv("TZ");
    const std::string saved = zone != nullptr ? zone : "";
    for (const char* tz : {"UTC", "Asia/Shanghai", "America/Los_Angeles"}) {
        setenv("TZ", tz, 1);
        tzset();
        const ReceiptInfo read = AppIAPPayTool::resloveReceipt(receipt);
        EXPECT_DOUBLE_EQ(read.Time, 1765751400.0) << tz;
        EXPECT_EQ(read.ProductId, "gem60") << tz;
        EXPECT_EQ(read.Transactionid, "42") << tz;
    }
    if (zone != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

// Records the store tool's delegate calls, and whether each transaction was still queued when it came.
class ToolTestDelegate : public IAppIAPPayDelegate {
public:
    void receiveProducts(const std::vector<Platform::StoreProduct>& products) override {
        calls.push_back("products " + std::to_string(products.size()));
    }
    void receiveProductsFail(const Platform::StoreError& error) override {
        calls.push_back("products failed " + std::to_string(error.code));
    }
    void receiveProductFinish() override { calls.push_back("finish"); }
    void completeTransaction(const Platform::StoreTransactionRef& t, const std::string& receipt) override {
        calls.push_back(std::string("purchased") + (Queued(t) ? " queued" : "") +
                        (receipt.empty() ? "" : " receipt"));
    }
    void failedTransaction(const Platform::StoreTransactionRef& t) override {
        calls.push_back(std::string("failed") + (Queued(t) ? " queued" : ""));
    }
    void restoreTransaction(const Platform::StoreTransactionRef& t, const std::string&) override {
        calls.push_back(std::string("restored") + (Queued(t) ? " queued" : ""));
    }
    void restoreTransactionFail(const Platform::StoreError&) override { calls.push_back("restore failed"); }

    static bool Queued(const Platform::StoreTransactionRef& t) {
        const auto queue = Platform::LocalStore::GetInstance().GetQueue();
        return std::find(queue.begin(), queue.end(), t) != queue.end();
    }
    std::vector<std::string> calls;
};

TEST(AppIAPPayToolTest, TheToolReportsEachStepAndFinishesOnlyFailedAndRestoredTransactions) {
    Platform::MainQueue::GetInstance().UseTestClock(10.0);
    Platform::LocalStore& store = Platform::LocalStore::GetInstance();
    store.AddProduct(Platform::StoreProduct{"gem60", "60 gems", 6.0, "zh_CN@currency=CNY"});
    AppIAPPayTool* tool = AppIAPPayTool::sharedInstance();
    ToolTestDelegate delegate;
    tool->setDelegate(&delegate);
    tool->registerPayment();
    const auto drain = [] {
        for (int i = 0; i < 8; ++i) {
            Platform::MainQueue::GetInstance().Drain();
        }
    };
    const auto reports = [] {
        std::vector<std::string> lines;
        for (const HttpClientHelper::Report& r : HttpClientHelper::GetReports()) {
            lines.push_back(r.action + " " + r.source.value_or("(none)") + " " +
                            r.extension.value_or("(none)"));
        }
        HttpClientHelper::ResetInstance();
        return lines;
    };

    AppIAPPayTool::pay("offer", "open", "key", "sid", "stype", "pf", "pfkey", "60", "gem60", true, 0, "1",
                       "gem60*1");
    drain();
    EXPECT_EQ(reports(),
              (std::vector<std::string>{"sdk.iap.start (none) (none)", "sdk.iap.getproductinfo.begin  gem60",
                                        "sdk.iap.getproductinfo.success  gem60"}));
    AppIAPPayTool::requestProductData({"unknown", "gem60x"});
    drain();
    EXPECT_EQ(reports(), (std::vector<std::string>{"sdk.iap.getproductinfo.invalid  unknown"}));
    store.FailNextProductRequest(Platform::StoreError{"SKErrorDomain", 2, "cancelled"});
    AppIAPPayTool::requestProductData({"gem60"});
    drain();
    EXPECT_EQ(reports(), (std::vector<std::string>{"sdk.iap.getproductinfo.failure  2,cancelled"}));
    AppIAPPayTool::requestProductData({});
    drain();
    EXPECT_TRUE(reports().empty());

    auto record = std::make_shared<RequestInfo>();
    record->product = Platform::StoreProduct{"gem60", "60 gems", 6.0, "zh_CN@currency=CNY"};
    record->applicationUserName = "player";
    delegate.calls.clear();
    for (const auto outcome :
         {Platform::LocalStore::Outcome::kPurchase, Platform::LocalStore::Outcome::kCancel,
          Platform::LocalStore::Outcome::kDefer}) {
        store.ScriptNextOutcome(outcome);
        AppIAPPayTool::payWithProduct(record);
        drain();
    }
    EXPECT_EQ(reports(), (std::vector<std::string>{"sdk.iap.pay player (none)", "sdk.iap.pay player (none)",
                                                   "sdk.iap.pay player (none)"}));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"purchased queued receipt", "failed"}));
    for (const auto& transaction : store.GetQueue()) {
        if (transaction->state == Platform::StoreTransaction::kPurchased) {
            store.FinishTransaction(transaction);
        }
    }
    delegate.calls.clear();
    AppIAPPayTool::restoreCompletedTransactions();
    drain();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"restored"}));
    // A system before 7.0 sends the payment without the user name; the report still names it.
    Platform::ScreenFacts::GetInstance().SetSystemVersion("6.1");
    store.ScriptNextOutcome(Platform::LocalStore::Outcome::kDefer);
    AppIAPPayTool::payWithProduct(record);
    drain();
    EXPECT_EQ(reports(), (std::vector<std::string>{"sdk.iap.pay player (none)"}));
    ASSERT_FALSE(store.GetQueue().empty());
    EXPECT_EQ(store.GetQueue().back()->applicationUsername, "");
    Platform::ScreenFacts::GetInstance().SetSystemVersion("9.0");
    store.ScriptNextOutcome(Platform::LocalStore::Outcome::kDefer);
    AppIAPPayTool::payWithProduct(record);
    drain();
    reports();
    EXPECT_EQ(store.GetQueue().back()->applicationUsername, "player");
    store.SetCanMakePayments(false);
    AppIAPPayTool::payWithProduct(record);
    drain();
    EXPECT_TRUE(reports().empty());
}

TEST(AppIAPPayToolTest, AfterReleaseThereIsNoInstance) {
    ASSERT_NE(AppIAPPayTool::sharedInstance(), nullptr);
    AppIAPPayTool::releaseInstance();
    EXPECT_EQ(AppIAPPayTool::sharedInstance(), nullptr);
}

} // namespace
