#include "platform/ui/UIViewAnimation.h"

#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

struct ViewAnimationTrack {
    std::weak_ptr<UIView> view;
    CGRect fromFrame;
    CGRect toFrame;
    double fromAlpha;
    double toAlpha;
};

struct ViewAnimationRun {
    std::vector<ViewAnimationTrack> tracks;
    UIViewAnimationCurve curve = UIViewAnimationCurve::kEaseInOut;
    double start = 0.0;
    double duration = 0.0;
    std::function<void(bool)> completion;
};

void CollectViewAnimationTree(const std::shared_ptr<UIView>& view, std::vector<ViewAnimationTrack>& out) {
    out.push_back({view, view->frame(), view->frame(), view->alpha(), view->alpha()});
    for (const std::shared_ptr<UIView>& subview : view->subviews()) {
        CollectViewAnimationTree(subview, out);
    }
}

void ApplyViewAnimation(ViewAnimationRun& run, double progress) {
    for (const ViewAnimationTrack& track : run.tracks) {
        const std::shared_ptr<UIView> view = track.view.lock();
        if (view == nullptr) {
            continue;
        }
        view->setFrame(UIViewAnimation::Interpolate(track.fromFrame, track.toFrame, progress));
        view->setAlpha(track.fromAlpha + (track.toAlpha - track.fromAlpha) * progress);
    }
}

void StepViewAnimation(const std::shared_ptr<ViewAnimationRun>& run) {
    MainQueue::GetInstance().PostAfter(UIViewAnimation::kStepSeconds, [run] {
        const double elapsed = MainQueue::GetInstance().Now() - run->start;
        // A clock moved by exactly the duration may land a rounding error short of it.
        double t = std::clamp(elapsed / run->duration, 0.0, 1.0);
        if (t > 1.0 - 1e-9) {
            t = 1.0;
        }
        ApplyViewAnimation(*run, UIViewAnimation::CurveValue(run->curve, t));
        if (t < 1.0) {
            StepViewAnimation(run);
            return;
        }
        if (run->completion) {
            run->completion(true);
        }
    });
}

bool SameViewAnimationFrame(const CGRect& a, const CGRect& b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

} // namespace

double UIViewAnimation::CurveValue(UIViewAnimationCurve curve, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case UIViewAnimationCurve::kEaseIn:
        return t * t;
    case UIViewAnimationCurve::kEaseOut:
        return t * (2.0 - t);
    case UIViewAnimationCurve::kEaseInOut:
        return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
    case UIViewAnimationCurve::kLinear:
        break;
    }
    return t;
}

CGRect UIViewAnimation::Interpolate(const CGRect& from, const CGRect& to, double progress) {
    const auto mix = [progress](double a, double b) { return progress >= 1.0 ? b : a + (b - a) * progress; };
    return {mix(from.origin.x, to.origin.x), mix(from.origin.y, to.origin.y),
            mix(from.size.width, to.size.width), mix(from.size.height, to.size.height)};
}

void UIViewAnimation::animateWithDuration(const std::shared_ptr<UIView>& root, double duration,
                                          UIViewAnimationCurve curve, const std::function<void()>& animations,
                                          std::function<void(bool)> completion) {
    auto run = std::make_shared<ViewAnimationRun>();
    run->curve = curve;
    run->duration = duration;
    run->completion = std::move(completion);
    if (root != nullptr) {
        CollectViewAnimationTree(root, run->tracks);
    }
    if (animations) {
        animations();
    }
    // Keep the views the block moved, each back at its start.
    std::vector<ViewAnimationTrack> moved;
    for (ViewAnimationTrack& track : run->tracks) {
        const std::shared_ptr<UIView> view = track.view.lock();
        if (view == nullptr) {
            continue;
        }
        track.toFrame = view->frame();
        track.toAlpha = view->alpha();
        if (SameViewAnimationFrame(track.fromFrame, track.toFrame) && track.fromAlpha == track.toAlpha) {
            continue;
        }
        moved.push_back(track);
    }
    run->tracks = std::move(moved);
    if (duration <= 0.0) {
        MainQueue::GetInstance().Post([run] {
            if (run->completion) {
                run->completion(true);
            }
        });
        return;
    }
    ApplyViewAnimation(*run, 0.0);
    run->start = MainQueue::GetInstance().Now();
    StepViewAnimation(run);
}

} // namespace Platform
