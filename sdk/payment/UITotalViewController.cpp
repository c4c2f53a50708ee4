#include "sdk/payment/UITotalViewController.h"

#include "platform/foundation/MainQueue.h"

#include <cstdio>

namespace {

std::vector<std::string>& PayScreenCalls() {
    static std::vector<std::string> calls;
    return calls;
}

} // namespace

std::shared_ptr<UITotalViewController>
UITotalViewController::totalControllerWithGameCoinIcon(const std::string&, const std::string&) {
    return std::make_shared<UITotalViewController>();
}

void UITotalViewController::presentViewController(std::function<void()> completion) {
    PayScreenCalls().push_back("present");
    m_presented = true;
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
    PayScreenCalls().push_back("pay succeeded");
}

std::vector<std::string> UITotalViewController::RecordedCalls() {
    return PayScreenCalls();
}

void UITotalViewController::ResetInstance() {
    PayScreenCalls().clear();
}
