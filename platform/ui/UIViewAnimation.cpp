/*
 * Keeps the animation records that sit on views in step with a table of runs, and works out from
 * the records what a view shows at a given time. Run executes a block while NoteChange collects
 * the views it touches, then turns those changes into records that share one run; Add makes a run
 * for a single layer animation. A run ends either through FinishRun, called by a delayed post, or
 * through EndRecord when its last record is taken off early. PresentationOf only reads: it starts
 * from the model values and lays each record's value for the present moment over them.
 */
#include "platform/ui/UIViewAnimation.h"

#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Platform {

namespace {

// A block's animations, or one layer animation: they end together.
struct AnimatorRun {
    // Weak, so a run never keeps a view alive. Run adds a view once even when several of its
    // properties animate.
    std::vector<std::weak_ptr<UIView>> views;
    std::function<void(bool)> completion;
    // Records still on their views.
    int parts = 0;
    // Stays true once any record was taken off early, so a block that moved two views reports
    // false at its end even if the other view finished its way.
    bool cutShort = false;
    bool repeats = false;
    // 0 means no end is scheduled, as for a repeating run that has records.
    MainQueue::DelayedId end = 0;
};

// A view whose properties the running block changes, with what it showed before the first change.
struct AnimatorChange {
    std::weak_ptr<UIView> view;
    // Taken at the first touch and not refreshed, so NoteChange has to be called before the model
    // value is overwritten.
    UIView::Presentation from;
    // Bit set of the kAnimates values: frame and opacity together give 1 | 2 = 3.
    unsigned touched = 0;
};

struct Animator {
    // Starts at 1 because a blockId of 0 marks a record that came from a layer animation. Blocks
    // and layer animations draw from the same counter.
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, AnimatorRun> runs;
    // The changes of the animation block that is running, if any.
    std::vector<AnimatorChange>* block = nullptr;
    // The serial of the first view made inside the outermost block that is running.
    std::uint64_t blockFirstSerial = 0;
};

// Views of statics may go at exit: the animator outlives them.
Animator& TheAnimator() {
    static auto* animator = new Animator();
    return *animator;
}

// These strings serve as keyPath and, for block records, also as key. A layer animation added
// under the key "opacity" is therefore replaced by a block that changes opacity, and the other way
// round.
constexpr const char* kAnimatorFrame = "frame";
constexpr const char* kAnimatorOpacity = "opacity";
constexpr const char* kAnimatorTransform = "transform";
constexpr const char* kAnimatorBackground = "backgroundColor";
// Blocks do not make records for these two paths; they take their value from key frames and change
// just one part of the transform.
constexpr const char* kAnimatorScale = "transform.scale";
constexpr const char* kAnimatorRotation = "transform.rotation";

// A transform as scales, then a rotation, then a translation (shear left out).
struct AnimatorTransformParts {
    double sx = 1.0;
    double sy = 1.0;
    double angle = 0.0;
    double tx = 0.0;
    double ty = 0.0;
};

// The vector (a, b) is where the x axis lands: its length is the x scale and its direction the
// angle. Dividing the determinant by that length gives a signed y scale, so mirroring survives: a
// = -1, d = 1 becomes sx = 1, angle = pi, sy = -1. With an x scale of 0 there is no direction to
// read, so the angle stays 0 and sy is the plain length of (c, d).
AnimatorTransformParts AnimatorDecompose(const CGAffineTransform& t) {
    AnimatorTransformParts parts;
    parts.sx = std::hypot(t.a, t.b);
    if (parts.sx > 0.0) {
        parts.angle = std::atan2(t.b, t.a);
        parts.sy = (t.a * t.d - t.b * t.c) / parts.sx;
    } else {
        parts.sy = std::hypot(t.c, t.d);
    }
    parts.tx = t.tx;
    parts.ty = t.ty;
    return parts;
}

// The translation is written in after the concatenation, so it is neither scaled nor rotated and
// matches what AnimatorDecompose read out.
CGAffineTransform AnimatorCompose(const AnimatorTransformParts& parts) {
    CGAffineTransform t = CGAffineTransform::Concat(CGAffineTransform::Scaling(parts.sx, parts.sy),
                                                    CGAffineTransform::Rotation(parts.angle));
    t.tx = parts.tx;
    t.ty = parts.ty;
    return t;
}

// Built from centre and size alone, so a transform on the view does not leak into a frame record.
// Centre (50, 40) with size 20 x 10 gives origin (40, 35).
CGRect AnimatorUntransformedFrame(const CGPoint& center, const CGSize& size) {
    return {center.x - size.width / 2.0, center.y - size.height / 2.0, size.width, size.height};
}

double AnimatorMix(double from, double to, double progress) {
    // Returning the target itself at the end avoids the rounding error that from + (to - from) can
    // leave.
    return progress >= 1.0 ? to : from + (to - from) * progress;
}

} // namespace

