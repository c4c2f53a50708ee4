#include "sdk/payment/IAPPayHelper.h"

namespace {

void IAPPayHelperShowPageFailure(const std::shared_ptr<UITotalViewController>& screen, long code) {
    if (screen == nullptr) {
        return;
    }
    screen->showMessageHud(true, "网络异常，支付失败。(" + std::to_string(code) + ")", "");
    screen->hideHud(true, 2.0);
    screen->showMall(false);
}

} // namespace

void IAPPayHelper::onH5PageError(const std::string& /*page*/, const PayH5Error& error) {
    IAPPayHelperShowPageFailure(m_payListViewCtrler, error.code);
}

void IAPPayHelper::onH5PageLoadError(const std::string& /*page*/, const PayH5Error& error) {
    IAPPayHelperShowPageFailure(m_payListViewCtrler, error.code);
}
