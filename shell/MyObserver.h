#pragma once

#include "sdk/platform/ZKPlatformObserver.h"

namespace Shell {

class ViewController;

// The shell's observer of the platform SDK: it forwards the SDK's callbacks to the view controller, or
// only logs them. Without a view controller the forwarded callbacks are dropped.
class MyObserver : public ZKPlatformObserver {
public:
    MyObserver() = default;

    void SetViewController(ViewController* controller) { m_viewController = controller; }
    ViewController* GetViewController() const { return m_viewController; }

    void OnLoginNotify(LoginRet& loginRet) override;
    void OnShareNotify(ShareRet& shareRet) override;
    void OnWakeupNotify(WakeupRet& wakeupRet) override;
    void OnRelationNotify(RelationRet& relationRet) override;
    void OnLocationNotify(RelationRet& relationRet) override;
    void OnLocationGotNotify(LocationRet& locationRet) override;
    void OnFeedbackNotify(int flag, const std::string& desc) override;
    std::string OnCrashExtMessageNotify() override;

private:
    ViewController* m_viewController = nullptr;
};

} // namespace Shell
