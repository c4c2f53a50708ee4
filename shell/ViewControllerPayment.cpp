// The payment glue of the view controller: the payment session after each login, purchases and the
// outcomes the payment SDK reports.
#include "platform/foundation/AppInfo.h"
#include "platform/log/Log.h"
#include "platform/ui/UIViewController.h"
#include "sdk/payment/RZCorraInterface.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/MyObserver.h"
#include "shell/ShellLoginState.h"
#include "shell/SystemMessages.h"
#include "shell/ViewController.h"

namespace Shell {
namespace {

using Quenmar::Corra::IAP::RZCorraInterface;
using Quenmar::Corra::IAP::RZCorraRequestRecord;

constexpr const char* kPaymentTag = "ViewController";
constexpr const char* kOfferIdKey = "ZELKIT_OfferId";

// The store's product names for the game's product ids; other ids are their own names.
std::string StoreProductName(const std::string& productId) {
    if (productId == "250") {
        return "monthcard";
    }
    if (productId == "180") {
        return "luckybox";
    }
    return productId;
}

} // namespace

void ViewController::SetCorraParams(const std::string& platformName) {
    ShellLoginState& state = ShellLoginState::GetInstance();
    state.payOpenId = state.openId;
    const ShellText* openKey = nullptr;
    const char* sessionId = nullptr;
    const char* sessionType = nullptr;
    if (platformName == "pelta") {
        openKey = &state.payOrRefreshToken;
        sessionId = "openid";
        sessionType = "kp_actoken";
    } else if (platformName == "moorlo") {
        openKey = &state.moorloAccessToken;
        sessionId = "moorloid";
        sessionType = "mz_actoken";
    } else if (platformName == "guest") {
        openKey = &state.guestAccessToken;
        sessionId = "hy_gameid";
        sessionType = "st_dummy";
    }
    if (openKey != nullptr) {
        // An empty token keeps the open key of the session before.
        if (!openKey->IsEmpty()) {
            state.payOpenKey = *openKey;
        }
        state.paySessionId.Set(sessionId);
        state.paySessionType.Set(sessionType);
    }
    state.zoneId.Set("1");
    state.payPf = state.pf;
    state.payPfKey = state.pfKey;
}

void ViewController::InitCorra(const std::string& platformName) {
    ShellLoginState& state = ShellLoginState::GetInstance();
    ZKPlatform* platform = ZKPlatform::GetInstance();
    state.offerId.Set(Platform::AppInfo::GetInstance().GetValue(kOfferIdKey));
    SetCorraParams(platformName);
    RZCorraInterface* payment = RZCorraInterface::GetInstance();
    MyObserver* observer = GetMyObserver();
    payment->RegisterCallbackHanlder(observer);
    const std::string pf = platform->ZKGetPf();
    const std::string pfKey = platform->ZKGetPfKey();
    payment->RegisterPay(state.offerId.Text().c_str(), state.openId.Text().c_str(),
                         state.payOpenKey.Text().c_str(), state.paySessionId.Text().c_str(),
                         state.paySessionType.Text().c_str(), pf.c_str(), pfKey.c_str(), "release", nullptr);
    payment->SetLocal("local");
}

void ViewController::SendMoneyCharage(const std::string& productId) {
    ShellLoginState& state = ShellLoginState::GetInstance();
    RZCorraInterface* payment = RZCorraInterface::GetInstance();
    if (!payment->JudgeIsCanPay()) {
        Platform::Log(Platform::LogLevel::Info, kPaymentTag, "can't pay in app");
        return;
    }
    ZKPlatform* platform = ZKPlatform::GetInstance();
    Platform::Log(Platform::LogLevel::Info, kPaymentTag, "sdk version = %s", payment->GetVersion());
    const std::string storeProductId =
        Platform::AppInfo::GetInstance().GetBundleIdentifier() + "_" + StoreProductName(productId);
    const std::string variableItem = storeProductId + "*1";
    const std::string pf = platform->ZKGetPf();
    const std::string pfKey = platform->ZKGetPfKey();
    payment->SetParentViewController(GetPlatformController());
    // Purchasing starts before the payment: a result the SDK reports at once must find it set, or touches
    // would stay blocked. With no observer no result would ever come back.
    if (!RZCorraInterface::GetObservers().empty()) {
        SetIsPurchasing(true);
    }
    payment->Pay(state.offerId.Text().c_str(), state.payOpenId.Text().c_str(),
                 state.payOpenKey.Text().c_str(), state.paySessionId.Text().c_str(),
                 state.paySessionType.Text().c_str(), productId.c_str(), storeProductId.c_str(), pf.c_str(),
                 pfKey.c_str(), true, 0, "1", variableItem.c_str(), nullptr);
}

void ViewController::OnOrderFailure(const RZCorraRequestRecord& /*record*/, const char* message,
                                    int32_t /*code*/) {
    SetIsPurchasing(false);
    PushSystemMessage("CorraPayResult", "Cancel", kEmptyValue);
    PushSystemMessage("OnPurchaseFail", "Message", message != nullptr ? message : "");
}

void ViewController::OnIAPPaySuccess(const RZCorraRequestRecord& /*record*/) {
    SetIsPurchasing(false);
    PushSystemMessage("CorraPayResult", "Success", kEmptyValue);
}

void ViewController::OnIAPPayFailure(const RZCorraRequestRecord& /*record*/, const char* message,
                                     int32_t /*code*/) {
    SetIsPurchasing(false);
    PushSystemMessage("OnPurchaseFail", "Message", message != nullptr ? message : "");
    PushSystemMessage("CorraPayResult", "Cancel", kEmptyValue);
}

void ViewController::OnOrderFailue(const RZCorraRequestRecord& record, const char* message, int32_t code) {
    OnOrderFailure(record, message, code);
}

void ViewController::OnIAPPayFinish(const RZCorraRequestRecord& record) {
    OnIAPPaySuccess(record);
}

void ViewController::OnIAPPayFailue(const RZCorraRequestRecord& record, const char* message) {
    OnIAPPayFailure(record, message, 0);
}

void ViewController::OnGetProductInfoFailue(const RZCorraRequestRecord& /*record*/) {
    Platform::Log(Platform::LogLevel::Info, kPaymentTag, "onGetProductInfoFailue");
}

} // namespace Shell
