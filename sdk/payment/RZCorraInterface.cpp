#include "sdk/payment/RZCorraInterface.h"

#include "platform/log/Log.h"
#include "platform/ui/UIViewController.h"
#include "sdk/payment/IAPPayDelegate.h"
#include "sdk/payment/IAPPayHelper.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

namespace Quenmar::Corra::IAP {
namespace {

std::vector<RZCorraInterfaceObserver*>& CorraObservers() {
    static std::vector<RZCorraInterfaceObserver*> observers;
    return observers;
}

void CorraLog(const std::string& text) {
    Platform::Log(Platform::LogLevel::Info, RZCorraInterface::kLogTag, "%s:%s", RZCorraInterface::kLogTag,
                  text.c_str());
}

// A missing message stays a null pointer.
const char* CorraText(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

RZCorraRequestRecord CorraRecord(const RequestInfoRef& info) {
    RZCorraRequestRecord record;
    if (info == nullptr) {
        return record;
    }
    record.openid = info->openid;
    record.openKey = info->openKey;
    record.session_id = info->session_id;
    record.session_type = info->session_type;
    record.payitem = info->payitem;
    record.productid = info->productid;
    record.pf = info->pf;
    record.pfkey = info->pfkey;
    record.isDepositGameCoin = info->isDepositGameCoin;
    record.productType = info->productType;
    record.zoneid = info->zoneid;
    record.varItem = info->varItem;
    record.billno = info->billno.value_or(std::string());
    if (info->skpaymentTransaction != nullptr) {
        record.transactionIdentifier = info->skpaymentTransaction->transactionIdentifier;
    }
    record.isReprovide = info->isReprovide;
    return record;
}

RZCorraMpRecord CorraMpRecord(const MpInfo& info) {
    return RZCorraMpRecord{
        info.Rate,      info.Mplist, info.MpValueList, info.MpPresentList, info.Frist_present_count,
        info.BeginTime, info.EndTime};
}

std::string CorraErrorText(const Platform::StoreError& error) {
    return "Domain:" + error.domain + ", description:" + error.localizedDescription;
}

// Calls every observer in registration order; the list is copied so an observer may register another.
template <typename Call> void CorraFanOut(Call call) {
    const std::vector<RZCorraInterfaceObserver*> observers = CorraObservers();
    for (RZCorraInterfaceObserver* observer : observers) {
        call(*observer);
    }
}

// Fills the flow controller's three delegate slots and turns each callback into the facade's records.
class RZCorraDelegateObserver : public IAPPayDelegate,
                                public IAPGetProductListDelegate,
                                public IAPPayUIDelegate {
public:
    void parameterWrong(const std::string& message) override { CorraLog(message); }
    void log(const std::string& text) override { CorraLog(text); }

    void onOrderFinish(const std::string& billno, const RequestInfoRef& info) override {
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onOrderFinish(billno.c_str(), record); });
    }
    void onOrderFailue(const RequestInfoRef& info, const std::string& message, int code) override {
        CorraLog("下单失败");
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onOrderFailue(record, message.c_str(), code); });
    }
    void onIAPPaymentSucess(const RequestInfoRef& info) override {
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onIAPPaymentSucess(record); });
    }
    void onIAPPayFailue(const RequestInfoRef& info, const Platform::StoreError& error) override {
        CorraLog("IAP支付失败");
        const RZCorraRequestRecord record = CorraRecord(info);
        const std::string message = CorraErrorText(error);
        const auto code = static_cast<int32_t>(error.code);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onIAPPayFailue(record, message.c_str(), code); });
    }
    void onDistributeGoodsFinish(const RequestInfoRef& info) override {
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onDistributeGoodsFinish(record); });
    }
    void onDistributeGoodsFailue(const RequestInfoRef& info, const std::string& message, int code) override {
        CorraLog("发货失败");
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut(
            [&](RZCorraInterfaceObserver& o) { o.onDistributeGoodsFailue(record, message.c_str(), code); });
    }
    void onRestorNon_ConsumableFinish(const RequestInfoRef& info) override {
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onRestorNon_ConsumableFinish(record); });
    }
    void onRestorNon_ConsumableFailue(const RequestInfoRef& info, const std::string& message,
                                      int code) override {
        CorraLog("恢复商品失败");
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut([&](RZCorraInterfaceObserver& o) {
            o.onRestorNon_ConsumableFailue(record, message.c_str(), code);
        });
    }
    void getrestoreInfoFailue(const Platform::StoreError& error) override {
        CorraLog("读取可恢复型商品信息失败");
        const std::string message = CorraErrorText(error);
        const auto code = static_cast<int32_t>(error.code);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.getrestoreInfoFailue(message.c_str(), code); });
    }
    void onLaunMpFinish(const RequestInfoRef& info, const MpInfo& mpInfo) override {
        const RZCorraRequestRecord record = CorraRecord(info);
        const RZCorraMpRecord mp = CorraMpRecord(mpInfo);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onLaunMpFinish(record, mp); });
    }
    void onLaunMpFailue(const RequestInfoRef& info, const std::string& message, int code) override {
        CorraLog("拉取营销信息失败");
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onLaunMpFailue(record, message.c_str(), code); });
    }
    void onGetProductInfoFailue(const RequestInfoRef& info) override {
        CorraLog("拉取苹果商品信息失败");
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut([&](RZCorraInterfaceObserver& o) {
            o.onGetProductInfoFailue(record, CorraText(std::nullopt), -1);
        });
    }
    void onNetWorkEorror(int code, const RequestInfoRef& info) override {
        CorraLog("网络错误");
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onNetWorkEorror(code, record); });
    }
    void onLoginExpiry(const RequestInfoRef& info) override {
        CorraLog("登陆态失效");
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onLoginExpiry(record); });
    }
    void onLaunProductListFinish(const RequestInfoRef& info, const std::string& json) override {
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onLaunProductListFinish(record, json.c_str()); });
    }
    void onLaunProductListFailue(const RequestInfoRef& info, const std::string& message, int code) override {
        CorraLog("拉取推荐商品列表失败");
        const RZCorraRequestRecord record = CorraRecord(info);
        CorraFanOut(
            [&](RZCorraInterfaceObserver& o) { o.onLaunProductListFailue(record, message.c_str(), code); });
    }
    void onUIPageVisableStateChanged(bool opened) override {
        CorraFanOut([&](RZCorraInterfaceObserver& o) { o.onUIPageVisableStateChanged(opened); });
    }
};

