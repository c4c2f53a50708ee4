#pragma once

#include "platform/ui/kit/UIButton.h"
#include "sdk/platform/AnnouncementViewConfig.h"

#include <memory>

// The configured button of the notice alerts: colours, pictures and font from a button record, with a
// one-point line along its top and right edges.
class CustomizeButton : public Platform::Kit::UIButton {
public:
    static constexpr double kLineGray = 223.0 / 255.0;

    using Platform::Kit::UIButton::UIButton;
    // initWithConfig:
    explicit CustomizeButton(const std::shared_ptr<AnnouncementButtonConfig>& config);

    void SetHighlighted(bool highlighted) override;
    void DrawRect(const Platform::CGRect& rect, std::vector<Platform::Kit::UIDrawOp>& ops) override;

    std::shared_ptr<AnnouncementButtonConfig> config;
};
