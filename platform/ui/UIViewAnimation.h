#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

// The view layer's one animator, on the main queue's clock. Every animation is a record on its view
// (UIView::Animation): block animations (UIView::Animate) make one per property a block changed, layer
// animations are added as they are. What the screen shows is evaluated from the records at the clock's
// present value (UIView::presentation), so a frame painted at any moment shows the in-flight values and a
// test clock set to a moment shows exactly that moment; the model values are the end state from the start.
// Each run that ends ends on the queue at its delay + duration (a test clock moved by the whole duration
// ends it in one drain), removes its records and calls its completion with true; a repeating run starts
// over until removed. A record removed before its end (removeAllAnimations, another of the same key, a
// block setting the property again) ends where the model stands, and its run completes with false once
// none of its records is left. A view that goes away takes its records with it quietly. Main thread only.
class UIViewAnimation {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;
    // The properties a block may move.
    static constexpr unsigned kAnimatesFrame = 1;
    static constexpr unsigned kAnimatesOpacity = 2;
    static constexpr unsigned kAnimatesTransform = 4;
    static constexpr unsigned kAnimatesBackground = 8;

    // The share of the way done at `t` (0 to 1) of the time.
    static double CurveValue(UIViewAnimationCurve curve, double t);
    // Where a frame is at `progress` of the way from `from` to `to`.
    static CGRect Interpolate(const CGRect& from, const CGRect& to, double progress);
    // Where a transform is at `progress` of the way, its scales, rotation (the shorter way round) and
    // translation each moving evenly.
    static CGAffineTransform Interpolate(const CGAffineTransform& from, const CGAffineTransform& to,
                                         double progress);
    // Where a colour is at `progress` of the way, each channel moving evenly.
    static UIColor Interpolate(const UIColor& from, const UIColor& to, double progress);
    // The value at `progress` of evenly spaced key frames.
    static double KeyFrameValue(const std::vector<double>& values, double progress);
    // Whether some view shows an animation under way (or waiting out its delay): what the screen shows then
    // moves with the clock alone.
    static bool IsAnimating();

private:
    friend class UIView;

    static void Run(double duration, double delay, unsigned options, const std::function<void()>& animations,
                    std::function<void(bool)> completion);
    static void Add(UIView& view, UIView::Animation animation);
    static void RemoveAll(UIView& view);
    static void NoteChange(UIView& view, unsigned property);
    static void ViewGone(UIView& view);
    static UIView::Presentation PresentationOf(const UIView& view);
    static void Reset();

    // Takes the record at `index` off its view; `removed` when it ends before its time.
    static void EndRecord(UIView& view, std::size_t index, bool removed);
    static void FinishRun(std::uint64_t id);
};

} // namespace Platform
