#include "sdk/platform/ZKApnsInterface.h"

#include "platform/log/Log.h"
#include "platform/push/PushService.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kApnsTag = "ZKApns";

struct ApnsState {
    std::vector<uint8_t> token;
    int received = 0;
};

ApnsState& Apns() {
    static ApnsState state;
    return state;
}

} // namespace

void ZKApnsInterface::ZKRegisterAPNSPushNotification(const nlohmann::json& /*launchOptions*/) {
    Platform::PushService::GetInstance().RequestDeviceToken();
}

void ZKApnsInterface::ZKSuccessedRegisterdAPNSWithToken(const std::vector<uint8_t>& token) {
    Apns().token = token;
    Platform::Log(Platform::LogLevel::Debug, kApnsTag, "device token registered (%zu bytes)", token.size());
}

void ZKApnsInterface::ZKReceivedMSGFromAPNSWithDict(const nlohmann::json& /*payload*/) {
    ++Apns().received;
}

void ZKApnsInterface::ZKCleanBadgeNumber() {
    Platform::PushService::GetInstance().SetBadgeNumber(0);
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
