#pragma once

#include "platform/ui/UIScrollView.h"
#include "sdk/platform/WebView/LVActionSheetDelegate.h"
#include "sdk/platform/ZKRotationView.h"

#include <cstdint>
#include <memory>
#include <vector>

class LVActionSheetCell;
namespace Platform {
class UIButton;
class UIPageControl;
class UITapGestureRecognizer;
class UIView;
} // namespace Platform

// A sheet that slides up from the bottom over a dimmed backdrop with a grid of icons in pages that scroll
// sideways, above a cancel button. A change of orientation while it is open closes it. Main thread only;
// the sheet keeps itself alive while it is on screen. The sheet (a rotation view with the backdrop, the
// grid of icon cells and the footer with the page control and the cancel button) lies on the application
// delegate's window from showInView until it has slid away, and follows its frames.
class LVActionSheet : public ZKRotationView, private Platform::UIScrollViewDelegate {
public:
    struct Frame {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    // Tests only: every sheet taken out of the window. The sheet lays itself out on the main screen's
    // bounds as the interface is turned (UIApplication).
    static void ResetWindow();

    static std::shared_ptr<LVActionSheet> initwithIconSheetDelegate(LVActionSheetDelegate* delegate,
                                                                    int itemCount);
    // initWithFrame: the sheet resizes with its superview in every direction but its top margin.
    explicit LVActionSheet(const Platform::CGRect& frame);

    void showInView();
    void setFrames() override;
    void reloadData();
    unsigned colCount() const;
    unsigned maxRowCount() const;
    // A tap on a cell: the index of the tapped cell. The cancel button and the backdrop dismiss.
    void actionForItem(Platform::UITapGestureRecognizer& tap);
    void dismiss() { hideWithSelectedIndex(-1); }
    void hideWithSelectedIndex(int index);
    // On the device's orientation notification: the status bar's orientation now; a change closes the sheet.
    void deviceOrientationChanged() override;
    void layoutSubviews() override {}
    void changePage(int page);

    bool IsOnScreen() const { return m_onScreen; }
    const Frame& GetSheetFrame() const { return m_frame; }
    const Frame& GetGridFrame() const { return m_grid; }
    const Frame& GetFooterFrame() const { return m_footer; }
    double GetContentWidth() const { return m_contentWidth; }
    double GetContentOffsetX() const { return m_contentOffsetX; }
    double GetBackdropAlpha() const { return m_backdropAlpha; }
    bool HasPageControl() const { return m_hasPageControl; }
    int GetPageCount() const { return m_pages; }
    int currentPage() const { return m_currentPage; }
    // The cells now in the grid, in item order.
    const std::vector<std::shared_ptr<LVActionSheetCell>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<LVActionSheetCell>> cells) { m_items = std::move(cells); }
    LVActionSheetDelegate* IconDelegate() const { return m_delegate; }
    void setIconDelegate(LVActionSheetDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<Platform::UIScrollView>& scrollView() const { return m_scrollView; }
    void setScrollView(std::shared_ptr<Platform::UIScrollView> grid) { m_scrollView = std::move(grid); }
    const std::shared_ptr<Platform::UIPageControl>& pageControl() const { return m_pageControl; }
    void setPageControl(std::shared_ptr<Platform::UIPageControl> dots) { m_pageControl = std::move(dots); }
    // Off screen at once, telling nobody (its owner goes away).
    void removeFromWindow();

    // The sheet's parts.
    Platform::UIButton* GetDarkScreen() const { return m_darkScreen.get(); }
    Platform::UIScrollView* GetGrid() const { return m_scrollView.get(); }
    Platform::UIPageControl* GetPageControl() const { return m_pageControl.get(); }
    Platform::UIButton* GetCancelButton() const { return m_cancelButton.get(); }

    ~LVActionSheet() override;

private:
    // The grid's delegate: the page control follows the grid's offset.
    void scrollViewDidScroll(Platform::UIScrollView& scrollView) override;
    void BuildViews();
    // Puts the views where the sheet's frames, offset and backdrop say.
    void SyncViews();
    // The sheet's frames where its views stand: a resize of its window carries them by their masks.
    void PullFrames();
    std::weak_ptr<LVActionSheet> WeakSelf();

    LVActionSheetDelegate* m_delegate = nullptr;
    std::vector<std::shared_ptr<LVActionSheetCell>> m_items;
    Frame m_frame;
    Frame m_grid;
    Frame m_footer;
    double m_contentWidth = 0;
    double m_contentOffsetX = 0;
    double m_backdropAlpha = 0;
    bool m_hasPageControl = false;
    bool m_onScreen = false;
    bool m_hiding = false;
    int m_pages = 0;
    int m_currentPage = 0;
    std::shared_ptr<Platform::UIButton> m_darkScreen;
    std::shared_ptr<Platform::UIScrollView> m_scrollView;
    std::shared_ptr<Platform::UIView> m_footerView;
    std::shared_ptr<Platform::UIPageControl> m_pageControl;
    std::shared_ptr<Platform::UIButton> m_cancelButton;
};
