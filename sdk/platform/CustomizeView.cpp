/*
 * Draws a panel from left, middle and right pictures and hosts a message label and a web page
 * behind a loading overlay. Both skinned constructors resolve picture paths and hand them to
 * AddSlices, whose middle slice fills whatever width the side slices leave. As web delegate, the
 * panel records each navigation, covers the page while it loads, then reveals and zooms it, or
 * offers a retry that loads the recorded address again. A store link leaves for another app
 * instead, and _openApp carries that fact to the failure callback so that no retry is shown.
 */
#include "sdk/platform/CustomizeView.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/ZKWebContentView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

// The constructor turns the empty result into an empty suffix, so position 3 looks for plain
// "left", "mid" and "right" in the style's folder.
std::optional<std::string> CustomizeView::getSubfixPathByPos(int position) {
    switch (position) {
    case 0:
        return std::string("_top.png");
    case 1:
        return std::string("_mid.png");
    case 2:
        return std::string("_bottom.png");
    default:
        return std::nullopt;
    }
}

// Reads the whole file into memory before decoding. A file that cannot be opened gives null too,
// so callers need one check for every failure.
std::shared_ptr<const Platform::UIImage> CustomizeView::ImageAtPath(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto image = Platform::UIImage::FromData(bytes);
    return image ? std::make_shared<const Platform::UIImage>(std::move(*image)) : nullptr;
}

// Position 0 gives "/left_top.png", "/mid_top.png" and "/right_top.png" under the style's folder.
// The paths stay in the fields even when a file is absent and its slice is skipped.
CustomizeView::CustomizeView(const Platform::CGRect& frame, int position, int panelStyle)
    : Platform::UIView(frame), style(panelStyle) {
    const std::string folder = AnnouncementManager::getPrefixPathByStyle(panelStyle);
    const std::string suffix = getSubfixPathByPos(position).value_or("");
    leftImagePath = folder + "/left" + suffix;
    midImagePath = folder + "/mid" + suffix;
    rightImagePath = folder + "/right" + suffix;
    AddSlices(leftImagePath, midImagePath, rightImagePath);
}

// The frame has to be picked inside the base initialiser, before any member exists. Orientation 3
// or 4 takes the horizontal frame and other values the vertical one; the choice is made once, at
// construction. A null config leaves an empty rectangle and no slices.
CustomizeView::CustomizeView(const std::shared_ptr<AnnouncementViewConfig>& config)
    : Platform::UIView([&] {
          const long o = Platform::UIApplication::GetInstance().GetStatusBarOrientation();
          if (!config) {
              return Platform::CGRect();
          }
          return o == 3 || o == 4 ? config->horizontalViewFrame : config->verticalViewFrame;
      }()),
      viewConfig(config) {
    if (!config) {
        return;
    }
    leftImagePath = config->backgroundLeftImgPath;
    midImagePath = config->backgroundMidImgPath;
    rightImagePath = config->backgroundRightImgPath;
    AddSlices(leftImagePath, midImagePath, rightImagePath);
    if (config->iconConfig) {
        iconView = std::make_shared<Platform::UIImageView>(config->iconConfig->viewFrame);
        iconView->setImage(ImageAtPath(config->iconConfig->backgroundImgPath));
        iconView->setBackgroundColor(config->iconConfig->backgroundColor.WithAlpha(
            AnnouncementViewConfig::AlphaValue(config->iconConfig->backgroundColorAlpha)));
    }
    setBackgroundColor(config->backgroundColor);
    style = config->style;
}

// The sides come first because the middle is measured from what they really occupy. In a panel 300
// wide with both sides, the middle starts at 50 and is 200 wide; without the left picture it
// starts at 0 and is 250 wide.
void CustomizeView::AddSlices(const std::string& left, const std::string& mid, const std::string& right) {
    const double w = frame().size.width;
    const double h = frame().size.height;
    leftBgView = addImageViewAsSubview(left, {0, 0, 50, h}, {50, h});
    rightBgView = addImageViewAsSubview(right, {w - 50, 0, 50, h}, {50, h});
    const double x = leftBgView ? leftBgView->frame().size.width : 0.0;
    const double width = w - (leftBgView ? leftBgView->frame().size.width : 0.0) -
                         (rightBgView ? rightBgView->frame().size.width : 0.0);
    strechBgView = addImageViewAsSubview(mid, {x, 0, width, h}, {15, 15});
    if (iconView) {
        addSubview(iconView);
    }
}

