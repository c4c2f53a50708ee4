#include "sdk/messenger_a/QuenmarIncrAuthLogic.h"

#include "sdk/messenger_a/QMDataReport.h"
#include "sdk/messenger_a/QuenmarOAuth.h"

void QuenmarIncrAuthLogic::quenmarDidLogin() {
    if (m_reportAction) {
        QMDataReport::reportData(0, m_reportAction, m_quenmarOAuth->appId(), std::nullopt);
    }
    m_quenmarOAuth->quenmarDidUpdate(m_quenmarOAuth);
}

void QuenmarIncrAuthLogic::quenmarDidNotLogin(bool cancelled) {
    m_quenmarOAuth->quenmarFailedUpdate(cancelled ? 2 : 1);
}

void QuenmarIncrAuthLogic::quenmarDidNotNetWork() {
    m_quenmarOAuth->quenmarFailedUpdate(3);
}
