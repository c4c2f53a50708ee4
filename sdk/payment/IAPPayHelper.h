#pragma once

#include "sdk/payment/AppIAPPayTool.h"
#include "sdk/payment/IAPPayDelegate.h"
#include "sdk/payment/PayTool.h"
#include "sdk/payment/RZKeyManager.h"
#include "sdk/payment/SingalHttpSubject.h"
#include "sdk/payment/UITotalViewController.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

// Raised by an entry called off the main thread.
class RZCorraException : public std::runtime_error {
public:
    explicit RZCorraException(const std::string& reason) : std::runtime_error(reason) {}
    const char* name() const { return "RZCorra Exception"; }
};

// The payment SDK's flow controller: registers the payment session, checks every entry and runs purchases,
// restores, key renewal, marketing and goods lists against the payment server and the store. Main thread
// only.
class IAPPayHelper : public HttpControlDelegate,
                     public IAppIAPPayDelegate,
                     public RZKeyManagerObserver,
                     public UITotalViewControllerDelegate,
                     public ILogDelegate {
public:
    static constexpr const char* kPaymentStart = "com.quenmar.corra.iap.totalpaymentstart";
    static constexpr const char* kPaymentEnd = "com.quenmar.corra.iap.totalpaymentend";
    static constexpr const char* kJbH5Cancel = "com.quenmar.corra.iap.jbh5cancel";
    static constexpr const char* kJbH5PayOk = "com.quenmar.corra.iap.jbh5payok";

    static IAPPayHelper& getIntanceIapHelp();
    // Tests only: the shared object is destroyed; the next use makes a new one.
    static void ResetInstance();

    static bool judgeIsCanPay();
    static void setLocal(const std::string& region);
    static std::string getVersion();
    static void setIsEnLog(bool enabled);

    bool registerPay(const std::string& offerId, const std::string& openId, const std::string& openKey,
                     const std::string& sessionId, const std::string& sessionType, const std::string& pf,
                     const std::string& pfkey, const std::string& env);
    bool registerPay(const std::string& offerId, const std::string& openId, const std::string& openKey,
                     const std::string& sessionId, const std::string& sessionType, const std::string& pf,
                     const std::string& pfkey, const std::string& env,
                     const std::map<std::string, std::string>& extra);
    void setParentViewController(Platform::UIViewController* controller);
    void uploadDeviceInfo(const std::vector<std::pair<std::string, std::string>>& context);

    void pay(const std::string& offerId, const std::string& openId, const std::string& openKey,
             const std::string& sessionId, const std::string& sessionType, const std::string& pf,
             const std::string& pfkey, const std::string& payItem, const std::string& productId,
             bool isDepositGameCoin, int productType, const std::string& zoneId, const std::string& varItem);
    void LaunchPay(const std::string& offerId, const std::string& openId, const std::string& openKey,
                   const std::string& sessionId, const std::string& sessionType, const std::string& pf,
                   const std::string& pfkey, const std::string& zoneId, const std::string& varItem,
                   bool isDepositGameCoin, int productType, const std::string& productIcon,
                   const std::string& productName);
    void restoreCompletedTransactions(const std::string& offerId, const std::string& openId,
                                      const std::string& openKey, const std::string& sessionId,
                                      const std::string& sessionType, const std::string& pf,
                                      const std::string& pfkey, const std::string& zoneId,
                                      const std::string& varItem);
    void launchMpInfo(const std::string& offerId, const std::string& openId, const std::string& openKey,
                      const std::string& sessionId, const std::string& sessionType, const std::string& pf,
                      const std::string& pfkey, const std::string& zoneId, const std::string& varItem);
    void LaunchGoodsList(const std::string& offerId, const std::string& openId, const std::string& openKey,
                         const std::string& sessionId, const std::string& sessionType, const std::string& pf,
                         const std::string& pfkey, const std::string& zoneId, const std::string& varItem,
                         bool isDepositGameCoin, int productType);

    void setDelegate(IAPPayDelegate* delegate) { m_delegate = delegate; }
    IAPPayDelegate* Delegate() const { return m_delegate; }
    void setUiDelegate(IAPPayUIDelegate* delegate) { m_uiDelegate = delegate; }
    IAPPayUIDelegate* uiDelegate() const { return m_uiDelegate; }
    void setGetProductDelagate(IAPGetProductListDelegate* delegate) { m_getProductDelegate = delegate; }
    IAPGetProductListDelegate* GetProductDelagate() const { return m_getProductDelegate; }
    bool registered() const { return m_registered; }
    const std::shared_ptr<UITotalViewController>& payListViewCtrler() const { return m_payListViewCtrler; }
    void setPayListViewCtrler(std::shared_ptr<UITotalViewController> screen) {
        m_payListViewCtrler = std::move(screen);
    }
    // Seconds since 1970 of the last accepted purchase entry.
    double lastLaunchUITime() const { return m_lastLaunchUITime; }
    void setLastLaunchUITime(double seconds) {
        m_lastLaunchUITime = seconds;
        m_hasLastLaunch = true;
    }
    void logwithMessage(const std::string& text) override;

    // Dispatcher observer.
    void onFinish(BaseHttpResovle& resolve) override;
    void onError(BaseHttpResovle& resolve) override;
    // Store tool delegate.
    void receiveProducts(const std::vector<Platform::StoreProduct>& products) override;
    void receiveProductsFail(const Platform::StoreError& error) override;
    void receiveProductFinish() override {}
    void completeTransaction(const Platform::StoreTransactionRef& transaction,
                             const std::string& receipt) override;
    void failedTransaction(const Platform::StoreTransactionRef& transaction) override;
    void restoreTransaction(const Platform::StoreTransactionRef& transaction,
                            const std::string& receipt) override;
    void restoreTransactionFail(const Platform::StoreError& error) override;
    // Key manager observer.
    void onUpdateSecKey(const std::string& secKey, const std::string& payKey, const std::string& keyTime,
                        const RequestInfoRef& originalRequestInfo, const std::string& offerId,
                        const std::string& openId) override;
    void onKeyUpdateError(long code, const std::string& message, const RequestInfoRef& requestInfo,
                          const std::string& offerId, const std::string& openId) override;
    void onUpdateKeyNetworkError(long code, BaseHttpResovle& resolve, const std::string& offerId,
                                 const std::string& openId) override;
    // Payment screen delegate.
    void onRequstPay(const GameProductModel* item) override;
    void onH5RequestPayProduct(const std::string& productId, const std::string& itemCount,
                               const std::string& zoneId, bool deposit,
                               const std::string& productType) override;
    void onRefreshRepay() override;
    void onH5LoadSucess(const std::string& page) override;
    void onUITotalViewWillOpened() override;
    void onUITotalViewDidClosed() override;

    // An H5 page's error or failed load: the code in the message indicator, then the pages close.
    void onH5PageError(const std::string& page, const PayH5Error& error) override;
    void onH5PageLoadError(const std::string& page, const PayH5Error& error) override;

    ~IAPPayHelper() override;

private:
    // The log line of a class operation: "CorraIAPSDK version <version> <operation>".
    static void LogClassCall(const char* operation);
    IAPPayHelper();
    friend struct std::default_delete<IAPPayHelper>;

    bool checkMainThreadAndRegister(bool requireRegistration);
    bool checkParameterOfProductType(int type, const std::string& offerId, const std::string& openId,
                                     const std::string& openKey, const std::string& sessionId,
                                     const std::string& sessionType, const std::string& pf,
                                     const std::string& pfKey, const std::string& env,
                                     const std::string& zoneId, bool ignoreProductType);
    bool repeatedCallGuard();
    void showSandboxAlert(std::function<void()> continuation);
    // Stores the identifiers in the session; reloads keys and configuration when the offer or player changed.
    void reloadUser(const std::string& offerId, const std::string& openId);
    void storeSession(const std::string& offerId, const std::string& openId, const std::string& openKey,
                      const std::string& sessionId, const std::string& sessionType, const std::string& pf,
                      const std::string& pfkey);
    void postEnd();
    void overlayMessage(const std::string& message, double hideAfter = 2.0);
    void closeScreenLater(double seconds);
    void dismiss();
    void loginExpiry(const RequestInfoRef& info, long code);
    bool needNewKey(const RequestInfoRef& info, long code);

    void getConfig(const RequestInfoRef& info, int status);
    void payOrder(const RequestInfoRef& info);
    void distributeGoods(const RequestInfoRef& info);
    void sendGetUsername(const RequestInfoRef& info);
    void restoreGoods(const RequestInfoRef& info);
    RequestInfoRef createRequestInfo();
    void doUploadDeviceInfo(const RequestInfoRef& info);
    void requestGoodsList(const std::string& offerId, const std::string& openId, const std::string& openKey,
                          const std::string& sessionId, const std::string& sessionType, const std::string& pf,
                          const std::string& pfkey, const std::string& zoneId, const std::string& payItem,
                          const std::string& varItem, bool isDepositGameCoin, int productType, bool isUi);
    void requestGoodsInfo(const RequestInfoRef& info);
    void storePurchase(const std::string& payItem, const std::string& productId, bool deposit,
                       int productType, const std::string& zoneId, const std::string& varItem);

    void onSuccessReply(BaseHttpResovle& resolve);
    void onDeliveryReply(BaseHttpResovle& resolve);
    void onPayProcessBegin();
    void onPayProcessEnd();
    void onJbH5Cancel(const std::map<std::string, std::string>& info);
    void onJbH5PayOk(const std::map<std::string, std::string>& info);

    IAPPayDelegate* m_delegate = nullptr;
    IAPGetProductListDelegate* m_getProductDelegate = nullptr;
    long long m_changeKeyStateLastTime = -1;
    int m_getCfgStatus = 1;
    bool m_hasOrder = false;
    bool m_registered = false;
    std::shared_ptr<UITotalViewController> m_payListViewCtrler;
    bool m_hasLastLaunch = false;
    double m_lastLaunchUITime = 0.0;
    IAPPayUIDelegate* m_uiDelegate = nullptr;
    // Delayed calls check it, so a destroyed controller hears nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
