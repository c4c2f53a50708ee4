#include "sdk/platform/ZIZodaScrollTextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/log/Log.h"
#include "platform/ui/kit/UIApplication.h"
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
          g_bannerHeight(config), Platform::Kit::UIApplication::GetInstance().GetStatusBarOrientation())),
      viewConfig(config), viewHeight(g_bannerHeight(config)) {
    SetClipsToBounds(true);
    SetAutoresizesSubviews(true);
    SetUserInteractionEnabled(false);
    SetAutoresizingMask(kFlexibleLeftMargin | kFlexibleWidth | kFlexibleRightMargin | kFlexibleTopMargin);
    if (config) {
        SetBackgroundColor(config->backgroundColor);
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
        splashWindow->RemoveFromSuperview();
    }
}

std::shared_ptr<ZIZodaScrollTextView>
ZIZodaScrollTextView::Make(const std::shared_ptr<AnnouncementViewConfig>& config) {
    auto banner = std::make_shared<ZIZodaScrollTextView>(config);
    banner->loadSubViews();
    return banner;
}

Platform::CGRect ZIZodaScrollTextView::getCurrentFrameWithViewHeight(double h, long o) {
    auto& app = Platform::Kit::UIApplication::GetInstance();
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
        textLbl = std::make_shared<Platform::Kit::UILabel>(GetBounds());
    }
    textLbl->SetBackgroundColor(Platform::UIColor::Clear());
    textLbl->SetAutoresizingMask(kFlexibleRightMargin | kFlexibleTopMargin);
    if (viewConfig && viewConfig->fontConfig) {
        textLbl->SetFont(Platform::UIFont::systemFontOfSize(viewConfig->fontConfig->fontSize));
        textLbl->SetTextColor(viewConfig->fontConfig->fontColor);
        textLbl->SetShadowColor(viewConfig->fontConfig->fontShadowColor);
    }
    AddSubview(textLbl);
    if (viewConfig && viewConfig->iconConfig) {
        const auto& icon = *viewConfig->iconConfig;
        if (!iconView) {
            iconView = std::make_shared<Platform::Kit::UIView>(icon.viewFrame);
        }
        iconView->SetBackgroundColor(
            icon.backgroundColor.WithAlpha(AnnouncementViewConfig::AlphaValue(icon.backgroundColorAlpha)));
        Platform::CGRect frame = iconView->GetFrame();
        frame.size.height = GetBounds().size.height;
        frame.origin.y = 0;
        iconView->SetFrame(frame);
        if (!subIconView) {
            subIconView = std::make_shared<Platform::Kit::UIImageView>(icon.viewFrame);
            subIconView->SetImage(CustomizeView::ImageAtPath(icon.backgroundImgPath));
        }
        subIconView->SetBackgroundColor(Platform::UIColor::Clear());
        subIconView->SetFrame(icon.viewFrame);
        subIconView->SetCenter(iconView->GetCenter());
        AddSubview(iconView);
        iconView->AddSubview(subIconView);
        const double x = static_cast<float>(iconView->GetFrame().GetMinX() + iconView->GetFrame().size.width);
        const double y = viewConfig->fontConfig ? viewConfig->fontConfig->viewFrame.GetMinY() : 0.0;
        textLbl->SetFrame({x, y, GetBounds().size.width - x, GetBounds().size.height - 2 * y});
    }
}

void ZIZodaScrollTextView::reloadSubViewFrames() {
    textLbl->SetFrame(GetBounds());
    if (viewConfig && viewConfig->iconConfig) {
        const auto& icon = *viewConfig->iconConfig;
        iconView->SetFrame(icon.viewFrame);
        subIconView->SetFrame(icon.viewFrame);
        const double x = static_cast<float>(iconView->GetFrame().GetMinX() + iconView->GetFrame().size.width);
        const double y = viewConfig->fontConfig ? viewConfig->fontConfig->viewFrame.GetMinY() : 0.0;
        textLbl->SetFrame({x, y, GetBounds().size.width - x, GetBounds().size.height - 2 * y});
    }
}

