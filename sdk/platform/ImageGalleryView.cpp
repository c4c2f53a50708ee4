#include "sdk/platform/ImageGalleryView.h"

#include "platform/ui/ScreenFacts.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZELKITLogger.h"

#include <algorithm>
#include <cmath>

ImageGalleryView::ImageGalleryView(const Platform::CGRect& frame) : Platform::UIView(frame) {}

ImageGalleryView::~ImageGalleryView() {
    stopTimer();
    if (m_picScrollView) {
        m_picScrollView->setDelegate(nullptr);
    }
}

std::shared_ptr<ImageGalleryView> ImageGalleryView::Make(const Platform::CGRect& frame) {
    auto gallery = std::make_shared<ImageGalleryView>(frame);
    const double W = frame.size.width;
    const double H = frame.size.height;
    gallery->m_pageCtl = std::make_shared<Platform::UIPageControl>(Platform::CGRect(0, 0, 30, 10));
    gallery->m_pageCtl->setCenter({W / 2.0, H - 10.0 - 5.0});
    gallery->m_pageCtl->setHidesForSinglePage(true);
    gallery->addSubview(gallery->m_pageCtl);
    gallery->m_picScrollView = std::make_shared<Platform::UIScrollView>(Platform::CGRect(0, 0, W, H));
    gallery->m_picScrollView->setPagingEnabled(true);
    gallery->m_picScrollView->setDelegate(gallery.get());
    gallery->m_picScrollView->setShowsHorizontalScrollIndicator(false);
    gallery->addSubview(gallery->m_picScrollView);
    for (int i = 0; i < 3; ++i) {
        auto view = std::make_shared<ImageURLView>(Platform::CGRect(i * W, 0, W, W * 0.5));
        view->setContentMode(Platform::UIView::ContentMode::ScaleAspectFill);
        view->setAutoresizingMask(Platform::UIView::kFlexibleHeight);
        view->setClipsToBounds(true);
        view->setContentScale(Platform::ScreenFacts::GetInstance().GetScale());
        gallery->m_picScrollView->addSubview(view);
        gallery->m_imgViews.push_back(view);
    }
    gallery->bringSubviewToFront(gallery->m_pageCtl.get());
    gallery->startTimer();
    std::weak_ptr<ImageGalleryView> weak = gallery;
    gallery->addGestureRecognizer(
        std::make_shared<Platform::UITapGestureRecognizer>(1, [weak](Platform::UITapGestureRecognizer&) {
            if (auto self = weak.lock()) {
                self->didTap();
            }
        }));
    gallery->setClipsToBounds(true);
    return gallery;
}

std::string ImageGalleryView::PictureText(const AdvertisementInfo& info) {
    const std::optional<std::string> path = info.getPicLocalPath();
    if (path && !path->empty()) {
        return *path;
    }
    return info.adPicUrl.value_or("");
}

void ImageGalleryView::setImgList(const std::vector<AdvertisementInfo>& list) {
    if (list == m_imgList) {
        return;
    }
    const double W = frame().size.width;
    m_imgList = list;
    m_picScrollView->setContentSize(
        {static_cast<double>(list.size()) * W, m_picScrollView->frame().size.height});
    for (std::size_t i = 0; i < std::min<std::size_t>(list.size(), 3); ++i) {
        ImageURLView& view = *m_imgViews[i];
        view.setUrlPath(PictureText(list[i]));
        Platform::CGRect frame = view.frame();
        frame.origin.x = static_cast<double>(i) * W;
        frame.size.width = W;
        view.setFrame(frame);
        if (view.superview() == nullptr) {
            m_picScrollView->addSubview(m_imgViews[i]);
        }
    }
    m_pageCtl->setNumberOfPages(static_cast<long>(list.size()));
    m_needRefresh = true;
    setNeedsLayout();
}

void ImageGalleryView::layoutSubviews() {
    ZKLOG(" layout sub view");
    // The display pass after a new list returns to the first page.
    if (m_needRefresh) {
        m_picScrollView->setContentOffset({0, 0}, false);
        m_pageCtl->setCurrentPage(0);
        m_needRefresh = false;
    }
}

void ImageGalleryView::setLoopTime(double seconds) {
    m_loopTime = seconds;
    startTimer();
}

void ImageGalleryView::startTimer() {
    stopTimer();
    m_autoScrollTimer.Start(m_loopTime > 0.0 ? m_loopTime : kDefaultLoopSeconds, [this] { autoScroll(); });
}

void ImageGalleryView::stopTimer() {
    m_autoScrollTimer.Stop();
}

