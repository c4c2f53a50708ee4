/*
 * Drives the LocalStore singleton through product requests, payments, restores and receipts, with
 * an observer that writes down what it is told. The store answers through the main queue, so a
 * test makes its call, pumps the queue until idle and only then looks at the results. The fixture
 * loads a small product file and adds the observer before each test. Transactions stay in the
 * store's queue until they are finished, and finished purchases are what a restore brings back.
 */
#include "platform/foundation/MainQueue.h"
#include "platform/store/LocalStore.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::LocalStore;
using Platform::StoreTransaction;
using Platform::StoreTransactionRef;

// Turns each callback into a short text such as "gem60 1", product and state number, so comparing
// the list checks content, order and count together. The latest transaction is kept too, for its
// error and receipt or to finish it.
class RecordingStoreObserver : public Platform::StoreTransactionObserver {
public:
    void UpdatedTransactions(const std::vector<StoreTransactionRef>& transactions) override {
        for (const StoreTransactionRef& transaction : transactions) {
            updates.push_back(transaction->productIdentifier + " " + std::to_string(transaction->state));
            last = transaction;
        }
    }
    void RestoreCompletedTransactionsFailed(const Platform::StoreError& error) override {
        updates.push_back("restore failed " + std::to_string(error.code));
    }
    void RestoreCompletedTransactionsFinished() override { updates.push_back("restore finished"); }

    std::vector<std::string> updates;
    StoreTransactionRef last;
};

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One price is a number and one is text, and the third entry has no id; the file must load
        // all the same.
        const std::string file = dir.Write(
            "products.json",
            R"({"products":[{"id":"gem60","title":"60","price":6,"priceLocale":"zh_CN@currency=CNY"},)"
            R"({"id":"gem300","price":"30.5","priceLocale":"en_US@currency=USD"},{"title":"no id"}]})");
        // A fatal failure here makes the test body be skipped, so no test runs without products.
        ASSERT_TRUE(store().LoadProducts(file));
        store().AddTransactionObserver(&observer);
    }
    static LocalStore& store() { return LocalStore::GetInstance(); }

    TestSupport::TempDir dir;
    RecordingStoreObserver observer;
};

TEST_F(LocalStoreTest, ProductFilesLoadAndBadOnesChangeNothing) {
    std::vector<Platform::StoreProduct> got;
    std::vector<std::string> invalid;
    // The products come back in the order asked for, gem300 first, though the file lists gem60
    // first. The unknown id is reported apart and does not fail the request.
    store().RequestProducts(
        {"gem300", "nope", "gem60"},
        [&](const auto& products, const auto& unknown) {
            got = products;
            invalid = unknown;
        },
        nullptr);
    EXPECT_TRUE(got.empty()); // answers come later
    TestSupport::PumpMainQueueIdle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].productIdentifier, "gem300");
    EXPECT_DOUBLE_EQ(got[0].price, 30.5);
    EXPECT_EQ(got[1].priceLocaleIdentifier, "zh_CN@currency=CNY");
    EXPECT_EQ(invalid, (std::vector<std::string>{"nope"}));

    // Empty text, text that is not JSON, products that are not a list, and a list where the outer
    // object belongs.
    for (const char* bad : {"", "not json", R"({"products":3})", "[]"}) {
        EXPECT_FALSE(store().LoadProducts(dir.Write("bad.json", bad))) << bad;
    }
    EXPECT_FALSE(store().LoadProducts(dir.File("missing.json")));

    bool failed = false;
    // Set before the request it is to fail. The success callback is null, so the error must go to
    // the failure callback alone.
    store().FailNextProductRequest({"SKErrorDomain", 0, "offline"});
    store().RequestProducts({"gem60"}, nullptr, [&](const Platform::StoreError& error) {
        failed = error.localizedDescription == "offline";
    });
    TestSupport::PumpMainQueueIdle();
    EXPECT_TRUE(failed);
}

TEST_F(LocalStoreTest, PaymentsEndAsScriptedAndPurchasesStayUntilFinished) {
    struct Case {
        const char* name;
        // When false, the outcome in that row is a placeholder and is not handed to the store.
        bool script;
        LocalStore::Outcome outcome;
        std::string product;
        int state;
        const char* domain;
        long code;
    };
    const Case cases[] = {
        {"purchased", false, {}, "gem60", StoreTransaction::kPurchased, "", 0},
        {"cancelled", true, LocalStore::Outcome::kCancel, "gem60", StoreTransaction::kFailed, "SKErrorDomain",
         2},
        {"offline", true, LocalStore::Outcome::kNetworkError, "gem60", StoreTransaction::kFailed,
         "NSURLErrorDomain", -1009},
        {"deferred", true, LocalStore::Outcome::kDefer, "gem60", StoreTransaction::kDeferred, "", 0},
        {"unknown product", false, {}, "nope", StoreTransaction::kFailed, "SKErrorDomain", 0},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so the two updates counted below belong to this payment.
        observer.updates.clear();
        if (c.script) {
            store().ScriptNextOutcome(c.outcome);
        }
        store().AddPayment(c.product, 1, "user-1");
        TestSupport::PumpMainQueueIdle();
        // Each payment is announced twice: first with state 0, then with its end state, as in
        // "gem60 0" and "gem60 1". Asserted because both entries are read next.
        ASSERT_EQ(observer.updates.size(), 2u) << c.name;
        EXPECT_EQ(observer.updates[0], c.product + " 0") << c.name;
        EXPECT_EQ(observer.updates[1], c.product + " " + std::to_string(c.state)) << c.name;
        EXPECT_EQ(observer.last->error.domain, c.domain) << c.name;
        EXPECT_EQ(observer.last->error.code, c.code) << c.name;
        EXPECT_EQ(observer.last->applicationUsername, "user-1");
        // Only a purchase carries a receipt; failed and deferred payments have an empty one.
        EXPECT_EQ(!observer.last->receipt.empty(), c.state == StoreTransaction::kPurchased) << c.name;
    }
    // Everything waits in the queue until finished.
    EXPECT_EQ(store().GetQueue().size(), 5u);
    observer.updates.clear();
    store().ApproveDeferred();
    TestSupport::PumpMainQueueIdle();
    // Only the deferred payment moves on, to purchased; the other four waiting transactions are
    // not announced again.
    EXPECT_EQ(observer.updates, (std::vector<std::string>{"gem60 1"}));
    // Finishing takes transactions out of the queue during the walk, so the loop relies on
    // GetQueue giving a list that FinishTransaction does not change.
    for (const StoreTransactionRef& transaction : store().GetQueue()) {
        store().FinishTransaction(transaction);
    }
    EXPECT_TRUE(store().GetQueue().empty());
}

