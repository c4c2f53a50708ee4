#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>

// The payment screen's pulsing image ("kavobill_load"): every 0.2 s of the main queue's clock its alpha
// rises by 0.1 for five steps, falls for the next, and the cycle restarts at 0.5 after the tenth.
class UICorraLoadingView : public Platform::UIView {
public:
    static constexpr const char* kImageName = "kavobill_load";
    static constexpr double kStepSeconds = 0.2;

    // A new loading view with a zero frame.
    static std::shared_ptr<UICorraLoadingView> corraLoadingView();
    // Takes the frame's origin and the image's size; the first step comes 0.2 s later.
    static std::shared_ptr<UICorraLoadingView> initWithFrame(const Platform::CGRect& frame);

    void layoutSubviews() override;
    void onTimer();
    std::uint64_t count() const { return m_cnt; }
    // The image view (tag 1).
    Platform::UIView* imageView() const;

    explicit UICorraLoadingView(const Platform::CGRect& frame);
    ~UICorraLoadingView() override;

private:
    void schedule();

    std::uint64_t m_cnt = 0;
    bool m_running = true;
};
