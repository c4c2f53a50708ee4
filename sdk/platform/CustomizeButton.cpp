#include "sdk/platform/CustomizeButton.h"

#include "platform/ui/UIGraphicsContext.h"
#include "sdk/platform/CustomizeView.h"

CustomizeButton::CustomizeButton(const std::shared_ptr<AnnouncementButtonConfig>& record)
    : Platform::UIButton(record ? record->viewFrame : Platform::CGRect()), config(record) {
    if (!config) {
        return;
    }
    setBackgroundColor(
        config->backgroundColor.WithAlpha(AnnouncementViewConfig::AlphaValue(config->backgroundColorAlpha)));
    setBackgroundImage(CustomizeView::ImageAtPath(config->backgroundImgPath),
                       Platform::UIControlState::kNormal);
    setBackgroundImage(CustomizeView::ImageAtPath(config->backgroundSelImgPath),
                       Platform::UIControlState::kHighlighted);
    setTitleColor(config->titleColor, Platform::UIControlState::kNormal);
    if (config->btnTitleFontSize) {
        titleLabel()->setFont(Platform::UIFont::systemFontOfSize(*config->btnTitleFontSize));
    }
}

void CustomizeButton::setHighlighted(bool highlighted) {
    if (config) {
        setBackgroundColor(highlighted ? config->selBackgroundColor : config->backgroundColor);
    }
    Platform::UIButton::setHighlighted(highlighted);
}

void CustomizeButton::drawRect(Platform::UIGraphicsContext& context) {
    Platform::UIButton::drawRect(context);
    const Platform::CGSize& size = bounds().size;
    context.setFillColor({kLineGray, kLineGray, kLineGray, 1.0});
    context.fillRect({0, 0, size.width, 1});
    context.fillRect({size.width - 1, 0, 1, size.height});
}
