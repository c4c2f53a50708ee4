#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// A product the store sells, as a product file lists it.
struct StoreProduct {
    std::string productIdentifier;
    std::string localizedTitle;
    // In the currency of the price locale.
    double price = 0.0;
    // Such as "zh_CN@currency=CNY".
    std::string priceLocaleIdentifier;
};

// A store error: its domain ("SKErrorDomain", "NSURLErrorDomain", ...), code and description.
struct StoreError {
    std::string domain;
    long code = 0;
    std::string localizedDescription;
};

// One payment in the store's queue.
struct StoreTransaction {
    enum State : int { kPurchasing = 0, kPurchased = 1, kFailed = 2, kRestored = 3, kDeferred = 4 };

    std::string transactionIdentifier;
    std::string productIdentifier;
    int quantity = 1;
    std::string applicationUsername;
    int state = kPurchasing;
    // Set for kFailed.
    StoreError error;
    // The receipt of kPurchased and kRestored transactions, in the store's text form.
    std::string receipt;
    double date = 0.0;
};

using StoreTransactionRef = std::shared_ptr<StoreTransaction>;

// Told about the payment queue, on the main thread.
class StoreTransactionObserver {
public:
    virtual ~StoreTransactionObserver() = default;
    virtual void UpdatedTransactions(const std::vector<StoreTransactionRef>& transactions) = 0;
    virtual void RestoreCompletedTransactionsFailed(const StoreError& /*error*/) {}
    virtual void RestoreCompletedTransactionsFinished() {}
};

// The local store for in-app purchase: products come from a product file, payments run through a queue whose
// outcomes tests script, and every purchase gets a receipt signed with a local key that the payment server
// (a peer in the tests) checks. Every answer arrives later on the main queue, never during the call that
// asked. Main thread only. A test store only: its receipt key lives in the client, so its receipts prove
// nothing to a real server and no real purchase may rest on them.
class LocalStore {
public:
    // What the next payment added to the queue does.
    enum class Outcome { kPurchase, kCancel, kNetworkError, kDefer, kFailOther };
    using ProductsHandler = std::function<void(const std::vector<StoreProduct>& products,
                                               const std::vector<std::string>& invalidIdentifiers)>;
    using ProductsFailure = std::function<void(const StoreError& error)>;

    static constexpr const char* kDefaultReceiptKey = "local-store-receipt-key";

    static LocalStore& GetInstance();
    // Tests only: no products, observers, queue, history or scripts; payments allowed; the default key.
    static void ResetInstance();

    // The product file: JSON {"products": [{"id", "title", "price", "priceLocale"}]}. False (products kept)
    // when it cannot be read or parsed.
    bool LoadProducts(const std::string& path);
    void AddProduct(const StoreProduct& product);

    // Answers later with the known products (in the order asked) and the unknown identifiers, or with the
    // failure set by FailNextProductRequest.
    void RequestProducts(const std::vector<std::string>& identifiers, ProductsHandler handler,
                         ProductsFailure failure);
    void FailNextProductRequest(const StoreError& error);

    bool CanMakePayments() const { return m_canMakePayments; }
    void SetCanMakePayments(bool allowed) { m_canMakePayments = allowed; }

    // Observers hear every queue change; a new observer is told at once (later, on the main queue) of the
    // unfinished transactions already in the queue, as the store presents them again after a restart.
    void AddTransactionObserver(StoreTransactionObserver* observer);
    void RemoveTransactionObserver(StoreTransactionObserver* observer);

    // Adds a payment: the queue reports it purchasing, then its outcome (the scripted one, else purchased).
    // An unknown product fails with SKErrorDomain code 0 ("invalid product").
    void AddPayment(const std::string& productIdentifier, int quantity,
                    const std::string& applicationUsername);
    void ScriptNextOutcome(Outcome outcome);
    // Releases a deferred payment as purchased.
    void ApproveDeferred();
    // Removes a transaction from the queue; a purchase is kept in the history that restores read.
    void FinishTransaction(const StoreTransactionRef& transaction);
    std::vector<StoreTransactionRef> GetQueue() const { return m_queue; }

    // Restores the finished purchases made under that user name (every one when empty) as restored
    // transactions, then reports the restore finished; or fails with the error set by FailNextRestore.
    void RestoreCompletedTransactions(const std::string& applicationUsername);
    void FailNextRestore(const StoreError& error);

    // The receipt key (a setting); receipts are signed with HMAC-SHA256 under it.
    void SetReceiptKey(const std::string& key) { m_receiptKey = key; }
    const std::string& GetReceiptKey() const { return m_receiptKey; }
    // A receipt in the store's text form for a transaction.
    std::string MakeReceipt(const StoreTransaction& transaction) const;
    // Whether a receipt's signature matches its purchase information under `key` (compared in constant time).
    static bool VerifyReceipt(const std::string& receipt, const std::string& key);
    // The purchase information's entries ("product-id", ...) of a receipt, empty when it has none.
    static std::vector<std::pair<std::string, std::string>> ReadPurchaseInfo(const std::string& receipt);

private:
    LocalStore() = default;
    void Notify(std::vector<StoreTransactionRef> transactions);
    const StoreProduct* FindProduct(const std::string& identifier) const;

    std::vector<StoreProduct> m_products;
    std::vector<StoreTransactionObserver*> m_observers;
    std::vector<StoreTransactionRef> m_queue;
    std::vector<StoreTransactionRef> m_history;
    std::vector<Outcome> m_outcomes;
    std::vector<StoreTransactionRef> m_deferred;
    bool m_failProducts = false;
    StoreError m_productError;
    bool m_failRestore = false;
    StoreError m_restoreError;
    bool m_canMakePayments = true;
    std::string m_receiptKey = kDefaultReceiptKey;
    uint64_t m_nextTransaction = 1000000001;
    // Answers already posted check it, so a reset silences them.
    std::shared_ptr<int> m_generation = std::make_shared<int>(0);
};

} // namespace Platform
