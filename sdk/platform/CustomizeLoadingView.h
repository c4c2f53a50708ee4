#pragma once

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIView.h"

#include <memory>

// Told when the user taps the failed overlay to retry.
class CustomizeLoadingViewDelegate {
public:
    virtual ~CustomizeLoadingViewDelegate() = default;
    virtual void needRefresh() {}
};

// The loading and retry overlay over a notice's web body: a spinner with "加载中...", and after a failure a
// refresh icon with "加载失败，点击重试" that asks the delegate to reload when tapped.
class CustomizeLoadingView : public Platform::UIView {
public:
    static constexpr const char* kLoadingText = "加载中...";
    static constexpr const char* kFailedText = "加载失败，点击重试";

    // initWithFrame:style:
    CustomizeLoadingView(const Platform::CGRect& frame, int style);

    void showLoadingTips();
    void showRefresh();
    // A tap on the overlay: reaches the delegate only while the tap recogniser is attached (the failed
    // state).
    void Tap();
    void didTap();
    bool IsTapAttached() const;

    CustomizeLoadingViewDelegate* delegate = nullptr;
    std::shared_ptr<Platform::UILabel> wLbl;
    std::shared_ptr<Platform::UIActivityIndicatorView> aView;
    std::shared_ptr<Platform::UIImageView> refreshView;
    // Made once and kept; attached to the overlay only in the failed state.
    std::shared_ptr<Platform::UITapGestureRecognizer> tapGest;
};
