#include "sdk/push/YQMPush.h"

#include "platform/foundation/KeptRecords.h"
#include "platform/foundation/MainQueue.h"

namespace {

struct YqmPushState {
    Platform::KeptRecords<std::string> calls;
    bool fails = false;
};

YqmPushState& YqmPushShared() {
    static YqmPushState state;
    return state;
}

} // namespace

void YQMPush::startAppForZELKIT(uint32_t appId, const std::string& /*appKey*/) {
    YqmPushShared().calls.Add("start:" + std::to_string(appId));
}

void YQMPush::startAppForZELKIT(uint32_t appId, const std::string& /*appKey*/,
                                const std::string& domainOrIp) {
    YqmPushShared().calls.Add("start:" + std::to_string(appId) + "@" + domainOrIp);
}

void YQMPush::initForReregister(const Callback& callback) {
    YqmPushShared().calls.Add("reregister");
    if (callback) {
        callback();
    }
}

std::string YQMPush::registerDevice(const std::string& token) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : token) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    YqmPushShared().calls.Add("registerDevice:" + hex);
    return hex;
}

void YQMPush::handleLaunching(const nlohmann::json& /*launchOptions*/, Callback success,
                              Callback /*failure*/) {
    YqmPushShared().calls.Add("handleLaunching");
    if (success) {
        success();
    }
}

void YQMPush::handleReceiveNotification(const nlohmann::json& /*payload*/, Callback success,
                                        Callback /*failure*/, Callback completion) {
    YqmPushShared().calls.Add("handleReceiveNotification");
    if (success) {
        success();
    }
    if (completion) {
        completion();
    }
}

void YQMPush::setAccount(const std::string& account) {
    YqmPushShared().calls.Add("account:" + account);
}

void YQMPush::registerDevice(const std::string& token, Callback success, Callback failure) {
    YqmPushShared().calls.Add("register:" + token);
    const bool fails = YqmPushShared().fails;
    Platform::MainQueue::GetInstance().Post([fails, success, failure] {
        if (fails && failure) {
            failure();
        } else if (!fails && success) {
            success();
        }
    });
}

void YQMPush::setTag(const std::string& tag) {
    YqmPushShared().calls.Add("setTag:" + tag);
}

void YQMPush::delTag(const std::string& tag) {
    YqmPushShared().calls.Add("delTag:" + tag);
}

const std::vector<std::string>& YQMPush::GetCalls() {
    return YqmPushShared().calls.Items();
}

void YQMPush::SetRegistrationFails(bool fails) {
    YqmPushShared().fails = fails;
}

void YQMPush::ResetInstance() {
    YqmPushShared() = YqmPushState();
}