void ZIZodaScrollTextView::setText(const std::string& text) {
    const std::string line = g_bannerOneLine(text);
    const double width = textLbl->GetFont().sizeOfText(line).width;
    setText(line, static_cast<float>(width / kPointsPerSecond));
}

void ZIZodaScrollTextView::setText(const std::string& text, float interval) {
    textLbl->SetText(text);
    if (interval > 0.0f) {
        animationInternal = interval;
    }
    const Platform::CGSize size = textLbl->GetFont().sizeOfText(text);
    const Platform::CGRect bounds = GetBounds();
    Platform::Log(Platform::LogLevel::Debug, "ZIZodaScrollTextView", "selfbounds:{{%g, %g}, {%g, %g}}",
                  bounds.GetMinX(), bounds.GetMinY(), bounds.size.width, bounds.size.height);
    textLbl->SetFrame({bounds.size.width, textLbl->GetFrame().GetMinY(), std::ceil(size.width), size.height});
}

void ZIZodaScrollTextView::show() {
    SetTransform(Platform::CGAffineTransform::Identity());
    SetFrame(getCurrentFrameWithViewHeight(viewHeight, curOrientation));
    reloadSubViewFrames();
    setText(textLbl->GetText());
    transformToCurrentOrientation();
    if (!splashWindow) {
        auto delegateWindow = Platform::Kit::UIApplication::GetInstance().GetDelegateWindow();
        splashWindow = std::make_shared<Platform::Kit::UIWindow>(delegateWindow ? delegateWindow->GetFrame()
                                                                                : Platform::CGRect());
        splashWindow->SetUserInteractionEnabled(false);
        splashWindow->AddSubview(shared_from_this());
    }
    SetNeedsLayout();
    if (GetSuperview() == nullptr) {
        splashWindow->AddSubview(shared_from_this());
    }
    splashWindow->SetWindowLevel(Platform::Kit::UIWindow::kLevelStatusBar + 1.0);
    splashWindow->MakeKeyAndVisible();
    beginAnimation();
}

void ZIZodaScrollTextView::hide() {
    stopAnimation();
    RemoveFromSuperview();
    if (splashWindow) {
        splashWindow->SetWindowLevel(Platform::Kit::UIWindow::kLevelNormal - 1.0);
    }
}

void ZIZodaScrollTextView::beginAnimation() {
    stopAnimation();
    if (GetWindow() == nullptr) {
        return;
    }
    if (textLbl->GetSuperview() != this) {
        InsertSubviewAt(textLbl, 0);
    }
    const Platform::CGRect frame = textLbl->GetFrame();
    auto label = textLbl;
    std::weak_ptr<Platform::Kit::UIView> weak = weak_from_this();
    Platform::Kit::UIView::Animate(
        animationInternal, 0.0, kAnimationRepeat | kAnimationCurveLinear,
        [label, frame] {
            ZKLOG(" animating");
            label->SetFrame({-frame.size.width, frame.GetMinY(), frame.size.width, frame.size.height});
        },
        [weak](bool) {
            if (auto banner = std::static_pointer_cast<ZIZodaScrollTextView>(weak.lock())) {
                banner->resetTextSize();
            }
            ZKLOG(" Completed");
        });
}

void ZIZodaScrollTextView::stopAnimation() {
    textLbl->RemoveAllAnimations();
    RemoveAllAnimations();
    resetTextSize();
}

void ZIZodaScrollTextView::resetTextSize() {
    if (GetWindow() != nullptr) {
        Platform::CGRect frame = textLbl->GetFrame();
        frame.origin.x = static_cast<float>(GetBounds().size.width);
        textLbl->SetFrame(frame);
    }
}

void ZIZodaScrollTextView::restart() {
    if (GetWindow() != nullptr) {
        beginAnimation();
    }
}

void ZIZodaScrollTextView::deviceOrientationChanged() {
    const long old = curOrientation;
    ZKRotationView::deviceOrientationChanged();
    if (old != curOrientation) {
        SetTransform(Platform::CGAffineTransform::Identity());
        SetFrame(getCurrentFrameWithViewHeight(viewHeight, curOrientation));
        reloadSubViewFrames();
        setText(textLbl->GetText());
        transformToCurrentOrientation();
        restart();
    }
}
