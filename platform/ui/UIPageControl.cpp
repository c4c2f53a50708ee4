/*
 * Steps the current page on a tap, paints the dots and condenses what they show into one number.
 * The header's setters clamp the page, and the tap handler relies on that to tell a real move from
 * one stopped at an end.
 */
#include "platform/ui/UIPageControl.h"

#include "platform/ui/UIGraphicsContext.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Platform {

namespace {

constexpr double kDotRadius = 3.5;
constexpr double kDotSpacing = 16.0;

} // namespace

bool UIPageControl::TapAt(const CGPoint& point) {
    if (!TakesTouches()) {
        return false;
    }
    const long before = m_current;
    // The setter clamps, so on page 0 a tap left of the centre changes nothing and the action
    // below stays silent, though the tap still counts as taken.
    setCurrentPage(point.x < bounds().size.width / 2.0 ? m_current - 1 : m_current + 1);
    if (m_current != before && m_valueChanged) {
        m_valueChanged(*this);
    }
    return true;
}

UIView* UIPageControl::TapTargetAt(const CGPoint& /*point*/) {
    return TakesTouches() ? this : nullptr;
}

void UIPageControl::drawRect(UIGraphicsContext& context) {
    UIView::drawRect(context);
    if (IsIndicatorHidden()) {
        return;
    }
    const CGSize& size = bounds().size;
    // Centres the row: 3 pages in a width of 100 give 50 - 16 = 34, so the dots sit at 34, 50 and
    // 66.
    const double first = size.width / 2.0 - (static_cast<double>(m_pages) - 1.0) * kDotSpacing / 2.0;
    for (long page = 0; page < m_pages; ++page) {
        const double x = first + static_cast<double>(page) * kDotSpacing;
        const double y = size.height / 2.0;
        std::vector<CGPoint> dot;
        for (int step = 0; step < 16; ++step) {
            const double angle = step * std::numbers::pi / 8.0;
            dot.push_back({x + kDotRadius * std::cos(angle), y + kDotRadius * std::sin(angle)});
        }
        context.setFillColor({1.0, 1.0, 1.0, page == m_current ? 1.0 : 0.35});
        context.fillPath(dot);
    }
}

std::uint64_t UIPageControl::drawingSignature() const {
    const bool shown = !IsIndicatorHidden();
    // The page count goes to the upper half, the current page to the lower, and bit 63 tells shown
    // from hidden.
    return (static_cast<std::uint64_t>(m_pages) << 32) ^ static_cast<std::uint64_t>(m_current) ^
           (shown ? 1ull << 63 : 0);
}

} // namespace Platform
