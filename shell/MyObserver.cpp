#include "shell/MyObserver.h"

#include "platform/log/Log.h"

namespace Shell {
namespace {

constexpr const char* kObserverTag = "MyObserver";

} // namespace

// The login, share, wake-up and relation flows of the view controller come with the platform login; until
// then their callbacks are logged.
void MyObserver::OnLoginNotify(LoginRet& loginRet) {
    Platform::Log(Platform::LogLevel::Info, kObserverTag, "MyObserver  OnLoginNotify loginRet.flag = %d",
                  loginRet.flag);
}

void MyObserver::OnShareNotify(ShareRet& shareRet) {
    Platform::Log(Platform::LogLevel::Info, kObserverTag, "share callback: %d", shareRet.flag);
}

void MyObserver::OnWakeupNotify(WakeupRet& wakeupRet) {
    Platform::Log(Platform::LogLevel::Info, kObserverTag, "wake-up callback: %d", wakeupRet.flag);
}

void MyObserver::OnRelationNotify(RelationRet& relationRet) {
    Platform::Log(Platform::LogLevel::Info, kObserverTag, "relation callback: %d", relationRet.flag);
}

void MyObserver::OnLocationNotify(RelationRet& /*relationRet*/) {
    Platform::Log(Platform::LogLevel::Info, kObserverTag, "relation callback");
}

void MyObserver::OnLocationGotNotify(LocationRet& /*locationRet*/) {}

void MyObserver::OnFeedbackNotify(int flag, const std::string& desc) {
    Platform::Log(Platform::LogLevel::Info, kObserverTag, "feedback callback:%d, desc:%s", flag,
                  desc.c_str());
}

std::string MyObserver::OnCrashExtMessageNotify() {
    return "MyObserver Error";
}

} // namespace Shell
