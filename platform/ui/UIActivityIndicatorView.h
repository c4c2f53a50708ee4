#pragma once

#include "platform/ui/UIView.h"

namespace Platform {

enum class UIActivityIndicatorViewStyle { kWhiteLarge = 0, kWhite = 1, kGray = 2 };

// A busy spinner: kSpokes spokes whose brightest one steps round once every kTurnSeconds of the main
// queue's clock while it animates. The gray style is the default; the white ones paint white spokes.
class UIActivityIndicatorView : public UIView {
public:
    static constexpr int kSpokes = 12;
    static constexpr double kTurnSeconds = 1.0;

    using UIView::UIView;
    UIActivityIndicatorView(const CGRect& frame, UIActivityIndicatorViewStyle style)
        : UIView(frame), m_style(style) {}

    void startAnimating();
    void stopAnimating() { m_animating = false; }
    bool isAnimating() const { return m_animating; }
    UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return m_style; }
    void setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style) { m_style = style; }
    // How many spokes the spinner has turned on by now (0 to kSpokes - 1).
    int spokeStep() const;

private:
    bool m_animating = false;
    UIActivityIndicatorViewStyle m_style = UIActivityIndicatorViewStyle::kGray;
    // On the main queue's clock.
    double m_startedAt = 0.0;
};

} // namespace Platform