double UIViewAnimation::CurveValue(UIViewAnimationCurve curve, double t) {
    // Times before the start or past the end hold at the curve's end values.
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case UIViewAnimationCurve::kEaseIn:
        return t * t;
    case UIViewAnimationCurve::kEaseOut:
        return t * (2.0 - t);
    case UIViewAnimationCurve::kEaseInOut:
        // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
    case UIViewAnimationCurve::kLinear:
        break;
    }
    return t;
}

CGRect UIViewAnimation::Interpolate(const CGRect& from, const CGRect& to, double progress) {
    return {AnimatorMix(from.origin.x, to.origin.x, progress),
            AnimatorMix(from.origin.y, to.origin.y, progress),
            AnimatorMix(from.size.width, to.size.width, progress),
            AnimatorMix(from.size.height, to.size.height, progress)};
}

CGAffineTransform UIViewAnimation::Interpolate(const CGAffineTransform& from, const CGAffineTransform& to,
                                               double progress) {
    // Equal or finished transforms skip the split into parts, which would drop any shear. A
    // sheared target thus shows its shear only on arrival.
    if (from == to || progress >= 1.0) {
        return to;
    }
    const AnimatorTransformParts a = AnimatorDecompose(from);
    const AnimatorTransformParts b = AnimatorDecompose(to);
    // Both angles come from atan2, so the difference may exceed half a turn. From 170 to -170
    // degrees it is -340; adding a full turn makes it 20, and the view turns the short way through
    // 180.
    double turn = b.angle - a.angle;
    while (turn > M_PI) {
        turn -= 2.0 * M_PI;
    }
    while (turn < -M_PI) {
        turn += 2.0 * M_PI;
    }
    return AnimatorCompose({AnimatorMix(a.sx, b.sx, progress), AnimatorMix(a.sy, b.sy, progress),
                            a.angle + turn * progress, AnimatorMix(a.tx, b.tx, progress),
                            AnimatorMix(a.ty, b.ty, progress)});
}

UIColor UIViewAnimation::Interpolate(const UIColor& from, const UIColor& to, double progress) {
    return {AnimatorMix(from.red, to.red, progress), AnimatorMix(from.green, to.green, progress),
            AnimatorMix(from.blue, to.blue, progress), AnimatorMix(from.alpha, to.alpha, progress)};
}

double UIViewAnimation::KeyFrameValue(const std::vector<double>& values, double progress) {
    if (values.empty()) {
        return 0.0;
    }
    if (values.size() == 1) {
        return values.front();
    }
    // With values {1, 3, 2} and progress 0.75, x is 1.5, the segment is 1 and the result 3 + (2 -
    // 3) * 0.5 = 2.5. At progress 1, x is 2; capping the index at size - 2 keeps values[i + 1] in
    // range and still yields the last value.
    const double x = std::clamp(progress, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(x), values.size() - 2);
    return values[i] + (values[i + 1] - values[i]) * (x - static_cast<double>(i));
}

