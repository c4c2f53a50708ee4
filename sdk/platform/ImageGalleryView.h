#pragma once

#include "platform/foundation/RepeatingTimer.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIScrollView.h"
#include "sdk/platform/AdvertisementInfo.h"
#include "sdk/platform/ImageURLView.h"

#include <cstdint>
#include <memory>
#include <vector>

// A paging gallery over advertisement pictures: it flips to the next picture every loop time, lets the user
// swipe, shows a page indicator, opens an advertisement's jump URL when its picture is tapped and reports
// what was shown and tapped. Three picture views are reused around the page shown. Main thread only.
class ImageGalleryView : public Platform::UIView, private Platform::UIScrollViewDelegate {
public:
    static constexpr double kDefaultLoopSeconds = 3.0;

    // initWithFrame: (call Init once shared).
    explicit ImageGalleryView(const Platform::CGRect& frame);
    ~ImageGalleryView() override;
    static std::shared_ptr<ImageGalleryView> Make(const Platform::CGRect& frame);

    void setImgList(const std::vector<AdvertisementInfo>& list);
    const std::vector<AdvertisementInfo>& imgList() const { return m_imgList; }
    void setLoopTime(double seconds);
    double loopTime() const { return m_loopTime; }
    void startTimer();
    void stopTimer();
    void autoScroll();
    void didTap();
    void layoutSubviews() override;

    Platform::UIScrollView& GetScrollView() { return *m_picScrollView; }
    Platform::UIPageControl& GetPageControl() { return *m_pageCtl; }
    const std::vector<std::shared_ptr<ImageURLView>>& GetImageViews() const { return m_imgViews; }
    bool IsTimerRunning() const { return m_autoScrollTimer.IsRunning(); }
    uint64_t currentScrollPage() const { return m_currentScrollPage; }

private:
    void scrollViewDidScroll(Platform::UIScrollView& scrollView) override;
    void scrollViewWillBeginDragging(Platform::UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(Platform::UIScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(Platform::UIScrollView& scrollView) override;
    void setPos();
    void sort(uint64_t page);
    std::shared_ptr<ImageURLView> resortImgView(int64_t page, bool leftDirectionOrNot);
    int64_t PageShown() const;
    static std::string PictureText(const AdvertisementInfo& info);

    std::shared_ptr<Platform::UIPageControl> m_pageCtl;
    std::shared_ptr<Platform::UIScrollView> m_picScrollView;
    std::vector<std::shared_ptr<ImageURLView>> m_imgViews;
    bool m_needRefresh = false;
    Platform::RepeatingTimer m_autoScrollTimer;
    uint64_t m_currentScrollPage = 0;
    bool m_autoScrolling = false;
    std::vector<AdvertisementInfo> m_imgList;
    double m_loopTime = 0.0;
};
