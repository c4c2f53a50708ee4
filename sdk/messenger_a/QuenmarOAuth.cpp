#include "sdk/messenger_a/QuenmarOAuth.h"

#include "sdk/messenger_a/PeltaApi.h"

QuenmarOAuth::QuenmarOAuth(const std::string& appId, QuenmarSessionDelegate* delegate)
    : m_appId(appId), m_delegate(delegate) {}

int QuenmarOAuth::iphonePeltaVersion() {
    return PeltaApi::isPeltaInstalled() ? 1 : 0;
}

bool QuenmarOAuth::HandleOpenURL(const std::string& /*url*/) {
    return false;
}

void QuenmarOAuth::authorize(const std::vector<std::string>& permissions, bool /*inSafari*/) {
    m_requests.push_back(permissions);
}
