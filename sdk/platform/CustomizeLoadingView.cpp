#include "sdk/platform/CustomizeLoadingView.h"

#include "platform/ui/UIImage.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/CustomizeView.h"

#include <algorithm>

namespace {
constexpr double kSpinnerSide = 20.0;
}

CustomizeLoadingView::CustomizeLoadingView(const Platform::CGRect& frame, int style)
    : Platform::UIView(frame) {
    const double w = frame.size.width;
    const double h = frame.size.height;
    wLbl = std::make_shared<Platform::UILabel>(Platform::CGRect(0, 0, 80, 30));
    wLbl->setText(kLoadingText);
    wLbl->setTextColor(Platform::UIColor::Black());
    aView = std::make_shared<Platform::UIActivityIndicatorView>(
        Platform::CGRect(0, 0, kSpinnerSide, kSpinnerSide), Platform::UIActivityIndicatorViewStyle::kGray);
    aView->startAnimating();
    wLbl->setCenter({w / 2.0, h / 2.0});
    aView->setCenter({wLbl->frame().GetMinX() - kSpinnerSide / 2.0, wLbl->center().y});
    addSubview(wLbl);
    addSubview(aView);
    if (!refreshView) {
        const std::optional<std::string> path = AnnouncementManager::getPathByStyle(style, "refresh.png");
        auto image = CustomizeView::ImageAtPath(path.value_or(""));
        refreshView = std::make_shared<Platform::UIImageView>(
            Platform::CGRect(0, 0, image ? image->GetWidth() : 0, image ? image->GetHeight() : 0));
        refreshView->setImage(image);
    }
    tapGest = std::make_shared<Platform::UITapGestureRecognizer>(
        1, [this](Platform::UITapGestureRecognizer&) { didTap(); });
    setBackgroundColor(Platform::UIColor::Clear());
}

void CustomizeLoadingView::showLoadingTips() {
    aView->startAnimating();
    removeGestureRecognizer(tapGest);
    wLbl->setText(kLoadingText);
    Platform::CGRect frame = wLbl->frame();
    frame.size.width = 70;
    wLbl->setFrame(frame);
    wLbl->setTextColor(Platform::UIColor::Gray());
    aView->setCenter({wLbl->frame().GetMinX() - aView->frame().size.width / 2.0, aView->center().y});
    wLbl->setCenter({wLbl->center().x, center().y});
    aView->setCenter({aView->center().x, wLbl->center().y});
    refreshView->removeFromSuperview();
}

void CustomizeLoadingView::showRefresh() {
    aView->stopAnimating();
    if (!IsTapAttached()) {
        addGestureRecognizer(tapGest);
    }
    wLbl->setText(kFailedText);
    Platform::CGRect frame = wLbl->frame();
    frame.size.width = 220;
    wLbl->setFrame(frame);
    wLbl->setTextColor({50 / 255.0, 143 / 255.0, 255 / 255.0, 1.0});
    if (refreshView->superview() == nullptr) {
        addSubview(refreshView);
    }
    refreshView->setCenter({wLbl->frame().GetMinX() - refreshView->frame().size.width / 2.0, center().y});
    wLbl->setCenter({wLbl->center().x, refreshView->center().y});
}

bool CustomizeLoadingView::IsTapAttached() const {
    const auto& attached = gestureRecognizers();
    return std::find(attached.begin(), attached.end(), tapGest) != attached.end();
}

void CustomizeLoadingView::Tap() {
    if (IsTapAttached()) {
        didTap();
    }
}

void CustomizeLoadingView::didTap() {
    if (delegate != nullptr) {
        delegate->needRefresh();
    }
}
