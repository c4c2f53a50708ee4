#include "sdk/payment/RZConfigManager.h"

RZConfigManager& RZConfigManager::sharedInstance() {
    static RZConfigManager instance;
    return instance;
}

void RZConfigManager::ResetInstance() {
    sharedInstance() = RZConfigManager();
}

int32_t RZConfigManager::logCountIncredment() {
    const int32_t current = m_logCount;
    m_logCount = m_logCount >= 99999 ? 0 : m_logCount + 1;
    return current;
}
