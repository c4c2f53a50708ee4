#pragma once

#include "platform/ui/kit/UIView.h"

namespace Platform::Kit {

// The page indicator: a dot per page, one current.
class UIPageControl : public UIView {
public:
    using UIView::UIView;

    long GetNumberOfPages() const { return m_pages; }
    void SetNumberOfPages(long pages) {
        m_pages = pages;
        if (m_current >= pages) {
            m_current = pages > 0 ? pages - 1 : 0;
        }
    }
    long GetCurrentPage() const { return m_current; }
    void SetCurrentPage(long page) {
        m_current = page < 0 ? 0 : (m_pages > 0 && page >= m_pages ? m_pages - 1 : page);
    }
    bool GetHidesForSinglePage() const { return m_hidesForSingle; }
    void SetHidesForSinglePage(bool hides) { m_hidesForSingle = hides; }
    // Hidden, or a single page while single pages hide.
    bool IsIndicatorHidden() const { return IsHidden() || (m_hidesForSingle && m_pages <= 1); }

private:
    long m_pages = 0;
    long m_current = 0;
    bool m_hidesForSingle = false;
};

} // namespace Platform::Kit
