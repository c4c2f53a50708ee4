/*
 * Links view controllers into two structures, parent with children and presenter with presented,
 * and moves their views on and off screen to match. Downward links are shared pointers that own,
 * upward links are raw pointers, so whoever drops a downward link also clears the upward one.
 * Views are loaded at first use through view(), while code that only tidies up checks whether one
 * is loaded. Transitions change the links at once and let the view follow, with the remaining work
 * done in the animation's completion.
 */
#include "platform/ui/UIViewController.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScreenFacts.h"

namespace Platform {

// Children and the presented controller may be held elsewhere and outlive this one, so their raw
// pointers back are cleared here.
UIViewController::~UIViewController() {
    for (const std::shared_ptr<UIViewController>& child : m_children) {
        child->m_parent = nullptr;
    }
    if (m_presented != nullptr) {
        m_presented->m_presenting = nullptr;
        if (m_presented->isViewLoaded()) {
            m_presented->m_view->removeFromSuperview();
        }
    }
    // The view may have been given to another controller since; its back pointer is cleared only
    // if it still names this one.
    if (m_view != nullptr && m_view->m_controller == this) {
        m_view->m_controller = nullptr;
    }
}

// Never returns null: if loadView leaves no view, an empty one is made. The back pointer is set
// here because loadView may assign m_view directly. The result refers to the member itself, so a
// later setView changes what it shows.
const std::shared_ptr<UIView>& UIViewController::view() {
    if (m_view == nullptr) {
        loadView();
        if (m_view == nullptr) {
            m_view = std::make_shared<UIView>();
        }
        m_view->m_controller = this;
    }
    return m_view;
}

// Passing null unloads the view, and the next call to view() runs loadView again. The old view is
// not taken off its superview.
void UIViewController::setView(std::shared_ptr<UIView> view) {
    if (m_view != nullptr && m_view->m_controller == this) {
        m_view->m_controller = nullptr;
    }
    m_view = std::move(view);
    if (m_view != nullptr) {
        m_view->m_controller = this;
    }
}

// Serves transitions that have no slide to hang a completion on. The completion goes through the
// queue even when nothing is animated.
void UIViewController::RunAfterTransition(bool animated, std::function<void()> completion) {
    if (!completion) {
        return;
    }
    MainQueue& queue = MainQueue::GetInstance();
    if (animated) {
        queue.PostAfter(kPresentSeconds, std::move(completion));
    } else {
        queue.Post(std::move(completion));
    }
}

bool UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller,
                                             bool animated, std::function<void()> completion) {
    // A refusal drops the completion uncalled. One controller presents at most one other, and a
    // controller has at most one presenter.
    if (controller == nullptr || controller.get() == this || m_presented != nullptr ||
        controller->m_presenting != nullptr) {
        return false;
    }
    // Linked before any view is loaded or the hook is called, so a further present on this
    // controller from within those calls is refused.
    m_presented = controller;
    controller->m_presenting = this;
    // Over the presenter's whole window.
    UIView* cover = view().get();
    while (cover->superview() != nullptr) {
        cover = cover->superview();
    }
    const std::shared_ptr<UIView>& presentedView = controller->view();
    // A slide still under way (a dismissal) ends here.
    presentedView->removeAllAnimations();
    // With a cover of 320 x 480, the view starts at y = 480 when animated and slides to y = 0.
    const CGRect place = cover->bounds();
    // Animated, it comes up from just below the cover.
    presentedView->setFrame(animated ? place.Offset(0.0, place.size.height) : place);
    // It covers the window at any size.
    presentedView->setAutoresizingMask(UIView::kFlexibleWidth | UIView::kFlexibleHeight);
    cover->addSubview(presentedView);
    // Told at the start of the slide; an animated dismissal tells the hook at its end.
    if (m_presentationHook) {
        m_presentationHook(controller, true);
    }
    if (!animated) {
        RunAfterTransition(false, std::move(completion));
        return true;
    }
    const std::weak_ptr<UIView> sliding = presentedView;
    // The starting frame was set outside the block, so only the move to the final place animates.
    // The completion ignores the finished flag and runs even if the slide is cut short.
    UIView::Animate(
        kPresentSeconds, 0.0, UIView::kAnimationCurveEaseInOut,
        [sliding, place] {
            if (const std::shared_ptr<UIView> view = sliding.lock()) {
                view->setFrame(place);
            }
        },
        [completion = std::move(completion)](bool) {
            if (completion) {
                completion();
            }
        });
    return true;
}

