#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>

namespace Platform {

// A thin bar filled from the left to its progress (0 to 1) in the tint colour, over the track colour.
class UIProgressView : public UIView {
public:
    explicit UIProgressView(const CGRect& frame);

    float progress() const { return m_progress; }
    // Clamped to 0..1. The fill follows at once: `animated` only says how the caller wanted it shown.
    void setProgress(float progress, bool animated);
    void setProgressTintColor(const UIColor& color);
    void setTrackTintColor(const UIColor& color) { setBackgroundColor(color); }
    // The fill: a subview as high as the bar and progress × its width wide.
    const UIView& fillView() const { return *m_fill; }
    void layoutSubviews() override;

private:
    std::shared_ptr<UIView> m_fill;
    float m_progress = 0.0f;
};

// A text-only tip over a view: a rounded dark box with one centred line of white text. It fades in and out
// over kFadeSeconds on the main queue's clock; a hide may wait a delay first, and a show cancels a hide
// still waiting. Set to leave its superview when hidden, it does so once the fade is over.
class UITipView : public UIView {
public:
    static constexpr double kFadeSeconds = 0.3;

    explicit UITipView(const CGRect& frame);

    UILabel& label() { return *m_label; }
    const UILabel& label() const { return *m_label; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    void show(bool animated);
    void hide(bool animated, double afterDelay);
    // Shown and no hide finished since.
    bool isShowing() const { return m_showing; }
    void layoutSubviews() override;

private:
    void FinishHide();

    std::shared_ptr<UILabel> m_label;
    bool m_removeOnHide = false;
    bool m_showing = false;
    std::uint64_t m_generation = 0;
};

} // namespace Platform
