#include "sdk/platform/MWInterface.h"

#include "platform/foundation/AppInfo.h"

MWInterface::MWInterface() {
    m_appID = Platform::AppInfo::GetInstance().GetValue("MWAppID");
}

void MWInterface::generateLoginInfoByUrl(LoginRet* /*record*/, const std::string& /*url*/) {}

bool MWInterface::doHandleOpenURL(const std::string& /*url*/) {
    return false;
}
