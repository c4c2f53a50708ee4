#include "sdk/platform/PeltaInterface.h"

#include "platform/foundation/AppInfo.h"

PeltaInterface::PeltaInterface() {
    m_appID = Platform::AppInfo::GetInstance().GetValue("PeltaAppID");
}

void PeltaInterface::generateLoginInfoByUrl(LoginRet* /*record*/, const std::string& /*url*/) {}
