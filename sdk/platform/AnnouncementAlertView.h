#pragma once

#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/PushMessageDataModel.h"

#include <memory>

// The notice alert: keeps its notice, is laid out again by the notice manager for a new orientation and
// reports each showing (notice event 1).
class AnnouncementAlertView : public KXAlertView {
public:
    using KXAlertView::KXAlertView;

    void resizeAlertView() override;
    void showWithStyle(int style) override;
    bool canBecomeFirstResponder() const override { return true; }

    std::shared_ptr<PushMessageDataModel> model;
    // The style the alert was built with; a re-layout keeps it.
    int style = 0;
};
