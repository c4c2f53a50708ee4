#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
class UIObject;
} // namespace Platform

namespace Quenmar::Corra::IAP {

// The payment request record the observer receives (empty texts for missing values).
struct RZCorraRequestRecord {
    std::string openid;
    std::string openKey;
    std::string session_id;
    std::string session_type;
    std::string payitem;
    std::string productid;
    std::string pf;
    std::string pfkey;
    bool isDepositGameCoin = false;
    int32_t productType = 0;
    std::string zoneid;
    std::string varItem;
    std::string billno;
    std::string transactionIdentifier;
    bool isReprovide = false;
};

// The marketing record.
struct RZCorraMpRecord {
    std::string rate;
    std::vector<std::string> mplist;
    std::vector<std::string> mpValueList;
    std::vector<std::string> mpPresentList;
    std::string first_present_count;
    std::string beginTime;
    std::string endTime;
};

// What the app hears of the payment SDK, on the main thread. Texts stay valid only during the call; a null
// message means the SDK had none. Observers belong to the app and are never deleted through this interface.
class RZCorraInterfaceObserver {
public:
    virtual void onOrderFinish(const char* billno, const RZCorraRequestRecord& record) = 0;
    virtual void onOrderFailue(const RZCorraRequestRecord& record, const char* message, int32_t code) = 0;
    virtual void onIAPPaymentSucess(const RZCorraRequestRecord& record) = 0;
    virtual void onIAPPayFailue(const RZCorraRequestRecord& record, const char* message, int32_t code) = 0;
    virtual void onDistributeGoodsFinish(const RZCorraRequestRecord& record) = 0;
    virtual void onDistributeGoodsFailue(const RZCorraRequestRecord& record, const char* message,
                                         int32_t code) = 0;
    virtual void onRestorNon_ConsumableFinish(const RZCorraRequestRecord& record) = 0;
    virtual void onRestorNon_ConsumableFailue(const RZCorraRequestRecord& record, const char* message,
                                              int32_t code) = 0;
    virtual void getrestoreInfoFailue(const char* message, int32_t code) = 0;
    virtual void onLaunMpFinish(const RZCorraRequestRecord& record, const RZCorraMpRecord& mpRecord) = 0;
    virtual void onLaunMpFailue(const RZCorraRequestRecord& record, const char* message, int32_t code) = 0;
    virtual void onGetProductInfoFailue(const RZCorraRequestRecord& record, const char* message,
                                        int32_t code) = 0;
    virtual void onNetWorkEorror(int32_t code, const RZCorraRequestRecord& record) = 0;
    virtual void onLoginExpiry(const RZCorraRequestRecord& record) = 0;
    virtual void onLaunProductListFinish(const RZCorraRequestRecord& record, const char* json) = 0;
    virtual void onLaunProductListFailue(const RZCorraRequestRecord& record, const char* message,
                                         int32_t code) = 0;
    virtual void onUIPageVisableStateChanged(bool opened) = 0;

protected:
    ~RZCorraInterfaceObserver() = default;
};

// The payment SDK's facade: texts are NUL-terminated UTF-8, any may be null (a missing value). Main thread
// only, except GetInstance.
class RZCorraInterface {
public:
    static constexpr const char* kLogTag = "RZCorraInterface";
    static constexpr const char* kFacadeVersion = "1.0.2";

    // Made once under a lock; making it fills the flow controller's three delegate slots.
    static RZCorraInterface* GetInstance();
    // Tests only: no observers; the next GetInstance makes the facade again.
    static void ResetInstance();

    bool JudgeIsCanPay();
    // "<SDK version>-1.0.2"; valid until the next call into the facade.
    const char* GetVersion();
    void SetLocal(const char* locale);
    // Appends the observer unless null or already listed; callbacks go to every observer in list order.
    void RegisterCallbackHanlder(RZCorraInterfaceObserver* observer);
    // A non-null extra is appended to pf after "-".
    void RegisterPay(const char* offerId, const char* openId, const char* openKey, const char* sessionId,
                     const char* sessionType, const char* pf, const char* pfKey, const char* env,
                     const char* extra);
    void Pay(const char* offerId, const char* openId, const char* openKey, const char* sessionId,
             const char* sessionType, const char* payItem, const char* productId, const char* pf,
             const char* pfKey, bool isDepositGameCoin, int32_t productType, const char* zoneId,
             const char* varItem, const char* pfExtra);
    // Refused with a log line for null or an object that is not a view controller.
    void SetParentViewController(Platform::UIObject* parent);

    // The registered observers, in order.
    static std::vector<RZCorraInterfaceObserver*> GetObservers();

private:
    RZCorraInterface() = default;
    std::string m_version;
};

} // namespace Quenmar::Corra::IAP
