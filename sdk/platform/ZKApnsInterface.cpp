#include "sdk/platform/ZKApnsInterface.h"

#include "platform/foundation/ClampedInteger.h"
#include "platform/foundation/AppInfo.h"
#include "platform/log/Log.h"
#include "platform/push/PushService.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "sdk/push/YQMPush.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

constexpr const char* kApnsTag = "ZKApns";
constexpr int kApnsAllTypes = 7; // badge, sound, alert

struct ApnsState {
    std::vector<uint8_t> token;
    int received = 0;
};

ApnsState& Apns() {
    static ApnsState state;
    return state;
}

bool ApnsOwnPush() {
    return ZKAuthRecord::CheckPermission("ZKPushZELKIT");
}

// The system version's registration: types before 8.0, settings with the category from 8.0 on.
void ApnsRegisterBySystem() {
    const double version = std::atof(Platform::AppInfo::GetInstance().GetSystemVersion().c_str());
    if (version < 8.0) {
        ZKApnsInterface::registerPushBeforeIOS8();
    } else {
        ZKApnsInterface::registerPushForIOS8();
    }
}

// The push SDK's answers to the click report of the notification that launched the application.
void LogLaunchingHandled() {
    ZKLOG(" HandleLaunching Succeed");
}

void LogLaunchingFailed() {
    ZKLOG(" HandleLaunching Failed");
}

} // namespace

bool ZKApnsInterface::isPushOn() {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    if (info.HasValue("ZELKIT_PUSH_SWITCH") && info.GetValue("ZELKIT_PUSH_SWITCH") == "ON") {
        return true;
    }
    ZKLOG(" ZELKIT推送已关闭");
    return false;
}

void ZKApnsInterface::registerPushBeforeIOS8() {
    Platform::PushService::GetInstance().RegisterForRemoteNotificationTypes(kApnsAllTypes);
}

void ZKApnsInterface::registerPushForIOS8() {
    Platform::PushService::NotificationAction accept;
    accept.identifier = "ACCEPT_IDENTIFIER";
    accept.title = "接受";
    Platform::PushService::NotificationCategory category;
    category.identifier = "INVITE_CATEGORY";
    category.defaultActions = {accept};
    category.minimalActions = {accept};
    Platform::PushService& push = Platform::PushService::GetInstance();
    push.RegisterUserNotificationSettings(kApnsAllTypes, {category});
    push.RegisterForRemoteNotifications();
}

void ZKApnsInterface::ZKRegisterAPNSPushNotification(const nlohmann::json& launchOptions) {
    if (!isPushOn()) {
        return;
    }
    if (ApnsOwnPush()) {
        PushHelper::sharedInstance().handlePushWithMessage(launchOptions);
        ApnsRegisterBySystem();
        return;
    }
    const std::string appId = OpenApiCommon::getAppIdByPlatform(2).value_or("");
    const std::string appKey = OpenApiCommon::getAppKeyByPlatform(2).value_or("");
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    const std::string url = info.HasValue("ZELKIT_YQPUSH_URL") ? info.GetValue("ZELKIT_YQPUSH_URL") : "";
    const long long id64 = Platform::ClampedInteger<long long>(appId);
    ZKLOG(" YQAPPID%lld,%d", id64, static_cast<int>(id64));
    if (!url.empty()) {
        YQMPush::startAppForZELKIT(static_cast<uint32_t>(id64), appKey, url);
    } else {
        YQMPush::startAppForZELKIT(static_cast<uint32_t>(id64), appKey);
    }
    YQMPush::initForReregister([] { ApnsRegisterBySystem(); });
    YQMPush::handleLaunching(launchOptions, LogLaunchingHandled, LogLaunchingFailed);
}

void ZKApnsInterface::ZKSuccessedRegisterdAPNSWithToken(const std::vector<uint8_t>& token) {
    Apns().token = token;
    Platform::Log(Platform::LogLevel::Debug, kApnsTag, "device token registered (%zu bytes)", token.size());
    if (!isPushOn()) {
        return;
    }
    if (ApnsOwnPush()) {
        if (token.empty()) {
            ZKUserDefaults::Remove("zelkitDeviceToken");
        } else {
            ZKUserDefaults::SetText("zelkitDeviceToken", Platform::PushService::TokenToHex(token));
        }
        PushHelper::sharedInstance().sendPushDeviceInfoWithopenId("");
        return;
    }
    ZKUserDefaults::Remove("YQDeviceToken");
    if (token.empty()) {
        return;
    }
    const std::string bytes(token.begin(), token.end());
    const std::string text = YQMPush::registerDevice(bytes);
    // The token addresses this device: the log names only its length.
    ZKLOG(" device token by YQMPush:<%zu chars>", text.size());
    // The token's bytes, kept as hex text: the user defaults hold texts.
    ZKUserDefaults::SetText("YQDeviceToken", Platform::PushService::TokenToHex(token));
}

void ZKApnsInterface::ZKFailedRegisteredAPNS() {
    if (!isPushOn()) {
        return;
    }
    ZKUserDefaults::Remove("YQDeviceToken");
    ZKUserDefaults::Remove("zelkitDeviceToken");
}

void ZKApnsInterface::ZKReceivedMSGFromAPNSWithDict(const nlohmann::json& payload) {
    ++Apns().received;
    if (!isPushOn()) {
        return;
    }
    ZKLOG(" received dict = %s", ZELKITLogger::DescribeLength(payload).c_str());
    if (ApnsOwnPush()) {
        PushHelper::sharedInstance().handlePushWithMessage(payload);
        return;
    }
    YQMPush::handleReceiveNotification(
        payload, [] { ZKLOG(" HandlePushMessage Succeed"); }, [] { ZKLOG(" HandlePushMessage Failed"); },
        [] { ZKLOG(" HandlePushMessage Complete"); });
}

void ZKApnsInterface::ZKCleanBadgeNumber() {
    if (!isPushOn()) {
        return;
    }
    Platform::PushService& push = Platform::PushService::GetInstance();
    if (ApnsOwnPush()) {
        if (push.GetBadgeNumber() >= 1) {
            push.SetBadgeNumber(0);
            PushHelper::sharedInstance().cleanBadgeNumber();
        }
        return;
    }
    push.SetBadgeNumber(0);
}

const std::vector<uint8_t>& ZKApnsInterface::GetRegisteredToken() {
    return Apns().token;
}

int ZKApnsInterface::GetReceivedMessageCount() {
    return Apns().received;
}

void ZKApnsInterface::ResetInstance() {
    Apns() = ApnsState();
}
