/*
 * Turns the platform's login and share results into tips on the web view's page and logs the
 * notifications it handles. It keeps no state but the controller pointer, which may be null;
 * results are then only logged.
 */
#include "sdk/platform/WebView/GameWebViewObserver.h"

#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "sdk/platform/ZELKITLogger.h"

void GameWebViewObserver::OnLoginNotify(LoginRet& loginRet) {
    ZKLOG(" string == %s", loginRet.desc.c_str());
    ZKLOG(" GameWebViewObserver  OnLoginNotify loginRet.flag = %d,loginRet.desc = %s", loginRet.flag,
          loginRet.desc.c_str());
    // Only a success shows a tip; a failed login leaves nothing but the log entries above.
    if (loginRet.flag == eFlag_Succ) {
        if (m_controller != nullptr) {
            m_controller->showTips("登录成功");
        }
        ZKLOG(" GameWebViewObserver  OnLoginNotify  eFlag_Succ loginRet.openid= %s",
              loginRet.open_id.c_str());
    }
}

void GameWebViewObserver::OnShareNotify(ShareRet& shareRet) {
    ZKLOG(" GameWebViewObserver  OnShareNotify shareRet.erroCode = %d,shareRet.desc = %s", shareRet.flag,
          shareRet.desc.c_str());
    if (m_controller == nullptr) {
        return;
    }
    // Cancelling and success have their own tips, while any other result, such as a failed share,
    // shows none.
    if (shareRet.flag == eFlag_MW_UserCancel) {
        m_controller->showTips("取消分享");
    } else if (shareRet.flag == eFlag_Succ) {
        m_controller->showTips("分享成功");
    }
}

void GameWebViewObserver::OnWakeupNotify(WakeupRet& wakeupRet) {
    ZKLOG(" GameWebViewObserver  OnShareNotify wakeupRet.errCode = %d,wakeupRet.desc = %s", wakeupRet.flag,
          wakeupRet.desc.c_str());
    ZKLOG(" GameWebViewObserver  OnShareNotify wakeupRet.platform = %d,wakeupRet.open_id = %s",
          wakeupRet.platform, wakeupRet.open_id.c_str());
}

// The result is not looked at; only its arrival is logged.
void GameWebViewObserver::OnRelationNotify(RelationRet&) {
    ZKLOG(" relation callback");
}
