#include "sdk/payment/UITotalViewController.h"

#include "platform/foundation/MainQueue.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/PayTool.h"
#include "sdk/payment/RZGlobalInfoManager.h"

#include <cstdio>

namespace {

std::vector<std::string>& PayScreenCalls() {
    static std::vector<std::string> calls;
    return calls;
}

} // namespace

std::shared_ptr<UITotalViewController>
UITotalViewController::totalControllerWithGameCoinIcon(const std::string& icon,
                                                       const std::string& productName) {
    auto controller = std::make_shared<UITotalViewController>();
    controller->m_icon = icon;
    controller->m_productName = productName;
    return controller;
}

std::string UITotalViewController::constructFirstChargePromotionString(const Utpmpinfo* record,
                                                                       const std::string& productName) {
    if (record == nullptr) {
        return std::string();
    }
    const int threshold = PayIntValue(record->Number);
    std::string bonusText;
    if (record->SendType == "1") {
        const int rate = PayIntValue(record->SendRate);
        const float bonus = static_cast<float>(threshold) * static_cast<float>(rate / 100.0);
        long long whole = static_cast<long long>(bonus);
        // A remainder of more than one hundredth rounds up; exactly one hundredth does not.
        const long long remainder = static_cast<long long>(bonus * 100 - static_cast<float>(whole * 100));
        if (remainder > 1) {
            ++whole;
        }
        bonusText = whole >= 1 ? std::to_string(whole) : "0";
    } else {
        bonusText = record->SendNumber;
    }
    std::string text;
    const std::string reach = threshold >= 1
                                  ? "首次充值满" + std::to_string(threshold) + productName + "，额外赠送"
                                  : "首次充值任意数额" + productName + "，额外赠送";
    if (PayIntValue(bonusText) >= 1) {
        text = reach + bonusText + productName;
        if (!record->GoodsList.empty()) {
            text += "+";
        }
    } else {
        if (record->GoodsList.empty()) {
            return std::string();
        }
        text = reach;
    }
    for (std::size_t i = 0; i < record->GoodsList.size(); ++i) {
        if (i > 0) {
            text += "，";
        }
        text += record->GoodsList[i].Name + "×" + record->GoodsList[i].GoodsNumber;
    }
    return text;
}

void UITotalViewController::setGoodsResolve(std::shared_ptr<PayGoodsResovle> goods) {
    m_goods = std::move(goods);
    if (m_goods == nullptr || m_goods->produts == nullptr) {
        return;
    }
    m_goods->produts->setName(m_productName);
    if (m_goods->produts->firstChargeInfo() != nullptr) {
        m_goods->produts->setPromotionMessage(
            constructFirstChargePromotionString(m_goods->produts->firstChargeInfo().get(), m_productName));
    }
}

const GameProductModel* UITotalViewController::ProductToPay() const {
    if (m_goods == nullptr || m_goods->produts == nullptr || m_indexToPay < 0) {
        return nullptr;
    }
    // A later goods reply may hold fewer products than the index counted on.
    const std::vector<GameProductModel>& products = m_goods->produts->products();
    return static_cast<std::size_t>(m_indexToPay) < products.size() ? &products[m_indexToPay] : nullptr;
}

void UITotalViewController::onRequstPay(unsigned long long index) {
    m_paying = true;
    if (m_delegate == nullptr) {
        return;
    }
    if (index == kNoProductIndex) {
        m_delegate->onRequstPay(nullptr);
        return;
    }
    m_indexToPay = static_cast<long long>(index);
    m_delegate->onRequstPay(ProductToPay());
}

void UITotalViewController::onH5RequestPayProduct(const std::string& productId, const std::string& zoneId,
                                                  bool deposit, const std::string& productType) {
    if (m_goods == nullptr || m_goods->produts == nullptr) {
        return;
    }
    const std::vector<GameProductModel>& products = m_goods->produts->products();
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (products[i].productId != productId) {
            continue;
        }
        if (products[i].coinCount.empty()) {
            return;
        }
        m_paying = true;
        m_indexToPay = static_cast<long long>(i);
        if (m_delegate != nullptr) {
            m_delegate->onH5RequestPayProduct(productId, products[i].coinCount, zoneId, deposit, productType);
        }
        return;
    }
}

void UITotalViewController::presentViewController(std::function<void()> completion) {
    if (RZGlobalInfoManager::singleton().parentVc == nullptr) {
        PayTool::singleton().AppleLog("RZCorra Log:parent view controller null");
        return;
    }
    PayScreenCalls().push_back("present");
    m_presented = true;
    showWaitingHud(true, "正在进入安全支付环境", "");
    if (m_delegate != nullptr) {
        m_delegate->onUITotalViewWillOpened();
    }
    if (completion) {
        completion();
    }
}

void UITotalViewController::showMall(bool show) {
    PayScreenCalls().push_back(show ? "mall" : "mall hidden");
}

void UITotalViewController::dismiss(std::function<void()> completion) {
    PayScreenCalls().push_back("dismiss");
    m_presented = false;
    m_resultRequested = false;
    if (m_delegate != nullptr) {
        m_delegate->onUITotalViewDidClosed();
    }
    if (completion) {
        completion();
    }
}

void UITotalViewController::hideHud(bool) {
    PayScreenCalls().push_back("hide");
}

void UITotalViewController::hideHud(bool, double delay) {
    char line[48];
    std::snprintf(line, sizeof line, "hide after %.1f", delay);
    PayScreenCalls().push_back(line);
}

void UITotalViewController::showMessageHud(bool, const std::string& message, const std::string& detail) {
    PayScreenCalls().push_back("message " + message + "|" + detail);
}

void UITotalViewController::showWaitingHud(bool, const std::string& message, const std::string& detail) {
    PayScreenCalls().push_back("waiting " + message + "|" + detail);
}

void UITotalViewController::setPaySucceded() {
    if (m_resultRequested) {
        return;
    }
    m_paying = false;
    if (m_indexToPay < 0) {
        return;
    }
    m_resultRequested = true;
    PayScreenCalls().push_back("pay succeeded");
}

std::vector<std::string> UITotalViewController::RecordedCalls() {
    return PayScreenCalls();
}

void UITotalViewController::ResetInstance() {
    PayScreenCalls().clear();
}
