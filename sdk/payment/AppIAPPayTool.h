#pragma once

#include "platform/store/LocalStore.h"
#include "sdk/payment/RequestInfo.h"

#include <memory>
#include <string>
#include <vector>

// The purchase fields read from a store receipt.
struct ReceiptInfo {
    double Time = 0.0;
    std::string ProductId;
    std::string Transactionid;
};

// Results of the store tool, on the main thread.
class IAppIAPPayDelegate {
public:
    virtual ~IAppIAPPayDelegate() = default;
    virtual void receiveProducts(const std::vector<Platform::StoreProduct>& products) = 0;
    virtual void receiveProductsFail(const Platform::StoreError& error) = 0;
    virtual void receiveProductFinish() = 0;
    virtual void completeTransaction(const Platform::StoreTransactionRef& transaction,
                                     const std::string& receipt) = 0;
    virtual void failedTransaction(const Platform::StoreTransactionRef& transaction) = 0;
    virtual void restoreTransaction(const Platform::StoreTransactionRef& transaction,
                                    const std::string& receipt) = 0;
    virtual void restoreTransactionFail(const Platform::StoreError& error) = 0;
};

// The SDK's only contact with the store: product queries, payments, the payment queue, restores, receipts.
class AppIAPPayTool : public Platform::StoreTransactionObserver {
public:
    // Null after releaseInstance.
    static AppIAPPayTool* sharedInstance();
    static void releaseInstance();
    // Tests only: a fresh instance again.
    static void ResetInstance();

    static void pay(const std::string& offerId, const std::string& openId, const std::string& openKey,
                    const std::string& sessionId, const std::string& sessionType, const std::string& pf,
                    const std::string& pfkey, const std::string& payItem, const std::string& productId,
                    bool isDepositGameCoin, int productType, const std::string& zoneId,
                    const std::string& varItem);
    static void requestProductData(const std::vector<std::string>& productIds);
    static void payWithProduct(const RequestInfoRef& info);
    static bool judgeCanPay();
    static void restoreCompletedTransactionsWithApplicationUsername(const std::string& applicationUsername);
    static void restoreCompletedTransactions();
    static std::string getTransactionReceipt(const Platform::StoreTransactionRef& transaction);
    static ReceiptInfo resloveReceipt(const std::string& receipt);
    static void finishTransaction(const Platform::StoreTransactionRef& transaction);

    void registerPayment();
    void unRegisterPayment();
    void setDelegate(IAppIAPPayDelegate* delegate) { m_delegate = delegate; }
    IAppIAPPayDelegate* Delegate() const { return m_delegate; }

    void UpdatedTransactions(const std::vector<Platform::StoreTransactionRef>& transactions) override;
    void RestoreCompletedTransactionsFailed(const Platform::StoreError& error) override;
    void RestoreCompletedTransactionsFinished() override;

    ~AppIAPPayTool() override;

private:
    AppIAPPayTool() = default;
    bool m_bRegistered = false;
    IAppIAPPayDelegate* m_delegate = nullptr;
};
