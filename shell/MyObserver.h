#pragma once

#include "sdk/payment/RZCorraInterface.h"
#include "sdk/platform/ZKPlatformObserver.h"

namespace Shell {

class ViewController;

// The shell's one listener of both SDKs: it forwards the callbacks that need work to the view controller,
// with a copy of the SDK's record, and only logs the others. Without a view controller the forwarded
// callbacks are dropped.
class MyObserver : public ZKPlatformObserver, public Quenmar::Corra::IAP::RZCorraInterfaceObserver {
public:
    using RequestRecord = Quenmar::Corra::IAP::RZCorraRequestRecord;

    MyObserver() = default;

    void SetViewController(ViewController* controller) { m_viewController = controller; }
    ViewController* GetViewController() const { return m_viewController; }

    void OnLoginNotify(LoginRet& loginRet) override;
    void OnShareNotify(ShareRet& shareRet) override;
    void OnWakeupNotify(WakeupRet& wakeupRet) override;
    void OnRelationNotify(RelationRet& relationRet) override;
    void OnLocationNotify(RelationRet& relationRet) override;
    void OnLocationGotNotify(LocationRet& locationRet) override;
    void OnFeedbackNotify(int flag, const std::string& desc) override;
    std::string OnCrashExtMessageNotify() override;

    void onOrderFinish(const char* billno, const RequestRecord& record) override;
    void onOrderFailue(const RequestRecord& record, const char* message, int32_t code) override;
    void onIAPPaymentSucess(const RequestRecord& record) override;
    void onIAPPayFailue(const RequestRecord& record, const char* message, int32_t code) override;
    void onDistributeGoodsFinish(const RequestRecord& record) override;
    void onDistributeGoodsFailue(const RequestRecord& record, const char* message, int32_t code) override;
    void onRestorNon_ConsumableFinish(const RequestRecord& record) override;
    void onRestorNon_ConsumableFailue(const RequestRecord& record, const char* message,
                                      int32_t code) override;
    void getrestoreInfoFailue(const char* message, int32_t code) override;
    void onLaunMpFinish(const RequestRecord& record,
                        const Quenmar::Corra::IAP::RZCorraMpRecord& mpRecord) override;
    void onLaunMpFailue(const RequestRecord& record, const char* message, int32_t code) override;
    void onGetProductInfoFailue(const RequestRecord& record, const char* message, int32_t code) override;
    void onNetWorkEorror(int32_t code, const RequestRecord& record) override;
    void onLoginExpiry(const RequestRecord& record) override;
    void onLaunProductListFinish(const RequestRecord& record, const char* json) override;
    void onLaunProductListFailue(const RequestRecord& record, const char* message, int32_t code) override;
    void onUIPageVisableStateChanged(bool opened) override;

private:
    ViewController* m_viewController = nullptr;
};

} // namespace Shell