bool UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    // Called on a controller that presents nothing, this passes the request to its presenter,
    // which then dismisses it. With no presenter either, the result is false and the completion is
    // dropped.
    if (m_presented == nullptr) {
        return m_presenting != nullptr &&
               m_presenting->dismissViewControllerAnimated(animated, std::move(completion));
    }
    // Held until the view is off: this may be the last reference.
    std::shared_ptr<UIViewController> presented = std::move(m_presented);
    // Both links are cut before the slide begins, so something new, even the same controller, can
    // be presented while the old view is still leaving.
    presented->m_presenting = nullptr;
    // Reads m_view directly so that a view is not loaded just to be taken off.
    const std::shared_ptr<UIView> leaving = presented->isViewLoaded() ? presented->m_view : nullptr;
    if (!animated || leaving == nullptr || leaving->superview() == nullptr) {
        if (leaving != nullptr) {
            leaving->removeFromSuperview();
        }
        if (m_presentationHook) {
            m_presentationHook(presented, false);
        }
        // If animation was asked for but there was no view on screen to slide, the completion
        // still waits the usual transition time.
        RunAfterTransition(animated, std::move(completion));
        return true;
    }
    // Animated, the view goes down off its cover and leaves it at the end, unless it came up again.
    const CGRect away = leaving->frame().Offset(0.0, leaving->superview()->bounds().size.height);
    // The completion holds the dismissed controller until the slide is over, but the presenter
    // only by raw pointer. The weak copy of m_alive tells whether that pointer may still be used.
    UIView::Animate(
        kPresentSeconds, 0.0, UIView::kAnimationCurveEaseInOut, [leaving, away] { leaving->setFrame(away); },
        [alive = std::weak_ptr<int>(m_alive), self = this, presented,
         completion = std::move(completion)](bool) {
            // A presenter here means the controller was presented again during the slide; its view
            // then has to stay.
            if (presented->m_presenting == nullptr && presented->m_view != nullptr) {
                presented->m_view->removeFromSuperview();
            }
            // The hook is skipped if the presenter now presents something else, or is gone.
            if (!alive.expired() && self->m_presentationHook && self->m_presented == nullptr) {
                self->m_presentationHook(presented, false);
            }
            if (completion) {
                completion();
            }
        });
    return true;
}

// The old parent is left first, with its callback, then the will-move call comes while m_parent is
// still null, and only then are the links set. The did-move call for the new parent is not made
// here, so it falls to the caller, as in UIKit.
void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child) {
    if (child == nullptr || child.get() == this || child->m_parent == this) {
        return;
    }
    // Held while it moves: the old parent may hold the last reference.
    const std::shared_ptr<UIViewController> moving = child;
    if (moving->m_parent != nullptr) {
        moving->removeFromParentViewController();
    }
    moving->willMoveToParentViewController(this);
    m_children.push_back(moving);
    moving->m_parent = this;
}

void UIViewController::removeFromParentViewController() {
    UIViewController* parent = m_parent;
    if (parent == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<UIViewController>>& siblings = parent->m_children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            // This may be the last reference: keep it until the call is over.
            const std::shared_ptr<UIViewController> self = *it;
            siblings.erase(it);
            // Cleared before the callback, so the callback already sees no parent.
            m_parent = nullptr;
            self->didMoveToParentViewController(nullptr);
            return;
        }
    }
    // Reached when the parent's list does not hold this controller; the link is dropped without a
    // callback.
    m_parent = nullptr;
}

bool UIViewController::transitionFromViewController(const std::shared_ptr<UIViewController>& from,
                                                    const std::shared_ptr<UIViewController>& to,
                                                    double duration, UIViewAnimationCurve curve,
                                                    std::function<void()> animations,
                                                    std::function<void(bool)> completion) {
    // Both must be children of this controller and the outgoing view must be on a superview.
    // Otherwise neither the animations nor the completion is called.
    if (from == nullptr || to == nullptr || from == to || from->m_parent != this || to->m_parent != this ||
        !from->isViewLoaded() || from->m_view->superview() == nullptr) {
        return false;
    }
    // A strong reference keeps the shared superview alive through the call; shared_from_this needs
    // it to be owned by a shared pointer.
    const std::shared_ptr<UIView> stage = from->m_view->superview()->shared_from_this();
    const std::shared_ptr<UIView>& incoming = to->view();
    // Added before the animation block, so the adding itself is not part of it. A view already on
    // the stage is not added again.
    if (incoming->superview() != stage.get()) {
        stage->addSubview(incoming);
    }
    // Both views are captured weakly, so a pending completion does not keep them alive.
    const std::weak_ptr<UIView> outgoing = from->m_view;
    UIView::Animate(duration, 0.0, UIView::OptionsForCurve(curve), animations,
                    [outgoing, incoming = std::weak_ptr<UIView>(incoming),
                     completion = std::move(completion)](bool done) {
                        const std::shared_ptr<UIView> out = outgoing.lock();
                        const std::shared_ptr<UIView> in = incoming.lock();
                        // The outgoing view leaves unless the incoming one is the same view.
                        if (out != nullptr && out != in) {
                            // Happens whether or not the animation ran to its end; the caller
                            // learns which from the flag passed on.
                            out->removeFromSuperview();
                        }
                        if (completion) {
                            completion(done);
                        }
                    });
    return true;
}

// Fills the screen from the origin. It assigns m_view directly and leaves the back pointer to
// view(), which calls it.
void UIViewController::loadView() {
    const ScreenFacts& screen = ScreenFacts::GetInstance();
    m_view = std::make_shared<UIView>(CGRect(0.0, 0.0, screen.GetWidth(), screen.GetHeight()));
}

void UIViewController::setPresentationHook(PresentationHook hook) {
    // An empty hook switches the notices off, since each call tests it first.
    m_presentationHook = std::move(hook);
}

} // namespace Platform
