#pragma once

#include "platform/ui/UIButton.h"
#include "sdk/platform/AnnouncementViewConfig.h"

#include <memory>

// The configured button of the notice alerts: colours, pictures and font from a button record, with a
// one-point line along its top and right edges.
class CustomizeButton : public Platform::UIButton {
public:
    static constexpr double kLineGray = 223.0 / 255.0;

    using Platform::UIButton::UIButton;
    // initWithConfig:
    explicit CustomizeButton(const std::shared_ptr<AnnouncementButtonConfig>& config);

    void setHighlighted(bool highlighted) override;
    void drawRect(Platform::UIGraphicsContext& context) override;

    std::shared_ptr<AnnouncementButtonConfig> config;
};
