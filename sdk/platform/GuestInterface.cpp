#include "sdk/platform/GuestInterface.h"

#include "platform/foundation/AppInfo.h"

GuestInterface::GuestInterface() {
    m_appID = Platform::AppInfo::GetInstance().GetValue("MWAppID");
}
