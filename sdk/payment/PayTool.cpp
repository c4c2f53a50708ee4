#include "sdk/payment/PayTool.h"

#include "platform/log/Log.h"
#include "sdk/payment/RZGlobalInfoManager.h"

PayTool& PayTool::singleton() {
    static PayTool instance;
    return instance;
}

void PayTool::releaseInstance() {
    singleton() = PayTool();
}

void PayTool::AppleLog(const std::string& text) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (session.IsPrintLog) {
        Platform::Log(Platform::LogLevel::Info, "Payment", "ApplePay(version:%s) Log : %s",
                      session.Version.c_str(), text.c_str());
    }
    if (m_delegate != nullptr) {
        m_delegate->logwithMessage(text);
    }
}