std::mutex g_corraLock;
RZCorraInterface* g_corraInstance = nullptr;
// Made with the facade and never released (the flow controller keeps pointers to it).
RZCorraDelegateObserver* g_corraDelegate = nullptr;

std::string CorraString(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

std::string CorraPf(const char* pf, const char* extra) {
    return extra != nullptr ? CorraString(pf) + "-" + extra : CorraString(pf);
}

} // namespace

RZCorraInterface* RZCorraInterface::GetInstance() {
    if (g_corraInstance != nullptr) {
        return g_corraInstance;
    }
    std::lock_guard<std::mutex> lock(g_corraLock);
    if (g_corraInstance == nullptr) {
        if (g_corraDelegate == nullptr) {
            g_corraDelegate = new RZCorraDelegateObserver();
        }
        IAPPayHelper& helper = IAPPayHelper::getIntanceIapHelp();
        helper.setDelegate(g_corraDelegate);
        helper.setUiDelegate(g_corraDelegate);
        helper.setGetProductDelagate(g_corraDelegate);
        g_corraInstance = new RZCorraInterface();
    }
    return g_corraInstance;
}

void RZCorraInterface::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_corraLock);
    delete g_corraInstance;
    g_corraInstance = nullptr;
    CorraObservers().clear();
}

std::vector<RZCorraInterfaceObserver*> RZCorraInterface::GetObservers() {
    return CorraObservers();
}

bool RZCorraInterface::JudgeIsCanPay() {
    return IAPPayHelper::judgeIsCanPay();
}

const char* RZCorraInterface::GetVersion() {
    m_version = IAPPayHelper::getVersion() + "-" + kFacadeVersion;
    return m_version.c_str();
}

void RZCorraInterface::SetLocal(const char* locale) {
    if (locale == nullptr) {
        CorraLog("locale 不能为空");
        return;
    }
    IAPPayHelper::setLocal(locale);
}

void RZCorraInterface::RegisterCallbackHanlder(RZCorraInterfaceObserver* observer) {
    std::vector<RZCorraInterfaceObserver*>& observers = CorraObservers();
    if (observer == nullptr || std::find(observers.begin(), observers.end(), observer) != observers.end()) {
        return;
    }
    observers.push_back(observer);
}

void RZCorraInterface::RegisterPay(const char* offerId, const char* openId, const char* openKey,
                                   const char* sessionId, const char* sessionType, const char* pf,
                                   const char* pfKey, const char* env, const char* extra) {
    if (CorraObservers().empty()) {
        CorraLog("Please call RegisterCallbackHanlder first");
    }
    const bool registered = IAPPayHelper::getIntanceIapHelp().registerPay(
        CorraString(offerId), CorraString(openId), CorraString(openKey), CorraString(sessionId),
        CorraString(sessionType), CorraPf(pf, extra), CorraString(pfKey), CorraString(env));
    if (!registered) {
        CorraLog("RZCorra RegisterPay fail");
    }
}

void RZCorraInterface::Pay(const char* offerId, const char* openId, const char* openKey,
                           const char* sessionId, const char* sessionType, const char* payItem,
                           const char* productId, const char* pf, const char* pfKey, bool isDepositGameCoin,
                           int32_t productType, const char* zoneId, const char* varItem,
                           const char* pfExtra) {
    if (CorraObservers().empty()) {
        CorraLog("Please call RegisterCallbackHanlder first");
    }
    IAPPayHelper::getIntanceIapHelp().pay(
        CorraString(offerId), CorraString(openId), CorraString(openKey), CorraString(sessionId),
        CorraString(sessionType), CorraPf(pf, pfExtra), CorraString(pfKey), CorraString(payItem),
        CorraString(productId), isDepositGameCoin, productType, CorraString(zoneId), CorraString(varItem));
}

void RZCorraInterface::SetParentViewController(Platform::UIObject* parent) {
    if (parent == nullptr) {
        CorraLog("parent不能是NULL");
        return;
    }
    auto* controller = dynamic_cast<Platform::UIViewController*>(parent);
    if (controller == nullptr) {
        CorraLog("parent只能是UIViewController的子类");
        return;
    }
    IAPPayHelper::getIntanceIapHelp().setParentViewController(controller);
}

} // namespace Quenmar::Corra::IAP
