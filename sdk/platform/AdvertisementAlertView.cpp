#include "sdk/platform/AdvertisementAlertView.h"

#include "platform/foundation/PropertyList.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "sdk/platform/AdvertisementDBHelper.h"
#include "sdk/platform/AdvertisementPosInfo.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/AnnouncementViewConfig.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/ImageGalleryView.h"
#include "sdk/platform/ResourceUtils.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKRotationView.h"

#include <bit>
#include <cmath>
#include <sys/stat.h>

namespace {

std::string g_adEntryText(const Platform::PlistValue* entry, const char* key) {
    if (entry == nullptr || !entry->IsDictionary()) {
        return {};
    }
    const Platform::PlistValue* value = entry->Find(key);
    return value != nullptr && value->IsString() ? value->GetString() : std::string();
}

} // namespace

AdvertisementAlertView::~AdvertisementAlertView() {
    contentViews.clear();
    bottomView.reset();
    if (contentView) {
        contentView->stopTimer();
    }
    contentView.reset();
    while (!subviews().empty()) {
        subviews().back()->removeFromSuperview();
    }
}

std::optional<Platform::PlistValue> AdvertisementAlertView::getConfigData() {
    return Platform::PropertyList::ReadFile(ResourceUtils::AdvertisementResourcePath() + "/" +
                                            kConfigFileName);
}

std::shared_ptr<AdvertisementBtn> AdvertisementAlertView::MakeButton(const Platform::PlistValue* entry,
                                                                     const Platform::CGRect& frame) {
    auto button = std::make_shared<AdvertisementBtn>(frame);
    std::weak_ptr<Platform::UIView> weak = weak_from_this();
    button->setAction([weak](Platform::UIButton& sender) {
        if (auto alert = std::static_pointer_cast<AdvertisementAlertView>(weak.lock())) {
            alert->tapBtn(sender);
        }
    });
    if (entry == nullptr) {
        return button;
    }
    button->btnTag = g_adEntryText(entry, "tag");
    const std::string colour = g_adEntryText(entry, "bgColor");
    button->setBackgroundColor(colour.empty() ? Platform::UIColor::Clear()
                                              : AnnouncementViewConfig::getColorWithStr(colour, 1.0));
    const std::string image = g_adEntryText(entry, "image");
    if (!image.empty()) {
        if (auto picture =
                CustomizeView::ImageAtPath(ResourceUtils::AdvertisementResourcePath() + "/" + image)) {
            button->setBackgroundImage(picture);
            button->setBackgroundImageCaps(6, 6);
        }
    }
    const std::string title = g_adEntryText(entry, "title");
    if (!title.empty()) {
        button->setTitle(title);
    }
    return button;
}