void UIViewAnimation::NoteChange(UIView& view, unsigned property) {
    std::vector<AnimatorChange>* block = TheAnimator().block;
    if (block == nullptr) {
        return;
    }
    // A view made inside the block, still being made or not shared appears where it is put.
    if (view.m_serial >= TheAnimator().blockFirstSerial) {
        return;
    }
    std::weak_ptr<UIView> weak = view.weak_from_this();
    if (weak.expired()) {
        return;
    }
    for (AnimatorChange& change : *block) {
        // A later change in the same block only adds its bit; the start stays what was shown
        // before the first one.
        if (change.view.lock().get() == &view) {
            change.touched |= property;
            return;
        }
    }
    // The start is the value shown, not the model value: a linear fade from 0 to 1 interrupted
    // halfway starts the next animation at 0.5.
    block->push_back({weak, PresentationOf(view), property});
}

void UIViewAnimation::Run(double duration, double delay, unsigned options,
                          const std::function<void()>& animations, std::function<void(bool)> completion) {
    Animator& animator = TheAnimator();
    std::vector<AnimatorChange> changes;
    // Blocks may nest. An inner call collects into its own list and hands the outer list back, so
    // changes made after it count for the outer block again. The first serial is set by the
    // outermost block alone, so a view made there does not animate in an inner block either.
    std::vector<AnimatorChange>* outer = animator.block;
    const std::uint64_t outerFirstSerial = animator.blockFirstSerial;
    if (outer == nullptr) {
        animator.blockFirstSerial = UIView::LastSerial() + 1;
    }
    animator.block = &changes;
    if (animations) {
        animations();
    }
    animator.block = outer;
    animator.blockFirstSerial = outerFirstSerial;

    const std::uint64_t id = animator.nextId++;
    AnimatorRun run;
    run.completion = std::move(completion);
    run.repeats = (options & UIView::kAnimationRepeat) != 0;
    UIView::Animation base;
    base.duration = duration;
    base.delay = delay;
    base.repeats = run.repeats;
    // The curve sits in bits 16 and 17 of the options: 0x20000 gives the enum value 2.
    base.curve = static_cast<UIViewAnimationCurve>((options >> 16) & 3u);
    // Read after the block has run, and shared by all its records, so they start together.
    base.beginTime = MainQueue::GetInstance().Now();
    base.blockId = id;
    base.runId = id;
    for (const AnimatorChange& change : changes) {
        // A view that was destroyed while the block ran gets no record.
        const std::shared_ptr<UIView> view = change.view.lock();
        if (view == nullptr) {
            continue;
        }
        bool animates = false;
        for (const unsigned property :
             {kAnimatesFrame, kAnimatesOpacity, kAnimatesTransform, kAnimatesBackground}) {
            if ((change.touched & property) == 0) {
                continue;
            }
            const char* keyPath = property == kAnimatesFrame       ? kAnimatorFrame
                                  : property == kAnimatesOpacity   ? kAnimatorOpacity
                                  : property == kAnimatesTransform ? kAnimatorTransform
                                                                   : kAnimatorBackground;
            // Set again: the earlier animation of the property ends; this one starts where it was.
            for (std::size_t i = 0; i < view->m_animations.size();) {
                if (view->m_animations[i].key == keyPath) {
                    EndRecord(*view, i, true);
                } else {
                    ++i;
                }
            }
            UIView::Animation record = base;
            record.key = keyPath;
            record.keyPath = keyPath;
            // Every from and to pair is filled in, but PresentationOf reads only the one that
            // keyPath names. The to values are the model as the block left it, so the last of
            // several assignments counts.
            record.fromFrame = AnimatorUntransformedFrame(change.from.center, change.from.size);
            record.toFrame = AnimatorUntransformedFrame(view->m_center, view->m_bounds.size);
            record.fromAlpha = change.from.alpha;
            record.toAlpha = view->m_alpha;
            record.fromTransform = change.from.transform;
            record.toTransform = view->m_transform;
            record.fromColor = change.from.backgroundColor;
            record.toColor = view->m_backgroundColor;
            // Set to what it was, a property still animates (standing still) and its run still lasts.
            view->m_animations.push_back(std::move(record));
            ++run.parts;
            animates = true;
        }
        if (animates) {
            run.views.push_back(view);
        }
    }
    // A block that changed nothing gets an end even if it asks to repeat, so its completion still
    // arrives after delay + duration. A repeating run with records gets none and lasts until they
    // are taken off. The post carries the id, not a pointer, because the run may be gone by then.
    if (run.parts == 0 || !run.repeats) {
        run.end = MainQueue::GetInstance().PostAfter(delay + duration, [id] { FinishRun(id); });
    }
    animator.runs.emplace(id, std::move(run));
}

