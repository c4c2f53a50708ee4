#pragma once

#include "platform/ui/UIView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "sdk/platform/AnnouncementViewConfig.h"
#include "sdk/platform/ZKRotationView.h"

#include <memory>
#include <string>

// The scrolling notice: a one-line banner along the top edge of what the user sees, in a window above the
// status bar, through which the text moves from right to left over and over; one pass lasts the text's
// width in points / 40 seconds.
class ZIZodaScrollTextView : public ZKRotationView {
public:
    static constexpr double kPointsPerSecond = 40.0;
    static constexpr double kInitialInterval = 8.5;
    static constexpr double kDefaultHeight = 30.0;

    // initWithConfig: (call Init after making it shared).
    explicit ZIZodaScrollTextView(const std::shared_ptr<AnnouncementViewConfig>& config);
    ~ZIZodaScrollTextView() override;
    static std::shared_ptr<ZIZodaScrollTextView> Make(const std::shared_ptr<AnnouncementViewConfig>& config);

    void setText(const std::string& text);
    void setText(const std::string& text, float interval);
    void show();
    void hide();
    static Platform::CGRect getCurrentFrameWithViewHeight(double height, long orientation);
    void beginAnimation() override;
    void stopAnimation() override;
    void restart();
    void resetTextSize();
    void loadSubViews();
    void reloadSubViewFrames();
    void deviceOrientationChanged() override;

    std::shared_ptr<Platform::UILabel> textLbl;
    std::shared_ptr<Platform::UIImageView> sub_iconView;
    std::shared_ptr<Platform::UIView> iconView;
    float animationInternal = static_cast<float>(kInitialInterval);
    std::shared_ptr<Platform::UIWindow> splashWindow;
    std::shared_ptr<AnnouncementViewConfig> viewConfig;
    double viewHeight = kDefaultHeight;
};