std::shared_ptr<Platform::UIImageView> CustomizeView::addImageViewAsSubview(const std::string& path,
                                                                            const Platform::CGRect& frame,
                                                                            Platform::CGSize caps) {
    // A missing file yields null and no subview, which AddSlices reads as zero width. A file that
    // exists but does not decode still gets a view without a picture, and so still takes up its
    // width.
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) {
        return nullptr;
    }
    auto view = std::make_shared<Platform::UIImageView>(frame);
    view->setImage(ImageAtPath(path));
    // The picture stretches between whole-point caps.
    view->setImageCaps({std::trunc(caps.width), std::trunc(caps.height)});
    addSubview(view);
    return view;
}

// One label serves the panel for life, so a second call replaces the text instead of adding a
// label. It starts with an empty frame because setLabel gives it one, and the text must be set
// before that call since setLabel measures it.
std::shared_ptr<Platform::UILabel> CustomizeView::addLabelAsSubview(const std::string& text,
                                                                    const KXTextAttributes* attributes) {
    if (!messageLbl) {
        messageLbl = std::make_shared<Platform::UILabel>(Platform::CGRect());
    }
    messageLbl->setBackgroundColor(Platform::UIColor::Clear());
    messageLbl->setTextAlignment(Platform::NSTextAlignment::kCenter);
    messageLbl->setNumberOfLines(0);
    messageLbl->setText(text);
    setLabel(messageLbl, attributes);
    return messageLbl;
}

void CustomizeView::resizeView(const KXTextAttributes* attributes) {
    if (messageLbl) {
        setLabel(messageLbl, attributes);
    }
}

// Changes just the size and keeps each web view's origin. Other subviews, such as the slices and
// the loading overlay, are left as they are.
void CustomizeView::resizeSubviews() {
    const Platform::CGSize size = bounds().size;
    for (const std::shared_ptr<Platform::UIView>& view : subviews()) {
        if (dynamic_cast<ZKWebContentView*>(view.get()) != nullptr) {
            Platform::CGRect frame = view->frame();
            frame.size = size;
            view->setFrame(frame);
        }
    }
}

void CustomizeView::setLabel(const std::shared_ptr<Platform::UILabel>& label,
                             const KXTextAttributes* attributes) {
    const Platform::CGRect bounds = this->bounds();
    const double x = contentInsets.left;
    const double y = contentInsets.top;
    const double W = bounds.size.width - contentInsets.left - contentInsets.right;
    const double H = bounds.size.height - contentInsets.top - contentInsets.bottom;
    // Attributes go on before measuring, as the font decides the wrapped height T.
    KXAlertView::applyTextAttributes(attributes, *label);
    label->removeFromSuperview();
    const double T = label->font().sizeOfText(label->text(), W).height;
    if (T > H) {
        auto scroll = std::make_shared<Platform::UIScrollView>(Platform::CGRect(x, y, W, H));
        scroll->setUserInteractionEnabled(true);
        addSubview(scroll);
        // T exceeds H here, so the halved difference is negative and the label starts at the top:
        // H 100 and T 160 give -30, raised to 0. The origin is relative to the scroll view, which
        // already sits inside the insets.
        label->setFrame({0, std::max((H - T) / 2.0, 0.0), W, T});
        scroll->addSubview(label);
        scroll->setContentSize(label->frame().size);
    } else {
        addSubview(label);
        label->setFrame({x, y, W, T});
        label->setCenter({W / 2.0, H / 2.0});
    }
}

// The web view is shared and can outlive the panel while holding a raw delegate pointer. The
// comparison keeps a delegate that someone else has set since.
CustomizeView::~CustomizeView() {
    if (contentWebView && contentWebView->GetDelegate() == this) {
        contentWebView->SetDelegate(nullptr);
    }
}

bool CustomizeView::ShouldStartLoad(Platform::UIWebView& /*view*/,
                                    const Platform::WebNavigation& navigation) {
    // Recorded before the store check, for needRefresh to load again after a failure.
    currentReq = navigation.url;
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    const std::string host = info.GetValue(kStoreHostKey, kDefaultStoreHost);
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = std::string(scheme) + host;
        if (!host.empty() && navigation.url.compare(0, prefix.size(), prefix) == 0) {
            openApp(navigation.url);
            return false;
        }
    }
    return true;
}

