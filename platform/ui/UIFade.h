#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

namespace Platform {

// The fades of the waiting panels (the progress indicator, the tip), on the main queue's clock through the
// one animator. Main thread only.
class UIFade {
public:
    // Fades the view in from where it is shown over `seconds`.
    static void In(const std::weak_ptr<UIView>& view, double seconds);
    // After `delay`: animated, fades the view out over `seconds` so that the fade ends at delay + seconds
    // from now even when the delayed call comes late, then calls `finish`; not animated, calls `finish`
    // (at once when there is no delay). Each step first asks `current` whether this hide still stands (a
    // show or a later hide calls it off).
    static void OutAfter(const std::weak_ptr<UIView>& view, bool animated, double delay, double seconds,
                         std::function<bool()> current, std::function<void()> finish);
};

} // namespace Platform
