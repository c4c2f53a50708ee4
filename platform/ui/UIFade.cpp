/*
 * Runs alpha fades that hold their view only weakly, so a pending fade does not keep it alive.
 * OutAfter chains an optional wait, the fade and the finish call.
 */
#include "platform/ui/UIFade.h"

#include "platform/foundation/MainQueue.h"

#include <algorithm>

namespace Platform {

void UIFade::In(const std::weak_ptr<UIView>& view, double seconds) {
    const std::weak_ptr<UIView> weak = view;
    UIView::Animate(seconds, 0.0, 0, [weak] {
        if (const std::shared_ptr<UIView> self = weak.lock()) {
            self->setAlpha(1.0);
        }
    });
}

void UIFade::OutAfter(const std::weak_ptr<UIView>& view, bool animated, double delay, double seconds,
                      std::function<bool()> current, std::function<void()> finish) {
    delay = std::max(0.0, delay);
    const auto done = [current, finish] {
        if (current()) {
            finish();
        }
    };
    if (!animated) {
        if (delay <= 0.0) {
            // Without a delay finish runs inside this call and current is not asked.
            finish();
        } else {
            MainQueue::GetInstance().PostAfter(delay, done);
        }
        return;
    }
    const std::weak_ptr<UIView> weak = view;
    const double end = MainQueue::GetInstance().Now() + delay + seconds;
    const auto fade = [weak, current, finish, done, end] {
        if (weak.expired() || !current()) {
            return;
        }
        // With delay 1 and seconds 0.5, a call arriving 0.2 late leaves a fade of 0.3. One
        // arriving 0.5 or more late finishes at once.
        const double left = end - MainQueue::GetInstance().Now();
        if (left <= 0.0) {
            finish();
            return;
        }
        UIView::Animate(
            left, 0.0, 0,
            [weak] {
                if (const std::shared_ptr<UIView> self = weak.lock()) {
                    // The hide may be called off during the fade, so done asks current again
                    // before finishing.
                    self->setAlpha(0.0);
                }
            },
            [done](bool) { done(); });
    };
    if (delay <= 0.0) {
        fade();
    } else {
        MainQueue::GetInstance().PostAfter(delay, fade);
    }
}

} // namespace Platform
