#include "sdk/push/YQMPush.h"

#include "platform/foundation/MainQueue.h"

namespace {

struct YqmPushState {
    std::vector<std::string> calls;
    bool fails = false;
};

YqmPushState& YqmPushShared() {
    static YqmPushState state;
    return state;
}

} // namespace

void YQMPush::startAppForZELKIT(uint32_t appId, const std::string& /*appKey*/) {
    YqmPushShared().calls.push_back("start:" + std::to_string(appId));
}

void YQMPush::setAccount(const std::string& account) {
    YqmPushShared().calls.push_back("account:" + account);
}

void YQMPush::registerDevice(const std::string& token, Callback success, Callback failure) {
    YqmPushShared().calls.push_back("register:" + token);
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
    YqmPushShared().calls.push_back("setTag:" + tag);
}

void YQMPush::delTag(const std::string& tag) {
    YqmPushShared().calls.push_back("delTag:" + tag);
}

const std::vector<std::string>& YQMPush::GetCalls() {
    return YqmPushShared().calls;
}

void YQMPush::SetRegistrationFails(bool fails) {
    YqmPushShared().fails = fails;
}

void YQMPush::ResetInstance() {
    YqmPushShared() = YqmPushState();
}
