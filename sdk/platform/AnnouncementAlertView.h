#pragma once

#include "platform/ui/UIGeometry.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/PushMessageDataModel.h"

#include <cstdint>
#include <memory>
#include <optional>

// The notice alert: keeps its notice, is laid out again by the notice manager for a new orientation and
// reports each showing (notice event 1).
class AnnouncementAlertView : public KXAlertView {
public:
    using KXAlertView::KXAlertView;

    // What the alert's bands and buttons were built from: the notice and its content, the buttons asked
    // for, the style, the orientation and the screen's size.
    struct BuildKey {
        const PushMessageDataModel* model = nullptr;
        std::uint64_t content = 0;
        int style = 0;
        long orientation = 0;
        Platform::CGSize screen;

        bool operator==(const BuildKey& other) const;
    };

    // Builds the bands and buttons again when something they were built from changed; every layout pass
    // places the alert through here, and one that changes nothing keeps the views (and a web body's page).
    void resizeAlertView() override;
    void showWithStyle(int style) override;
    bool canBecomeFirstResponder() const override { return true; }
    BuildKey CurrentBuildKey() const;

    std::shared_ptr<PushMessageDataModel> model;
    // The style the alert was built with; a re-layout keeps it.
    int style = 0;
    // Set by the notice manager's build; none before it and after a build that found no layout.
    std::optional<BuildKey> builtFrom;
};
