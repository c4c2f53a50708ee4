#include "sdk/platform/CustomizeButton.h"

#include "sdk/platform/CustomizeView.h"

CustomizeButton::CustomizeButton(const std::shared_ptr<AnnouncementButtonConfig>& record)
    : Platform::Kit::UIButton(record ? record->viewFrame : Platform::CGRect()), config(record) {
    if (!config) {
        return;
    }
    SetBackgroundColor(
        config->backgroundColor.WithAlpha(AnnouncementViewConfig::AlphaValue(config->backgroundColorAlpha)));
    SetBackgroundImage(CustomizeView::ImageAtPath(config->backgroundImgPath), State::Normal);
    SetBackgroundImage(CustomizeView::ImageAtPath(config->backgroundSelImgPath), State::Highlighted);
    SetTitleColor(config->titleColor, State::Normal);
    if (config->btnTitleFontSize) {
        SetTitleFont(Platform::UIFont::systemFontOfSize(*config->btnTitleFontSize));
        SetTitleFontSet(true);
    }
}

void CustomizeButton::SetHighlighted(bool highlighted) {
    if (config) {
        SetBackgroundColor(highlighted ? config->selBackgroundColor : config->backgroundColor);
    }
    Platform::Kit::UIButton::SetHighlighted(highlighted);
}

void CustomizeButton::DrawRect(const Platform::CGRect& rect, std::vector<Platform::Kit::UIDrawOp>& ops) {
    Platform::Kit::UIButton::DrawRect(rect, ops);
    const Platform::CGRect bounds = GetBounds();
    const Platform::UIColor line{kLineGray, kLineGray, kLineGray, 1.0};
    ops.push_back({{0, 0, bounds.size.width, 1}, line});
    ops.push_back({{bounds.size.width - 1, 0, 1, bounds.size.height}, line});
}