std::shared_ptr<AdvertisementAlertView>
AdvertisementAlertView::Make(const Platform::CGRect& frame, const std::vector<AdvertisementInfo>& adInfos,
                             int32_t type) {
    auto alert = std::make_shared<AdvertisementAlertView>(frame);
    alert->type = type;
    const double W = alert->frame().size.width;
    const double H = alert->frame().size.height;
    alert->setBackgroundColor(Platform::UIColor::White());
    alert->setClipsToBounds(true);
    const std::optional<Platform::PlistValue> config = getConfigData();
    const Platform::PlistValue* list = nullptr;
    if (config && config->IsDictionary()) {
        list = config->Find(type == 2 ? "AD_STOP" : "AD_PAUSE");
        if (list != nullptr && !list->IsArray()) {
            list = nullptr;
        }
    }
    const Platform::UIColor strip{kStripGray, kStripGray, kStripGray, 1.0};
    if (!adInfos.empty()) {
        auto gallery = ImageGalleryView::Make({10, 10, W - 20, (W - 20) * 0.5});
        gallery->setBackgroundColor(Platform::UIColor::Clear());
        gallery->setImgList(adInfos);
        const std::vector<AdvertisementPosInfo> positions = AdvertisementDBHelper::getPauseAdPosInfo();
        gallery->setLoopTime(positions.empty() ? 0.0 : positions.back().loopInternal);
        alert->addSubview(gallery);
        alert->contentViews.push_back(gallery);
        alert->contentView = gallery;

        alert->bottomView = std::make_shared<Platform::UIScrollView>(
            Platform::CGRect(0, gallery->frame().GetMaxY() + 10, W, 70));
        alert->bottomView->setBackgroundColor(strip);
        alert->addSubview(alert->bottomView);
        if (list != nullptr) {
            const std::size_t n = list->GetArray().empty() ? 1 : list->GetArray().size();
            const double s = static_cast<float>((W - 10) / static_cast<double>(n));
            std::size_t k = 0;
            for (const Platform::PlistValue& entry : list->GetArray()) {
                if (!entry.IsDictionary()) {
                    continue;
                }
                alert->bottomView->addSubview(
                    alert->MakeButton(&entry, {10 + static_cast<double>(k) * s, 10, s - 10, 50}));
                ++k;
            }
            alert->bottomView->setContentSize(
                {5 + static_cast<double>(k) * s, alert->bottomView->frame().size.height});
        } else {
            auto button = alert->MakeButton(nullptr, {5, 10, W - 10, 50});
            button->btnTag = "AD_RESUME";
            button->setTitle("关闭");
            alert->bottomView->addSubview(button);
            alert->bottomView->setContentSize({5, alert->bottomView->frame().size.height});
        }
        alert->size = {W, alert->bottomView->frame().GetMaxY()};
    } else {
        auto header = std::make_shared<CustomizeView>(Platform::CGRect(0, 0, W, 50));
        header->setTag(AnnouncementManager::kTitleTag);
        auto label = std::make_shared<Platform::UILabel>(Platform::CGRect(0, 0, W, 50));
        label->setText("游戏暂停");
        label->setTextColor(Platform::UIColor::Black());
        label->setTextAlignment(Platform::NSTextAlignment::kCenter);
        label->setFont(Platform::UIFont::boldSystemFontOfSize(20));
        label->setBackgroundColor(Platform::UIColor::Clear());
        label->setNumberOfLines(0);
        label->setAutoresizesSubviews(false);
        header->addSubview(label);
        alert->addSubview(header);
        alert->contentViews.push_back(header);

        alert->bottomView = std::make_shared<Platform::UIScrollView>(Platform::CGRect(0, 50, W, H - 50));
        alert->bottomView->setBackgroundColor(strip);
        alert->addSubview(alert->bottomView);
        double last = -1.0;
        if (list != nullptr) {
            double y = 20;
            for (const Platform::PlistValue& entry : list->GetArray()) {
                if (!entry.IsDictionary()) {
                    continue;
                }
                auto button = alert->MakeButton(&entry, {15, y, W - 30, 60});
                alert->bottomView->addSubview(button);
                last = button->frame().GetMaxY();
                y = last + 15;
            }
        } else {
            auto button = alert->MakeButton(nullptr, {15, 20, W - 30, 50});
            button->btnTag = "AD_RESUME";
            button->setTitle("关闭");
            alert->bottomView->addSubview(button);
            last = button->frame().GetMaxY();
        }
        const double c = last < 0 ? 20.0 : last + 15;
        Platform::CGRect stripFrame = alert->bottomView->frame();
        if (c > stripFrame.size.height) {
            alert->bottomView->setContentSize({stripFrame.size.width, c});
        } else {
            stripFrame.size.height = c;
            alert->bottomView->setFrame(stripFrame);
        }
        alert->size = {W, alert->bottomView->frame().GetMaxY() + 50};
    }
    Platform::CGRect own = alert->frame();
    own.size.height = alert->size.height;
    alert->setFrame(own);
    alert->verticalViewFrame = {frame.GetMinX(), frame.GetMinY(), alert->size.width, alert->size.height};
    alert->horizontalViewFrame = alert->verticalViewFrame;
    return alert;
}

