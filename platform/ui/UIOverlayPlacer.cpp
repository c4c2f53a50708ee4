#include "platform/ui/UIOverlayPlacer.h"

#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIView.h"

#include <algorithm>

namespace Platform {

void UIOverlayPlacer::Collect(UIView& view, const CGRect& area, const CGPoint& origin, bool visible,
                              std::vector<std::shared_ptr<UIView>>& seen) {
    const bool here = visible && !view.isHidden() && view.alpha() > 0.0;
    if (auto* overlay = dynamic_cast<UIOverlayView*>(&view)) {
        CGRect frame = view.PresentedFrameInRoot();
        frame.origin.x += origin.x;
        frame.origin.y += origin.y;
        const bool inside = frame.origin.x < area.origin.x + area.size.width &&
                            frame.origin.x + frame.size.width > area.origin.x &&
                            frame.origin.y < area.origin.y + area.size.height &&
                            frame.origin.y + frame.size.height > area.origin.y;
        overlay->Place(frame, here && inside);
        seen.push_back(view.shared_from_this());
    }
    for (const std::shared_ptr<UIView>& subview : view.subviews()) {
        Collect(*subview, area, origin, here, seen);
    }
}

void UIOverlayPlacer::Place(const std::vector<UIView*>& roots, const CGRect& area, const CGPoint& origin) {
    std::vector<std::shared_ptr<UIView>> seen;
    for (UIView* root : roots) {
        if (root != nullptr) {
            Collect(*root, area, origin, true, seen);
        }
    }
    // What was placed before and is not in the trees any more goes off screen.
    for (const std::weak_ptr<UIView>& weak : m_placed) {
        const std::shared_ptr<UIView> view = weak.lock();
        if (view != nullptr && std::find(seen.begin(), seen.end(), view) == seen.end()) {
            CGRect frame = view->PresentedFrameInRoot();
            frame.origin.x += origin.x;
            frame.origin.y += origin.y;
            static_cast<UIOverlayView&>(*view).Place(frame, false);
        }
    }
    m_placed.assign(seen.begin(), seen.end());
}

} // namespace Platform
