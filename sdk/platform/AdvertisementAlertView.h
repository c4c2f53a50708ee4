#pragma once

#include "platform/foundation/PlistValue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"
#include "sdk/platform/AdvertisementInfo.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/ZKAdObserver.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ImageGalleryView;

// A button of the advertisement alert, with the tag of the configuration entry that made it.
class AdvertisementBtn : public Platform::UIButton {
public:
    using Platform::UIButton::UIButton;
    std::string btnTag;
};

// The pause advertisement: a self-scrolling gallery of the advertisement pictures over a strip of buttons
// from "AdvertisementConfig.plist" (one close button without it), or a "游戏暂停" header when there is no
// advertisement. A button tells the advertisement observer which one was tapped; the game decides.
class AdvertisementAlertView : public KXAlertView {
public:
    static constexpr const char* kConfigFileName = "AdvertisementConfig.plist";
    static constexpr double kStripGray = 241.0 / 255.0;
    static constexpr double kSeparatorGray = 217.0 / 255.0;

    explicit AdvertisementAlertView(const Platform::CGRect& frame) : KXAlertView(frame) {}
    ~AdvertisementAlertView() override;
    // initWithFrame:adInfos:type:
    static std::shared_ptr<AdvertisementAlertView>
    Make(const Platform::CGRect& frame, const std::vector<AdvertisementInfo>& adInfos, int32_t type);
    static std::optional<Platform::PlistValue> getConfigData();

    void tapBtn(Platform::UIButton& sender);
    void drawRect(Platform::UIGraphicsContext& context) override;
    std::uint64_t drawingSignature() const override;
    void deviceOrientationChanged() override;
    Platform::CGAffineTransform transformForCurrentOrientation() override;
    void reposition() override;
    void setCenterAlignToPixel(Platform::CGPoint point) override;

    Platform::CGSize size;
    int32_t type = 1;
    long previousDeviceOrientation = 0;
    std::shared_ptr<ImageGalleryView> contentView;
    std::shared_ptr<Platform::UIScrollView> bottomView;

private:
    std::shared_ptr<AdvertisementBtn> MakeButton(const Platform::PlistValue* entry,
                                                 const Platform::CGRect& frame);
};