void AdvertisementAlertView::tapBtn(Platform::UIButton& sender) {
    auto* button = dynamic_cast<AdvertisementBtn*>(&sender);
    ZKAdObserver* observer = ZKPlatform::GetInstance()->GetAdObserver();
    if (button == nullptr || observer == nullptr) {
        return;
    }
    AdRet ret;
    ret.tag = button->btnTag;
    ret.type = 1;
    observer->OnAdNotify(ret);
}

void AdvertisementAlertView::drawRect(Platform::UIGraphicsContext& context) {
    KXAlertView::drawRect(context);
    if (bottomView) {
        context.setFillColor({kSeparatorGray, kSeparatorGray, kSeparatorGray, 1.0});
        context.fillRect({0, bottomView->frame().GetMinY() - 1, bounds().size.width, 1});
    }
}

std::uint64_t AdvertisementAlertView::drawingSignature() const {
    // The separator follows the bottom bar.
    return bottomView ? std::bit_cast<std::uint64_t>(bottomView->frame().GetMinY()) : 0;
}

void AdvertisementAlertView::deviceOrientationChanged() {
    // The device's own orientation (the notification's sender here is always the device).
    const long o = Platform::UIDevice::GetInstance().GetOrientation();
    if (o < 1 || o > 4 || o == previousDeviceOrientation) {
        return;
    }
    previousDeviceOrientation = o;
    reposition();
}

Platform::CGAffineTransform AdvertisementAlertView::transformForCurrentOrientation() {
    constexpr double kPi = 3.14159265358979323846;
    const long o = previousDeviceOrientation >= 1 && previousDeviceOrientation <= 4
                       ? previousDeviceOrientation
                       : Platform::UIApplication::GetInstance().GetStatusBarOrientation();
    switch (o) {
    case 3:
        return Platform::CGAffineTransform::Rotation(kPi / 2.0);
    case 4:
        return Platform::CGAffineTransform::Rotation(-kPi / 2.0);
    case 2:
        return Platform::CGAffineTransform::Rotation(kPi);
    default:
        return Platform::CGAffineTransform::Identity();
    }
}

void AdvertisementAlertView::reposition() {
    auto& app = Platform::UIApplication::GetInstance();
    const Platform::CGAffineTransform t = transformForCurrentOrientation();
    const double angle = angleBetweenTransforms(transform(), t);
    std::weak_ptr<Platform::UIView> weak = weak_from_this();
    auto step = [weak, t] {
        auto alert = std::static_pointer_cast<AdvertisementAlertView>(weak.lock());
        if (!alert) {
            return;
        }
        auto& application = Platform::UIApplication::GetInstance();
        if (application.GetSystemVersion() >= 8.0) {
            if (Platform::UIView* backdrop = alert->superview()) {
                auto window = application.GetDelegateWindow();
                backdrop->setFrame(window ? window->bounds() : Platform::CGRect());
            }
            alert->KXAlertView::resizeAlertView();
            const Platform::CGRect screen = application.GetScreenBounds();
            alert->setCenterAlignToPixel({screen.size.width / 2.0, screen.size.height / 2.0});
        } else {
            alert->setTransform(t);
            const Platform::CGRect bounds =
                alert->superview() != nullptr ? alert->superview()->bounds() : Platform::CGRect();
            alert->setCenterAlignToPixel({bounds.size.width / 2.0, bounds.size.height / 2.0});
        }
    };
    if (hasLayedOut) {
        double duration =
            app.GetUserInterfaceIdiom() == 1 ? 0.4 : app.GetStatusBarOrientationAnimationDuration();
        if (angle > 1.581) {
            duration *= 2.0;
        }
        Platform::UIView::Animate(duration, 0.0, 0, step);
    } else {
        step();
    }
    hasLayedOut = true;
}

void AdvertisementAlertView::setCenterAlignToPixel(Platform::CGPoint point) {
    setCenter(point);
    const double pixel = 1.0 / Platform::ScreenFacts::GetInstance().GetScale();
    const Platform::CGRect frame = this->frame();
    setCenter({point.x - std::fmod(frame.GetMinX(), pixel), point.y - std::fmod(frame.GetMinY(), pixel)});
}
