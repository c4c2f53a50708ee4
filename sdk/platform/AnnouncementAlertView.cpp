#include "sdk/platform/AnnouncementAlertView.h"

#include "platform/ui/UIApplication.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/ZKCommonMethods.h"

void AnnouncementAlertView::resizeAlertView() {
    // The alert's own style: a Blue, Black or Custom notice keeps its look after a rotation.
    AnnouncementManager::resizeAlertView(
        *this, Platform::UIApplication::GetInstance().GetStatusBarOrientation(), style);
}

void AnnouncementAlertView::showWithStyle(int presentation) {
    KXAlertView::showWithStyle(presentation);
    const std::string msgId = model && model->msgID ? *model->msgID : std::string();
    ZKCommonMethods::reportNoticeEvent(1, model && model->msgID ? msgId.c_str() : nullptr);
}
