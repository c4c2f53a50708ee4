/*
 * Derives the spinner's position from the main queue's clock, so nothing has to tick between
 * paints.
 */
#include "platform/ui/UIActivityIndicatorView.h"

#include "platform/foundation/MainQueue.h"

#include <cmath>

namespace Platform {

void UIActivityIndicatorView::startAnimating() {
    // Starting again while animating keeps the current phase.
    if (!m_animating) {
        m_startedAt = MainQueue::GetInstance().Now();
    }
    m_animating = true;
}

int UIActivityIndicatorView::spokeStep() const {
    const double turned = (MainQueue::GetInstance().Now() - m_startedAt) / kTurnSeconds;
    // At 2.75 turns this gives floor(0.75 * 12) = 9.
    const double step = std::floor((turned - std::floor(turned)) * kSpokes);
    return static_cast<int>(step) % kSpokes;
}

} // namespace Platform
