#include "sdk/payment/UICorraLoadingView.h"

#include "platform/foundation/MainQueue.h"
#include "sdk/payment/CommonUtility.h"

std::shared_ptr<UICorraLoadingView> UICorraLoadingView::corraLoadingView() {
    return initWithFrame({});
}

std::shared_ptr<UICorraLoadingView> UICorraLoadingView::initWithFrame(const Platform::CGRect& frame) {
    auto view = std::make_shared<UICorraLoadingView>(frame);
    view->schedule();
    return view;
}

UICorraLoadingView::UICorraLoadingView(const Platform::CGRect& frame) {
    auto image = std::make_shared<Platform::UIImageView>(CommonUtility::imageNamed(kImageName));
    image->setTag(1);
    image->setAlpha(0.5);
    const Platform::CGSize size = image->imageSize();
    setFrame({frame.origin.x, frame.origin.y, size.width, size.height});
    addSubview(image);
}

UICorraLoadingView::~UICorraLoadingView() {
    m_running = false;
}

Platform::UIView* UICorraLoadingView::imageView() const {
    return CommonUtility::getSubview(this, 1);
}

void UICorraLoadingView::layoutSubviews() {
    imageView()->setFrame(bounds());
}

void UICorraLoadingView::schedule() {
    // The pulse stops with the view: the step holds only a weak reference.
    const std::weak_ptr<UIView> weak = weak_from_this();
    Platform::MainQueue::GetInstance().PostAfter(kStepSeconds, [weak] {
        const std::shared_ptr<UIView> view = weak.lock();
        if (view != nullptr) {
            static_cast<UICorraLoadingView*>(view.get())->onTimer();
        }
    });
}

void UICorraLoadingView::onTimer() {
    ++m_cnt;
    Platform::UIView* image = imageView();
    if (m_cnt < 6) {
        image->setAlpha(image->alpha() + 0.1);
    } else if (m_cnt > 10) {
        m_cnt = 1;
        image->setAlpha(0.5);
    } else {
        image->setAlpha(image->alpha() - 0.1);
    }
    if (m_running) {
        schedule();
    }
}
