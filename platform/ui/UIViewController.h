#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewAnimation.h"

#include <functional>
#include <memory>
#include <vector>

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
    ~UIViewController() override;
    UIViewController(const UIViewController&) = delete;
    UIViewController& operator=(const UIViewController&) = delete;

    // Made by loadView when first asked.
    const std::shared_ptr<UIView>& view();
    void setView(std::shared_ptr<UIView> view);
    bool isViewLoaded() const { return m_view != nullptr; }

    // Presentation: the presented controller's view covers the presenter's window (the presenter's own view
    // when it is in none), at any size (flexible width and height). Animated, the view slides up from just
    // below the cover over kPresentSeconds of the main queue's clock (UIView::Animate) and the completion
    // runs at the end; unanimated it is there at once and the completion runs on the queue's next turn. A
    // controller presents one at a time: a second presentation, or presenting one that is presented
    // elsewhere, is refused (false) and its completion never runs.
    static constexpr double kPresentSeconds = 0.3;
    bool presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                               std::function<void()> completion);
    // Dismisses the controller this one presents, or else this one from its presenter: at once nothing is
    // presented any more; animated, the view slides down off its cover over kPresentSeconds and leaves it
    // (and the presentation hook hears of it) at the end, unless it was presented again meanwhile. The
    // completion runs as for presenting. False when there is nothing to dismiss.
    bool dismissViewControllerAnimated(bool animated, std::function<void()> completion);
    const std::shared_ptr<UIViewController>& presentedViewController() const { return m_presented; }
    UIViewController* presentingViewController() const { return m_presenting; }

    UIModalTransitionStyle modalTransitionStyle() const { return m_transitionStyle; }
    void setModalTransitionStyle(UIModalTransitionStyle style) { m_transitionStyle = style; }

    virtual unsigned long supportedInterfaceOrientations() const { return kUIInterfaceOrientationMaskAll; }
    virtual bool shouldAutorotateToInterfaceOrientation(long orientation) const {
        return (supportedInterfaceOrientations() & (1ul << orientation)) != 0;
    }

    // The view is about to leave its window (a window's root controller being replaced).
    virtual void viewWillDisappear() {}

    // Child controllers. Adding tells the child it will move here (a child of another parent leaves that one
    // first; adding one twice changes nothing); removing tells it it moved to none. The parent's own views
    // are the caller's business, as are the two remaining calls around a move.
    void addChildViewController(const std::shared_ptr<UIViewController>& child);
    void removeFromParentViewController();
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return m_children; }
    UIViewController* parentViewController() const { return m_parent; }
    virtual void willMoveToParentViewController(UIViewController* /*parent*/) {}
    virtual void didMoveToParentViewController(UIViewController* /*parent*/) {}
    // Swaps one child's view for another's: the incoming view joins the outgoing one's superview, the
    // animation block sets where both end, and the screen shows them moving there over `duration` seconds
    // of the main queue's clock (UIView::Animate); at the end the outgoing view leaves its superview and the
    // completion runs. Refused (false, nothing runs) unless both are distinct children of
    // this one and the outgoing view is on screen in some superview.
    bool transitionFromViewController(const std::shared_ptr<UIViewController>& from,
                                      const std::shared_ptr<UIViewController>& to, double duration,
                                      UIViewAnimationCurve curve, std::function<void()> animations,
                                      std::function<void(bool)> completion);

    // Told when a controller comes on screen over this one (true) and when it leaves (false): the desktop
    // shows what a controller presents in a window of its own.
    using PresentationHook =
        std::function<void(const std::shared_ptr<UIViewController>& presented, bool shown)>;
    void setPresentationHook(PresentationHook hook);

protected:
    // A plain view of the screen's bounds unless a subclass makes its own.
    virtual void loadView();

private:
    static void RunAfterTransition(bool animated, std::function<void()> completion);

    std::shared_ptr<UIView> m_view;
    std::shared_ptr<UIViewController> m_presented;
    UIViewController* m_presenting = nullptr;
    UIModalTransitionStyle m_transitionStyle = UIModalTransitionStyle::kCoverVertical;
    std::vector<std::shared_ptr<UIViewController>> m_children;
    UIViewController* m_parent = nullptr;
    PresentationHook m_presentationHook;
    // Lets a dismissal's end know whether this controller is still there.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace Platform