TEST_F(LocalStoreTest, UnfinishedPurchasesArePresentedAgainToANewObserver) {
    store().AddPayment("gem60", 1, "");
    TestSupport::PumpMainQueueIdle();
    // Taken away while the purchase is still unfinished, so the next observer has something to be
    // told.
    store().RemoveTransactionObserver(&observer);
    RecordingStoreObserver later;
    store().AddTransactionObserver(&later);
    // Adding an observer does not call it at once; the waiting purchase comes with the next pump.
    EXPECT_TRUE(later.updates.empty());
    TestSupport::PumpMainQueueIdle();
    // Just the purchased state: the earlier state 0 is not repeated.
    EXPECT_EQ(later.updates, (std::vector<std::string>{"gem60 1"}));
    store().FinishTransaction(later.last);
    RecordingStoreObserver third;
    store().AddTransactionObserver(&third);
    TestSupport::PumpMainQueueIdle();
    EXPECT_TRUE(third.updates.empty());
    // The store was given the addresses of these two locals, so they are removed before they go
    // out of scope.
    store().RemoveTransactionObserver(&later);
    store().RemoveTransactionObserver(&third);
}

TEST_F(LocalStoreTest, RestoresBringBackFinishedPurchasesOfTheUser) {
    for (const char* user : {"alice", "bob", "alice"}) {
        store().AddPayment("gem60", 1, user);
    }
    TestSupport::PumpMainQueueIdle();
    // Restores draw on finished purchases, so all three are finished first.
    for (const StoreTransactionRef& transaction : store().GetQueue()) {
        store().FinishTransaction(transaction);
    }
    struct Case {
        const char* user;
        std::size_t restored;
    };
    // An empty user name matches everyone: 2 of alice and 1 of bob make 3. That it is still 3
    // after the earlier rounds shows that restored transactions are not themselves counted as
    // purchases.
    for (const Case c : {Case{"alice", 2}, Case{"bob", 1}, Case{"carol", 0}, Case{"", 3}}) {
        observer.updates.clear();
        store().RestoreCompletedTransactions(c.user);
        TestSupport::PumpMainQueueIdle();
        // One more than the restored ones, for the closing "restore finished", which comes even
        // when nothing was found, as for carol.
        ASSERT_EQ(observer.updates.size(), c.restored + 1) << c.user;
        for (std::size_t i = 0; i < c.restored; ++i) {
            EXPECT_EQ(observer.updates[i], "gem60 3");
        }
        EXPECT_EQ(observer.updates.back(), "restore finished");
    }
    observer.updates.clear();
    store().FailNextRestore({"SKErrorDomain", 5, "no"});
    store().RestoreCompletedTransactions("alice");
    TestSupport::PumpMainQueueIdle();
    // A failed restore gives this single line: no transactions and no "restore finished".
    EXPECT_EQ(observer.updates, (std::vector<std::string>{"restore failed 5"}));
}

TEST_F(LocalStoreTest, ReceiptsAreSignedWithTheReceiptKey) {
    // Quantity and the original purchase are left unset: the receipt then says quantity 1 and
    // repeats the transaction's own id and date as the original ones.
    StoreTransaction transaction;
    transaction.productIdentifier = "gem60";
    transaction.transactionIdentifier = "1000000042";
    transaction.date = 1765751400.0; // 2025-12-14 22:30:00 GMT
    const std::string receipt = store().MakeReceipt(transaction);
    EXPECT_TRUE(LocalStore::VerifyReceipt(receipt, LocalStore::kDefaultReceiptKey));
    EXPECT_FALSE(LocalStore::VerifyReceipt(receipt, "another key"));
    // Text without the receipt's fields is refused, not an error.
    EXPECT_FALSE(LocalStore::VerifyReceipt("{}", LocalStore::kDefaultReceiptKey));

    const auto info = LocalStore::ReadPurchaseInfo(receipt);
    // A list of pairs, so the order of the fields is checked as well as their values.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"original-purchase-date", "2025-12-14 22:30:00 Etc/GMT"},
        {"product-id", "gem60"},
        {"original-transaction-id", "1000000042"},
        {"transaction-id", "1000000042"},
        {"quantity", "1"},
    };
    EXPECT_EQ(info, expected);

    // A receipt whose purchase information was changed no longer verifies.
    std::string forged = receipt;
    // The searched text is 19 characters long, so 20 lands on the second character of the quoted
    // value.
    const std::size_t at = forged.find("\"purchase-info\" = \"") + 20;
    // Picking B where an A stands guarantees a real change, and a letter leaves the quoting around
    // the value intact.
    forged[at] = forged[at] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(LocalStore::VerifyReceipt(forged, LocalStore::kDefaultReceiptKey));
}

} // namespace