int64_t ImageGalleryView::PageShown() const {
    const double W = frame().size.width;
    if (W <= 0.0) {
        return 0;
    }
    return static_cast<int64_t>(static_cast<float>(m_picScrollView->contentOffset().x) / W);
}

void ImageGalleryView::autoScroll() {
    const int64_t p = PageShown();
    const int64_t count = static_cast<int64_t>(m_imgList.size());
    const int64_t next = p == count - 1 ? 0 : p + 1;
    const double W = frame().size.width;
    m_autoScrolling = true;
    m_picScrollView->scrollRectToVisible(
        {static_cast<float>(static_cast<double>(next) * W), 0, W, m_picScrollView->frame().size.height},
        true);
    m_pageCtl->setCurrentPage(static_cast<long>(next));
}

void ImageGalleryView::scrollViewDidScroll(Platform::UIScrollView& /*scrollView*/) {
    const int64_t shown = PageShown();
    const uint64_t p = shown < 0 ? 0 : static_cast<uint64_t>(shown);
    sort(p);
    if (p < m_imgList.size()) {
        ZKCommonMethods::reportAdEvent(1, m_imgList[p].adID.c_str());
    }
}

void ImageGalleryView::scrollViewWillBeginDragging(Platform::UIScrollView& /*scrollView*/) {
    ZKLOG(" scrollViewWillBeginDragging");
}

void ImageGalleryView::scrollViewDidEndDragging(Platform::UIScrollView& /*scrollView*/, bool decelerate) {
    if (!decelerate) {
        startTimer();
        setPos();
    }
}

void ImageGalleryView::scrollViewDidEndDecelerating(Platform::UIScrollView& /*scrollView*/) {
    startTimer();
    setPos();
}

void ImageGalleryView::setPos() {
    const int64_t shown = PageShown();
    const uint64_t p = shown < 0 ? 0 : static_cast<uint64_t>(shown);
    m_pageCtl->setCurrentPage(static_cast<long>(p));
    m_currentScrollPage = p;
}

void ImageGalleryView::sort(uint64_t p) {
    const uint64_t c = m_currentScrollPage;
    const int64_t n = static_cast<int64_t>(m_imgList.size());
    if (p == c) {
        return;
    }
    const bool back = p < c;
    const int64_t page = static_cast<int64_t>(p);
    const int64_t order[3] = {back ? page + 1 : page - 1, page, back ? page - 1 : page + 1};
    int taken = 0;
    for (int64_t candidate : order) {
        if (candidate < 0 || candidate >= n || taken >= 3) {
            continue;
        }
        ++taken;
        auto view = resortImgView(candidate, back);
        if (view) {
            view->setUrlPath(PictureText(m_imgList[static_cast<std::size_t>(candidate)]));
        }
    }
    if (m_autoScrolling) {
        m_currentScrollPage = p;
        m_autoScrolling = false;
    }
}

std::shared_ptr<ImageURLView> ImageGalleryView::resortImgView(int64_t page, bool leftDirectionOrNot) {
    const double W = frame().size.width;
    std::shared_ptr<ImageURLView> lowest;
    std::shared_ptr<ImageURLView> highest;
    int64_t lowestPage = 0;
    int64_t highestPage = 0;
    for (const auto& view : m_imgViews) {
        const int64_t viewPage = W > 0.0 ? static_cast<int64_t>(view->frame().GetMinX() / W) : 0;
        if (viewPage == page) {
            return view;
        }
        if (!lowest || viewPage < lowestPage) {
            lowest = view;
            lowestPage = viewPage;
        }
        if (!highest || viewPage > highestPage) {
            highest = view;
            highestPage = viewPage;
        }
    }
    auto moved = leftDirectionOrNot ? highest : lowest;
    Platform::CGRect frame = moved->frame();
    frame.origin.x = static_cast<double>(page) * W;
    moved->setFrame(frame);
    return moved;
}

void ImageGalleryView::didTap() {
    const int64_t p = PageShown();
    if (p < 0 || p >= static_cast<int64_t>(m_imgList.size())) {
        return;
    }
    const AdvertisementInfo info = m_imgList[static_cast<std::size_t>(p)];
    if (!info.adJumpUrl || info.adJumpUrl->empty()) {
        return;
    }
    if (KXAlertView* alert = KXAlertView::getPopedView()) {
        alert->dismiss();
    }
    ZKPlatform::GetInstance()->ZKOpenUrl(reinterpret_cast<const unsigned char*>(info.adJumpUrl->c_str()));
    ZKCommonMethods::reportAdEvent(2, info.adID.c_str());
}
