#pragma once

#include "platform/ui/UIView.h"

namespace Platform {

// The page indicator: a white dot per page, the current one opaque, centred on the view.
class UIPageControl : public UIView {
public:
    using UIView::UIView;

    long numberOfPages() const { return m_pages; }
    void setNumberOfPages(long pages) {
        m_pages = pages;
        if (m_current >= pages) {
            m_current = pages > 0 ? pages - 1 : 0;
        }
    }
    long currentPage() const { return m_current; }
    void setCurrentPage(long page) {
        m_current = page < 0 ? 0 : (m_pages > 0 && page >= m_pages ? m_pages - 1 : page);
    }
    bool hidesForSinglePage() const { return m_hidesForSingle; }
    void setHidesForSinglePage(bool hides) { m_hidesForSingle = hides; }
    // Hidden, or a single page while single pages hide.
    bool IsIndicatorHidden() const { return isHidden() || (m_hidesForSingle && m_pages <= 1); }

    using Action = std::function<void(UIPageControl& sender)>;
    // Runs when a tap moved the current page (replaces the one before).
    void setValueChangedAction(Action action) { m_valueChanged = std::move(action); }
    // A tap left of the centre goes back a page, right of it forward one.
    bool TapAt(const CGPoint& point) override;
    UIView* TapTargetAt(const CGPoint& point) override;
    bool IsControl() const override { return true; }

    void drawRect(UIGraphicsContext& context) override;
    std::uint64_t drawingSignature() const override;

private:
    long m_pages = 0;
    long m_current = 0;
    bool m_hidesForSingle = false;
    Action m_valueChanged;
};

} // namespace Platform