void CustomizeView::DidStartLoad(Platform::UIWebView& /*view*/) {
    if (contentWebView) {
        contentWebView->setHidden(true);
    }
    // The overlay is created on first need and reused by later loads and by DidFailLoad. It is
    // brought to the front each time because subviews added since would cover it.
    if (!loadingView) {
        loadingView = std::make_shared<CustomizeLoadingView>(bounds(), style);
        loadingView->delegate = this;
        addSubview(loadingView);
    }
    bringSubviewToFront(loadingView.get());
    loadingView->setHidden(false);
    loadingView->showLoadingTips();
}

void CustomizeView::DidFinishLoad(Platform::UIWebView& /*view*/) {
    if (contentWebView) {
        // The frame is reset before the page is measured, since FitLoadedPage divides this size by
        // the page's size to get its ratios.
        contentWebView->setFrame({0, 0, frame().size.width, frame().size.height});
        contentWebView->setContentMode(ContentMode::ScaleAspectFit);
        contentWebView->setHidden(false);
    }
    if (loadingView) {
        loadingView->setHidden(true);
    }
    if (contentWebView) {
        // The page's size comes from the page itself, answered a turn later.
        contentWebView->GetWebView().GetContentSize(
            [this, alive = std::weak_ptr<bool>(m_alive)](bool ok, double width, double height) {
                // The answer can arrive after the panel is destroyed. The flag dies with the
                // panel, so it is tested before anything is reached through the captured pointer.
                if (ok && !alive.expired()) {
                    FitLoadedPage(width, height);
                }
            });
    }
}

// Sizes of zero or less are turned away first, as both ratios divide by them.
void CustomizeView::FitLoadedPage(double contentWidth, double contentHeight) {
    if (!contentWebView || contentWidth <= 0.0 || contentHeight <= 0.0) {
        return;
    }
    const double webWidth = contentWebView->frame().size.width;
    const double webHeight = contentWebView->frame().size.height;
    contentWebView->setContentSize({contentWidth, contentHeight});
    const long orientation = Platform::UIApplication::GetInstance().GetStatusBarOrientation();
    if (orientation == 1 || orientation == 2) {
        const float sx = static_cast<float>(webWidth / contentWidth);
        const float sy = static_cast<float>(webHeight / contentHeight);
        if (contentType == 1) {
            char zoom[64];
            // The picture body is scaled by its height ratio, written with two decimals: a view
            // 400 high and a page 1000 high give "0.40".
            std::snprintf(zoom, sizeof zoom, "document.body.style.zoom = %.2f;", static_cast<double>(sy));
            zoomScripts = {zoom, "document.getElementsByTagName('body')[0].style.textAlign = 'center';",
                           "document.getElementById('mapid').style.margin = 'auto';"};
            for (const std::string& script : zoomScripts) {
                contentWebView->GetWebView().EvaluateScript(script, nullptr);
            }
        }
        // The smaller ratio makes both dimensions fit: a 300 by 400 view with a 600 by 1000 page
        // has ratios 0.5 and 0.4, and zooms to 0.4.
        contentWebView->ZoomToScale(std::min(sx, sy), true);
    } else {
        contentWebView->setContentSize({webWidth, contentHeight});
        contentWebView->ZoomToScale(1.0, true);
    }
}

void CustomizeView::DidFailLoad(Platform::UIWebView& /*view*/, const Platform::WebLoadError& /*error*/) {
    // After openApp a failure is taken as the result of leaving for the store, so the page comes
    // back without a retry. The flag is cleared here so that the next failure shows the refresh
    // icon.
    if (_openApp) {
        if (contentWebView) {
            contentWebView->setHidden(false);
        }
        if (loadingView) {
            loadingView->setHidden(true);
        }
        _openApp = false;
        return;
    }
    if (contentWebView) {
        contentWebView->setHidden(true);
    }
    if (!loadingView) {
        loadingView = std::make_shared<CustomizeLoadingView>(bounds(), style);
        loadingView->delegate = this;
        addSubview(loadingView);
    }
    bringSubviewToFront(loadingView.get());
    loadingView->setHidden(false);
    loadingView->showRefresh();
}

// Does nothing until ShouldStartLoad has recorded an address.
void CustomizeView::needRefresh() {
    if (!currentReq.empty() && contentWebView) {
        contentWebView->LoadUrl(currentReq);
    }
}

void CustomizeView::openApp(const std::string& link) {
    if (link.empty()) {
        return;
    }
    // Raised before the link is opened, so a load failure reported from this point on is already
    // read as a store link. The empty check above keeps the flag down when nothing is opened.
    _openApp = true;
    Platform::AppUrl::GetInstance().Open(link);
}
