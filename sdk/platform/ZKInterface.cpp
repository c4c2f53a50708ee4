#include "sdk/platform/ZKInterface.h"

#include "platform/foundation/AppInfo.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <string>

bool ZKInterface::HandleOpenURL(const char* url) {
    ZKInterfaceImpl::createAllInstance();
    auto& info = Platform::AppInfo::GetInstance();
    const std::string peltaAppId = info.GetValue("PeltaAppID");
    const std::string mwAppId = info.GetValue("MWAppID");
    const std::string text = url != nullptr ? url : "";
    ZKLOG(" urlPath: %s", ZELKITLogger::DescribeUrl(text).c_str());
    const std::string channel = ZKUserDefaults::GetText("ZK_PlatformId").value_or("");
    if (text.find("pelta_m") != std::string::npos && channel != "pelta_m") {
        ZKUserDefaults::SetText("ZK_PlatformId", "pelta_m");
        OpenApiHttp::sharedInstance().sendUpdatePfAndPfKeyQuery();
        return ZKInterfaceImpl::BackEnd(2)->doHandleOpenURL(text);
    }
    if (text.find("moorlo") != std::string::npos && channel != "moorlo") {
        ZKUserDefaults::SetText("ZK_PlatformId", "moorlo");
        OpenApiHttp::sharedInstance().sendUpdatePfAndPfKeyQuery();
        return ZKInterfaceImpl::BackEnd(1)->doHandleOpenURL(text);
    }
    int platform = 2;
    if (!peltaAppId.empty() && text.find(peltaAppId) != std::string::npos) {
        platform = 2;
    } else if (!mwAppId.empty() && text.find(mwAppId) != std::string::npos) {
        platform = 1;
    }
    // A wake-up answers through a back-end without changing which platform a login asked for.
    return ZKInterfaceImpl::BackEnd(platform)->doHandleOpenURL(text);
}
