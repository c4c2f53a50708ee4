#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIView.h"

#include <memory>

namespace Platform {

// Interface orientation masks: 1 shifted left by the orientation.
enum UIInterfaceOrientationMask : unsigned long {
    kUIInterfaceOrientationMaskPortrait = 1ul << 1,
    kUIInterfaceOrientationMaskPortraitUpsideDown = 1ul << 2,
    kUIInterfaceOrientationMaskLandscapeRight = 1ul << 3,
    kUIInterfaceOrientationMaskLandscapeLeft = 1ul << 4,
    kUIInterfaceOrientationMaskAll = (1ul << 1) | (1ul << 2) | (1ul << 3) | (1ul << 4),
};

// How a presented controller comes on screen.
enum class UIModalTransitionStyle {
    kCoverVertical = 0,
    kFlipHorizontal = 1,
    kCrossDissolve = 2,
    kPartialCurl = 3
};

// A view controller: owns its view (made by loadView on first use) and names the orientations it takes.
class UIViewController : public UIObject {
public:
    UIViewController() = default;
    ~UIViewController() override = default;
    UIViewController(const UIViewController&) = delete;
    UIViewController& operator=(const UIViewController&) = delete;

    // Made by loadView when first asked.
    const std::shared_ptr<UIView>& view();
    void setView(std::shared_ptr<UIView> view) { m_view = std::move(view); }
    bool isViewLoaded() const { return m_view != nullptr; }

    UIModalTransitionStyle modalTransitionStyle() const { return m_transitionStyle; }
    void setModalTransitionStyle(UIModalTransitionStyle style) { m_transitionStyle = style; }

    virtual unsigned long supportedInterfaceOrientations() const { return kUIInterfaceOrientationMaskAll; }
    virtual bool shouldAutorotateToInterfaceOrientation(long orientation) const {
        return (supportedInterfaceOrientations() & (1ul << orientation)) != 0;
    }

protected:
    // A plain view of the screen's bounds unless a subclass makes its own.
    virtual void loadView();

private:
    std::shared_ptr<UIView> m_view;
    UIModalTransitionStyle m_transitionStyle = UIModalTransitionStyle::kCoverVertical;
};

} // namespace Platform