void UIViewAnimation::Add(UIView& view, UIView::Animation animation) {
    for (std::size_t i = 0; i < view.m_animations.size();) {
        // An empty key replaces nothing, so several unnamed animations can run side by side on one
        // view.
        if (!animation.key.empty() && view.m_animations[i].key == animation.key) {
            EndRecord(view, i, true);
        } else {
            ++i;
        }
    }
    Animator& animator = TheAnimator();
    const std::uint64_t id = animator.nextId++;
    // Overwrites whatever start time and run id the caller's record carried; its delay, duration
    // and curve stay as given.
    animation.beginTime = MainQueue::GetInstance().Now();
    animation.runId = id;
    AnimatorRun run;
    run.parts = 1;
    run.repeats = animation.repeats;
    run.views.push_back(view.weak_from_this());
    if (!run.repeats) {
        run.end =
            MainQueue::GetInstance().PostAfter(animation.delay + animation.duration, [id] { FinishRun(id); });
    }
    view.m_animations.push_back(std::move(animation));
    animator.runs.emplace(id, std::move(run));
}

void UIViewAnimation::EndRecord(UIView& view, std::size_t index, bool removed) {
    // Copied out first, since the erase below destroys the record.
    const std::uint64_t runId = view.m_animations[index].runId;
    view.m_animations.erase(view.m_animations.begin() + static_cast<std::ptrdiff_t>(index));
    Animator& animator = TheAnimator();
    const auto found = animator.runs.find(runId);
    // After Reset a view can still carry records whose run is gone; taking the record off is then
    // all there is to do.
    if (found == animator.runs.end()) {
        return;
    }
    AnimatorRun& run = found->second;
    --run.parts;
    run.cutShort = run.cutShort || removed;
    // A run whose views went quietly keeps its time: its completion still comes at the end.
    if (run.parts > 0 || (!removed && !run.repeats)) {
        return;
    }
    if (run.end != 0) {
        MainQueue::GetInstance().CancelDelayed(run.end);
    }
    // Moved out before the erase, which destroys the run that the reference points to.
    std::function<void(bool)> completion = std::move(run.completion);
    animator.runs.erase(found);
    // A repeating run whose last view went away ends here without any call to its completion.
    if (completion && removed) {
        // Posted rather than called, because callers are looping over the view's records by index
        // and a completion could change them.
        MainQueue::GetInstance().Post([completion = std::move(completion)] { completion(false); });
    }
}

// A run that merely waits to call its completion, with no records left, does not count.
bool UIViewAnimation::IsAnimating() {
    const Animator& animator = TheAnimator();
    return std::any_of(animator.runs.begin(), animator.runs.end(),
                       [](const auto& entry) { return entry.second.parts > 0; });
}

void UIViewAnimation::RemoveAll(UIView& view) {
    // Each call erases one record, so the loop ends; working from the back moves no other record.
    while (!view.m_animations.empty()) {
        EndRecord(view, view.m_animations.size() - 1, true);
    }
}

void UIViewAnimation::ViewGone(UIView& view) {
    while (!view.m_animations.empty()) {
        // Passing false leaves cutShort alone, so a timed run can still complete with true.
        EndRecord(view, view.m_animations.size() - 1, false);
    }
}

