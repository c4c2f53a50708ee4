#include "sdk/platform/ZIZodaScrollTextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/log/Log.h"
#include "platform/ui/UIApplication.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZELKITLogger.h"

#include <cmath>

namespace {

double g_bannerHeight(const std::shared_ptr<AnnouncementViewConfig>& config) {
    const double height = config ? config->verticalViewFrame.size.height : 0.0;
    return height == 0.0 ? ZIZodaScrollTextView::kDefaultHeight : height;
}

std::string g_bannerOneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != '\r' && c != '\n') {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

ZIZodaScrollTextView::ZIZodaScrollTextView(const std::shared_ptr<AnnouncementViewConfig>& config)
    : ZKRotationView(getCurrentFrameWithViewHeight(
          g_bannerHeight(config), Platform::UIApplication::GetInstance().GetScreenTurnOrientation())),
      viewConfig(config), viewHeight(g_bannerHeight(config)) {
    setClipsToBounds(true);
    setAutoresizesSubviews(true);
    setUserInteractionEnabled(false);
    // Across, it follows its window; down, it keeps to the top edge (a flexible top margin would take all of
    // a taller window's growth and move it off the top).
    setAutoresizingMask(kFlexibleLeftMargin | kFlexibleWidth | kFlexibleRightMargin | kFlexibleBottomMargin);
    if (config) {
        setBackgroundColor(config->backgroundColor);
    }
    auto& center = Platform::NotificationCenter::GetDefault();
    // A second owner key: the base registered `this` for the orientation notification.
    const void* owner = &animationInternal;
    center.AddObserver(
        owner, ZKCommonMethods::kWillEnterForegroundNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { restart(); });
    center.AddObserver(
        owner, ZKCommonMethods::kDidEnterBackgroundNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { stopAnimation(); });
}

ZIZodaScrollTextView::~ZIZodaScrollTextView() {
    Platform::NotificationCenter::GetDefault().RemoveObserver(&animationInternal);
    if (splashWindow) {
        splashWindow->removeFromSuperview();
    }
}

std::shared_ptr<ZIZodaScrollTextView>
ZIZodaScrollTextView::Make(const std::shared_ptr<AnnouncementViewConfig>& config) {
    auto banner = std::make_shared<ZIZodaScrollTextView>(config);
    banner->loadSubViews();
    return banner;
}

Platform::CGRect ZIZodaScrollTextView::getCurrentFrameWithViewHeight(double h, long o) {
    auto& app = Platform::UIApplication::GetInstance();
    const Platform::CGRect screen = app.GetScreenBounds();
    double pw = screen.size.width;
    double ph = screen.size.height;
    if (app.GetSystemVersion() >= 8.0 && o != 1 && o != 2) {
        std::swap(pw, ph);
    }
    Platform::CGRect rect;
    if (o == 1) {
        rect = {0, 0, pw, h};
    } else if (o == 2) {
        rect = {0, ph - h, pw, h};
    } else if (o == 4) {
        rect = {h / 2 - ph / 2, ph / 2 - h / 2, ph, h};
    } else {
        rect = {pw - h / 2 - ph / 2, ph / 2 - h / 2, ph, h};
    }
    Platform::Log(Platform::LogLevel::Debug, "ZIZodaScrollTextView", "rect:{{%g, %g}, {%g, %g}}",
                  rect.GetMinX(), rect.GetMinY(), rect.size.width, rect.size.height);
    return rect;
}

void ZIZodaScrollTextView::loadSubViews() {
    if (!textLbl) {
        textLbl = std::make_shared<Platform::UILabel>(bounds());
    }
    textLbl->setBackgroundColor(Platform::UIColor::Clear());
    textLbl->setAutoresizingMask(kFlexibleRightMargin | kFlexibleTopMargin);
    if (viewConfig && viewConfig->fontConfig) {
        textLbl->setFont(Platform::UIFont::systemFontOfSize(viewConfig->fontConfig->fontSize));
        textLbl->setTextColor(viewConfig->fontConfig->fontColor);
        textLbl->setShadowColor(viewConfig->fontConfig->fontShadowColor);
    }
    addSubview(textLbl);
    if (viewConfig && viewConfig->iconConfig) {
        const auto& icon = *viewConfig->iconConfig;
        if (!iconView) {
            iconView = std::make_shared<Platform::UIView>(icon.viewFrame);
        }
        iconView->setBackgroundColor(
            icon.backgroundColor.WithAlpha(AnnouncementViewConfig::AlphaValue(icon.backgroundColorAlpha)));
        Platform::CGRect frame = iconView->frame();
        frame.size.height = bounds().size.height;
        frame.origin.y = 0;
        iconView->setFrame(frame);
        if (!sub_iconView) {
            sub_iconView = std::make_shared<Platform::UIImageView>(icon.viewFrame);
            sub_iconView->setImage(CustomizeView::ImageAtPath(icon.backgroundImgPath));
        }
        sub_iconView->setBackgroundColor(Platform::UIColor::Clear());
        sub_iconView->setFrame(icon.viewFrame);
        sub_iconView->setCenter(iconView->center());
        addSubview(iconView);
        iconView->addSubview(sub_iconView);
        const double x = static_cast<float>(iconView->frame().GetMinX() + iconView->frame().size.width);
        const double y = viewConfig->fontConfig ? viewConfig->fontConfig->viewFrame.GetMinY() : 0.0;
        textLbl->setFrame({x, y, bounds().size.width - x, bounds().size.height - 2 * y});
    }
}

void ZIZodaScrollTextView::reloadSubViewFrames() {
    textLbl->setFrame(bounds());
    if (viewConfig && viewConfig->iconConfig) {
        const auto& icon = *viewConfig->iconConfig;
        iconView->setFrame(icon.viewFrame);
        sub_iconView->setFrame(icon.viewFrame);
        const double x = static_cast<float>(iconView->frame().GetMinX() + iconView->frame().size.width);
        const double y = viewConfig->fontConfig ? viewConfig->fontConfig->viewFrame.GetMinY() : 0.0;
        textLbl->setFrame({x, y, bounds().size.width - x, bounds().size.height - 2 * y});
    }
}

void ZIZodaScrollTextView::setText(const std::string& text) {
    const std::string line = g_bannerOneLine(text);
    const double width = textLbl->font().sizeOfText(line).width;
    setText(line, static_cast<float>(width / kPointsPerSecond));
}

void ZIZodaScrollTextView::setText(const std::string& text, float interval) {
    textLbl->setText(text);
    if (interval > 0.0f) {
        animationInternal = interval;
    }
    const Platform::CGSize size = textLbl->font().sizeOfText(text);
    const Platform::CGRect bounds = this->bounds();
    Platform::Log(Platform::LogLevel::Debug, "ZIZodaScrollTextView", "selfbounds:{{%g, %g}, {%g, %g}}",
                  bounds.GetMinX(), bounds.GetMinY(), bounds.size.width, bounds.size.height);
    textLbl->setFrame({bounds.size.width, textLbl->frame().GetMinY(), std::ceil(size.width), size.height});
}

void ZIZodaScrollTextView::show() {
    setTransform(Platform::CGAffineTransform::Identity());
    setFrame(getCurrentFrameWithViewHeight(viewHeight, curOrientation));
    reloadSubViewFrames();
    setText(textLbl->text());
    transformToCurrentOrientation();
    if (!splashWindow) {
        auto delegateWindow = Platform::UIApplication::GetInstance().GetDelegateWindow();
        splashWindow = std::make_shared<Platform::UIWindow>(delegateWindow ? delegateWindow->frame()
                                                                           : Platform::CGRect());
        splashWindow->setUserInteractionEnabled(false);
        splashWindow->addSubview(shared_from_this());
    }
    setNeedsLayout();
    if (superview() == nullptr) {
        splashWindow->addSubview(shared_from_this());
    }
    splashWindow->setWindowLevel(Platform::kUIWindowLevelStatusBar + 1.0);
    splashWindow->makeKeyAndVisible();
    beginAnimation();
}

void ZIZodaScrollTextView::hide() {
    stopAnimation();
    removeFromSuperview();
    if (splashWindow) {
        splashWindow->setWindowLevel(Platform::kUIWindowLevelNormal - 1.0);
    }
}

void ZIZodaScrollTextView::beginAnimation() {
    stopAnimation();
    if (window() == nullptr) {
        return;
    }
    if (textLbl->superview() != this) {
        insertSubviewAtIndex(textLbl, 0);
    }
    const Platform::CGRect frame = textLbl->frame();
    auto label = textLbl;
    std::weak_ptr<Platform::UIView> weak = weak_from_this();
    Platform::UIView::Animate(
        animationInternal, 0.0, kAnimationRepeat | kAnimationCurveLinear,
        [label, frame] {
            ZKLOG(" animating");
            label->setFrame({-frame.size.width, frame.GetMinY(), frame.size.width, frame.size.height});
        },
        [weak](bool) {
            if (auto banner = std::static_pointer_cast<ZIZodaScrollTextView>(weak.lock())) {
                banner->resetTextSize();
            }
            ZKLOG(" Completed");
        });
}

void ZIZodaScrollTextView::stopAnimation() {
    textLbl->removeAllAnimations();
    removeAllAnimations();
    resetTextSize();
}

void ZIZodaScrollTextView::resetTextSize() {
    if (window() != nullptr) {
        Platform::CGRect frame = textLbl->frame();
        frame.origin.x = static_cast<float>(bounds().size.width);
        textLbl->setFrame(frame);
    }
}

void ZIZodaScrollTextView::restart() {
    if (window() != nullptr) {
        beginAnimation();
    }
}

void ZIZodaScrollTextView::deviceOrientationChanged() {
    const long old = curOrientation;
    ZKRotationView::deviceOrientationChanged();
    if (old != curOrientation) {
        setTransform(Platform::CGAffineTransform::Identity());
        setFrame(getCurrentFrameWithViewHeight(viewHeight, curOrientation));
        reloadSubViewFrames();
        setText(textLbl->text());
        transformToCurrentOrientation();
        restart();
    }
}
