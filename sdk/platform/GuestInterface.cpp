#include "sdk/platform/GuestInterface.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/ClampedInteger.h"
#include "sdk/platform/GuestCredentials.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/ZELKITJob.h"
#include "sdk/platform/ZELKITJobManger.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKPlatformObserver.h"
#include "sdk/platform/ZKUserDefaults.h"

#include <nlohmann/json.hpp>

GuestInterface::GuestInterface() {
    auto& info = Platform::AppInfo::GetInstance();
    const std::string pelta = info.GetValue("PeltaAppID");
    m_appID = "G_" + (pelta.empty() ? info.GetValue("MWAppID") : pelta);
    doInit();
}

void GuestInterface::doInit() {
    ZKLOG(" guest appid = %s", m_appID.c_str());
}

void GuestInterface::doAuth(uint32_t /*permission*/) {
    if (!GetGuestIdFromKeychain().empty()) {
        OpenApiHttp::sharedInstance().sendGuestLogin();
    } else {
        OpenApiHttp::sharedInstance().sendGuestReg();
    }
}

void GuestInterface::guestDidLogin(const std::string& guestId, const std::string& token,
                                   const nlohmann::json& expiration) {
    ZKPlatform::GetInstance()->SetCurrentPlatform(ePlatform_Guest);
    LoginRet record;
    record.flag = eFlag_Succ;
    record.desc = "Guest授权成功";
    record.platform = ePlatform_Guest;
    record.open_id = guestId;
    // A number or a numeric text; anything else leaves no usable expiry.
    const int64_t seconds =
        expiration.is_number() || expiration.is_string() ? Platform::ClampedInteger<int64_t>(expiration) : 0;
    record.token.push_back({eToken_GuestAccess, token, seconds});
    saveLoginInfo(&record);
}

void GuestInterface::quenmarDidNotLogin(bool cancelled) {
    LoginRet record;
    record.flag = cancelled ? eFlag_Pelta_UserCancel : eFlag_Pelta_LoginFail;
    record.platform = ePlatform_Guest;
    ZKPlatform::GetInstance()->SetCurrentPlatform(ePlatform_None);
    if (ZKPlatformObserver* observer = ZKPlatform::GetInstance()->GetObserver()) {
        observer->OnLoginNotify(record);
    }
}

void GuestInterface::quenmarDidNotNetWork() {
    LoginRet record;
    record.flag = eFlag_Pelta_NetErr;
    record.platform = ePlatform_Guest;
    ZKPlatform::GetInstance()->SetCurrentPlatform(ePlatform_None);
    if (ZKPlatformObserver* observer = ZKPlatform::GetInstance()->GetObserver()) {
        observer->OnLoginNotify(record);
    }
}

void GuestInterface::quenmarDidLogout() {}

void GuestInterface::saveLoginInfo(LoginRet* record) {
    if (record == nullptr) {
        return;
    }
    ZKInterfaceImpl::saveLoginInfo(record);
    ZKAuthRecord::SaveLoginRecord(*record);
    std::string guestToken;
    for (const TokenRet& token : record->token) {
        if (token.type == eToken_GuestAccess) {
            guestToken = token.value;
            break;
        }
    }
    SaveGuestIdToKeychain(record->open_id);
    SaveGuestTokenToKeychain(guestToken);
    ZKUserDefaults::SetInteger("currentPlatformType", record->platform);
    ZKUserDefaults::SetText("current_openid", record->open_id);
    UploadDeviceInfo(record->open_id);
    OpenApiHttp::sharedInstance().sendUpdatePfAndPfKeyQuery();
    PushHelper::sharedInstance().sendDeviceAndUserInfo(record->open_id);
    PushHelper::sharedInstance().sendPushDeviceInfoWithopenId(record->open_id);
    if (ZKCommonMethods::shouldStartAutoRefreshJob()) {
        ZELKITJobManger::sharedInstance().addJob(std::make_unique<ZELKITTokenJobs>());
    }
}
