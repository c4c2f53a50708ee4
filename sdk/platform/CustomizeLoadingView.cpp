#include "sdk/platform/CustomizeLoadingView.h"

#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/CustomizeView.h"

namespace {
constexpr double kSpinnerSide = 20.0;
}

CustomizeLoadingView::CustomizeLoadingView(const Platform::CGRect& frame, int style)
    : Platform::Kit::UIView(frame) {
    const double w = GetFrame().size.width;
    const double h = GetFrame().size.height;
    wLbl = std::make_shared<Platform::Kit::UILabel>(Platform::CGRect(0, 0, 80, 30));
    wLbl->SetText(kLoadingText);
    wLbl->SetTextColor(Platform::UIColor::Black());
    aView = std::make_shared<Platform::Kit::UIView>(Platform::CGRect(0, 0, kSpinnerSide, kSpinnerSide));
    m_spinning = true;
    wLbl->SetCenter({w / 2.0, h / 2.0});
    aView->SetCenter({wLbl->GetFrame().GetMinX() - kSpinnerSide / 2.0, wLbl->GetCenter().y});
    AddSubview(wLbl);
    AddSubview(aView);
    if (!refreshView) {
        const std::optional<std::string> path = AnnouncementManager::getPathByStyle(style, "refresh.png");
        auto image = CustomizeView::ImageAtPath(path.value_or(""));
        refreshView = std::make_shared<Platform::Kit::UIImageView>(
            Platform::CGRect(0, 0, image ? image->GetWidth() : 0, image ? image->GetHeight() : 0));
        refreshView->SetImage(image);
    }
    SetBackgroundColor(Platform::UIColor::Clear());
}

void CustomizeLoadingView::showLoadingTips() {
    m_spinning = true;
    m_tapAttached = false;
    wLbl->SetText(kLoadingText);
    Platform::CGRect frame = wLbl->GetFrame();
    frame.size.width = 70;
    wLbl->SetFrame(frame);
    wLbl->SetTextColor(Platform::UIColor::Gray());
    aView->SetCenter({wLbl->GetFrame().GetMinX() - aView->GetFrame().size.width / 2.0, aView->GetCenter().y});
    wLbl->SetCenter({wLbl->GetCenter().x, GetCenter().y});
    aView->SetCenter({aView->GetCenter().x, wLbl->GetCenter().y});
    refreshView->RemoveFromSuperview();
}

void CustomizeLoadingView::showRefresh() {
    m_spinning = false;
    m_tapAttached = true;
    wLbl->SetText(kFailedText);
    Platform::CGRect frame = wLbl->GetFrame();
    frame.size.width = 220;
    wLbl->SetFrame(frame);
    wLbl->SetTextColor({50 / 255.0, 143 / 255.0, 255 / 255.0, 1.0});
    if (refreshView->GetSuperview() == nullptr) {
        AddSubview(refreshView);
    }
    refreshView->SetCenter(
        {wLbl->GetFrame().GetMinX() - refreshView->GetFrame().size.width / 2.0, GetCenter().y});
    wLbl->SetCenter({wLbl->GetCenter().x, refreshView->GetCenter().y});
}

void CustomizeLoadingView::Tap() {
    if (m_tapAttached) {
        didTap();
    }
}

void CustomizeLoadingView::didTap() {
    if (delegate != nullptr) {
        delegate->needRefresh();
    }
}