void UIViewAnimation::FinishRun(std::uint64_t id) {
    Animator& animator = TheAnimator();
    const auto found = animator.runs.find(id);
    if (found == animator.runs.end()) {
        return;
    }
    // Taken out of the table before the completion runs, which may itself start animations or end
    // others.
    AnimatorRun run = std::move(found->second);
    animator.runs.erase(found);
    for (const std::weak_ptr<UIView>& weak : run.views) {
        if (const std::shared_ptr<UIView> view = weak.lock()) {
            // Matches by run id, so records of other runs on the same view stay.
            std::erase_if(view->m_animations, [id](const UIView::Animation& a) { return a.runId == id; });
        }
    }
    if (run.completion) {
        run.completion(!run.cutShort);
    }
}

UIView::Presentation UIViewAnimation::PresentationOf(const UIView& view) {
    // Records are applied in the order they were added: for one property the later record wins,
    // and scale or rotation builds on the transform reached so far.
    UIView::Presentation shown{view.m_center, view.m_bounds.size, view.m_alpha, view.m_transform,
                               view.m_backgroundColor};
    if (view.m_animations.empty()) {
        return shown;
    }
    const double now = MainQueue::GetInstance().Now();
    for (const UIView::Animation& animation : view.m_animations) {
        // Guards the division below; the model value shows instead.
        if (animation.duration <= 0.0) {
            continue;
        }
        // Waiting for its delay, an animation shows its start.
        double t = std::max(0.0, (now - animation.beginTime - animation.delay) / animation.duration);
        if (animation.repeats) {
            // Keeps the fraction of the current round: 2.25 becomes 0.25. The delay is waited out
            // once, before the first round.
            t -= std::floor(t);
        } else if (t > 1.0 - 1e-9) {
            // Over, waiting for the queue to end it: the model shows.
            continue;
        }
        const double progress = CurveValue(animation.curve, t);
        const std::string& path = animation.keyPath;
        if (path == kAnimatorFrame) {
            const CGRect at = Interpolate(animation.fromFrame, animation.toFrame, progress);
            // The presentation holds centre and size, so the frame is turned back into them.
            shown.center = {at.GetMidX(), at.GetMidY()};
            shown.size = at.size;
        } else if (path == kAnimatorOpacity) {
            // A block's opacity runs from and to the values it saw; a layer's through its key frames.
            shown.alpha = animation.blockId != 0 || animation.values.empty()
                              ? AnimatorMix(animation.fromAlpha, animation.toAlpha, progress)
                              : KeyFrameValue(animation.values, progress);
        } else if (path == kAnimatorTransform) {
            shown.transform = Interpolate(animation.fromTransform, animation.toTransform, progress);
        } else if (path == kAnimatorBackground) {
            shown.backgroundColor = Interpolate(animation.fromColor, animation.toColor, progress);
        } else if ((path == kAnimatorScale || path == kAnimatorRotation) && !animation.values.empty()) {
            AnimatorTransformParts parts = AnimatorDecompose(shown.transform);
            const double value = KeyFrameValue(animation.values, progress);
            if (path == kAnimatorScale) {
                // Replaces the scale on both axes instead of multiplying it: a view scaled by 2
                // with a key frame value of 1.5 shows 1.5. Rotation and translation are kept.
                parts.sx = parts.sy = value;
            } else {
                parts.angle = value;
            }
            shown.transform = AnimatorCompose(parts);
        }
    }
    return shown;
}

void UIViewAnimation::Reset() {
    Animator& animator = TheAnimator();
    // A completion may hold the last reference to views with records of their own: they go once the
    // animator holds no run any more, so that their going finds none.
    std::map<std::uint64_t, AnimatorRun> runs = std::move(animator.runs);
    // A moved-from map is valid but not guaranteed empty. nextId is deliberately not restarted
    // here: ends still queued carry old ids, which must not match a new run.
    animator.runs.clear();
    animator.block = nullptr;
    animator.blockFirstSerial = 0;
    runs.clear();
}

} // namespace Platform
