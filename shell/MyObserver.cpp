#include "shell/MyObserver.h"

#include "platform/log/Log.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/SystemMessages.h"
#include "shell/ViewController.h"

#include <cstdio>

namespace Shell {
namespace {

constexpr const char* kObserverTag = "MyObserver";

const char* OrNull(const char* text) {
    return text != nullptr ? text : "(null)";
}

void LogLine(const char* format, const char* text = "") {
    Platform::Log(Platform::LogLevel::Info, kObserverTag, format, text);
}

// A purchase that ended without a result of its own: purchasing stops, so touches reach the game again.
void EndPurchaseWithoutResult(ViewController* controller) {
    if (controller == nullptr || !controller->IsPurchasing()) {
        return;
    }
    controller->SetIsPurchasing(false);
    controller->PushSystemMessage("CorraPayResult", "Cancel", kEmptyValue);
}

} // namespace

void MyObserver::OnLoginNotify(LoginRet& loginRet) {
    Platform::Log(Platform::LogLevel::Info, kObserverTag, "string == %s", loginRet.desc.c_str());
    Platform::Log(Platform::LogLevel::Info, kObserverTag,
                  "MyObserver  OnLoginNotify loginRet.flag = %d,loginRet.desc = %s", loginRet.flag,
                  loginRet.desc.c_str());
    if (loginRet.flag == eFlag_Succ) {
        // The open id identifies the player, not a secret.
        Platform::Log(Platform::LogLevel::Info, kObserverTag,
                      "MyObserver  OnLoginNotify  eFlag_Succ loginRet.openid= %s", loginRet.open_id.c_str());
    }
    LoginRet stored;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(stored);
    std::fputs("onLoginNotify\n", stdout);
    if (m_viewController != nullptr) {
        const LoginRet copy = loginRet;
        m_viewController->OnLogin(copy);
    }
}

void MyObserver::OnShareNotify(ShareRet& shareRet) {
    if (m_viewController != nullptr) {
        m_viewController->OnShareNotify(shareRet);
    }
}

void MyObserver::OnWakeupNotify(WakeupRet& wakeupRet) {
    if (m_viewController != nullptr) {
        const WakeupRet copy = wakeupRet;
        m_viewController->OnWakeUpNotify(copy);
    }
}

void MyObserver::OnRelationNotify(RelationRet& relationRet) {
    if (m_viewController != nullptr) {
        const RelationRet copy = relationRet;
        m_viewController->SetMyRelationinfo(copy);
    }
}

void MyObserver::OnLocationNotify(RelationRet& /*relationRet*/) {
    LogLine("relation callback");
}

void MyObserver::OnLocationGotNotify(LocationRet& /*locationRet*/) {}

void MyObserver::OnFeedbackNotify(int flag, const std::string& desc) {
    Platform::Log(Platform::LogLevel::Info, kObserverTag, "feedback callback:%d, desc:%s", flag,
                  desc.c_str());
}

std::string MyObserver::OnCrashExtMessageNotify() {
    return "MyObserver Error";
}

void MyObserver::onOrderFinish(const char* billno, const RequestRecord& record) {
    if (m_viewController != nullptr) {
        const RequestRecord copy = record;
        m_viewController->OnOrderSuccess(billno, copy);
    }
}

void MyObserver::onOrderFailue(const RequestRecord& record, const char* message, int32_t code) {
    if (m_viewController != nullptr) {
        const RequestRecord copy = record;
        m_viewController->OnOrderFailure(copy, message, code);
    }
}

void MyObserver::onIAPPaymentSucess(const RequestRecord& record) {
    if (m_viewController != nullptr) {
        const RequestRecord copy = record;
        m_viewController->OnIAPPaySuccess(copy);
    }
}

void MyObserver::onIAPPayFailue(const RequestRecord& record, const char* message, int32_t code) {
    if (m_viewController != nullptr) {
        const RequestRecord copy = record;
        m_viewController->OnIAPPayFailure(copy, message, code);
    }
}

void MyObserver::onDistributeGoodsFinish(const RequestRecord& /*record*/) {
    LogLine("onDistributeGoodsSuccess发货成功");
}

void MyObserver::onDistributeGoodsFailue(const RequestRecord& /*record*/, const char* /*message*/,
                                         int32_t /*code*/) {
    LogLine("onDistributeGoodsFailure发货失败");
}

void MyObserver::onRestorNon_ConsumableFinish(const RequestRecord& /*record*/) {
    LogLine("onRestorableProductRestoreSuccess补发货成功");
}

void MyObserver::onRestorNon_ConsumableFailue(const RequestRecord& /*record*/, const char* /*message*/,
                                              int32_t /*code*/) {
    LogLine("onRestorableProductRestoreFailure补发货失败");
}

void MyObserver::getrestoreInfoFailue(const char* /*message*/, int32_t /*code*/) {
    LogLine("onGetRestorableProductFailure");
}

void MyObserver::onLaunMpFinish(const RequestRecord& /*record*/,
                                const Quenmar::Corra::IAP::RZCorraMpRecord& mp) {
    LogLine("rate == %s", mp.rate.c_str());
    for (const std::string& key : mp.mpPresentList) {
        LogLine("mapinfo key = %s", key.c_str());
    }
    for (const std::string& value : mp.mpValueList) {
        LogLine("mapinfo value = %s", value.c_str());
    }
    LogLine("first_present_count = %s", mp.first_present_count.c_str());
    LogLine("begintime = %s", mp.beginTime.c_str());
    LogLine("endtime = %s", mp.endTime.c_str());
}

void MyObserver::onLaunMpFailue(const RequestRecord& /*record*/, const char* /*message*/, int32_t /*code*/) {
    LogLine("onLaunMpFailure");
}

void MyObserver::onGetProductInfoFailue(const RequestRecord& /*record*/, const char* message, int32_t code) {
    LogLine("come in onGetProductInfoFailue");
    Platform::Log(Platform::LogLevel::Info, kObserverTag, "%s,%d", OrNull(message), code);
    EndPurchaseWithoutResult(m_viewController);
}

void MyObserver::onNetWorkEorror(int32_t /*code*/, const RequestRecord& /*record*/) {
    LogLine("callback: network error");
    EndPurchaseWithoutResult(m_viewController);
}

void MyObserver::onLoginExpiry(const RequestRecord& record) {
    if (m_viewController != nullptr) {
        const RequestRecord copy = record;
        m_viewController->OnLoginExpiry(copy);
    }
    LogLine("onLoginExpiry登陆态失败");
}

void MyObserver::onLaunProductListFinish(const RequestRecord& /*record*/, const char* json) {
    LogLine("goodsinfo=%s", OrNull(json));
}

void MyObserver::onLaunProductListFailue(const RequestRecord& /*record*/, const char* /*message*/,
                                         int32_t /*code*/) {}

void MyObserver::onUIPageVisableStateChanged(bool opened) {
    LogLine(opened ? "界面打开" : "界面关闭");
}

} // namespace Shell
