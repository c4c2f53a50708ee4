#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

namespace Platform {

// How an animation's progress follows its time.
enum class UIViewAnimationCurve { kEaseInOut = 0, kEaseIn = 1, kEaseOut = 2, kLinear = 3 };

// Animations of the view layer on the main queue's clock. The block sets the end state of views under a
// root; every view of that tree whose frame or alpha it changed goes back to where it was and moves to the
// end state over the duration, one step per kStepSeconds of the clock, so a test clock moved by the whole
// duration ends the animation in one drain. Views the block adds are not animated. The completion runs
// after the last step, with true; a duration of 0 or less ends on the queue's next turn. Main thread only.
class UIViewAnimation {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;

    static void animateWithDuration(const std::shared_ptr<UIView>& root, double duration,
                                    UIViewAnimationCurve curve, const std::function<void()>& animations,
                                    std::function<void(bool)> completion);
    // The share of the way done at `t` (0 to 1) of the time.
    static double CurveValue(UIViewAnimationCurve curve, double t);
    // Where a frame is at `progress` of the way from `from` to `to`.
    static CGRect Interpolate(const CGRect& from, const CGRect& to, double progress);
};

} // namespace Platform
