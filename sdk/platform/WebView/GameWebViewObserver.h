#pragma once

#include "sdk/platform/ZKPlatformObserver.h"

class ZKGameWebViewController;

// The facade's observer while the in-game web view is open: login and share results become tips over the
// page, everything is logged, and the game's own observer hears nothing until the view closes.
class GameWebViewObserver : public ZKPlatformObserver {
public:
    void OnLoginNotify(LoginRet& loginRet) override;
    void OnShareNotify(ShareRet& shareRet) override;
    void OnWakeupNotify(WakeupRet& wakeupRet) override;
    void OnRelationNotify(RelationRet& relationRet) override;
    void OnLocationNotify(RelationRet&) override {}
    void OnLocationGotNotify(LocationRet&) override {}
    void OnFeedbackNotify(int, const std::string&) override {}
    std::string OnCrashExtMessageNotify() override { return ""; }

    // Not owned; the controller deletes this observer before it goes.
    void SetController(ZKGameWebViewController* controller) { m_controller = controller; }
    ZKGameWebViewController* GetController() const { return m_controller; }

private:
    ZKGameWebViewController* m_controller = nullptr;
};
