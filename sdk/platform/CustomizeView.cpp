#include "sdk/platform/CustomizeView.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"
#include "sdk/platform/AnnouncementManager.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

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

CustomizeView::CustomizeView(const Platform::CGRect& frame, int position, int panelStyle)
    : Platform::UIView(frame), style(panelStyle) {
    const std::string folder = AnnouncementManager::getPrefixPathByStyle(panelStyle);
    const std::string suffix = getSubfixPathByPos(position).value_or("");
    leftImagePath = folder + "/left" + suffix;
    midImagePath = folder + "/mid" + suffix;
    rightImagePath = folder + "/right" + suffix;
    AddSlices(leftImagePath, midImagePath, rightImagePath);
}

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
        iconView->SetImage(ImageAtPath(config->iconConfig->backgroundImgPath));
        iconView->SetBackgroundColor(config->iconConfig->backgroundColor.WithAlpha(
            AnnouncementViewConfig::AlphaValue(config->iconConfig->backgroundColorAlpha)));
    }
    SetBackgroundColor(config->backgroundColor);
    style = config->style;
}

void CustomizeView::AddSlices(const std::string& left, const std::string& mid, const std::string& right) {
    const double w = GetFrame().Width();
    const double h = GetFrame().Height();
    leftBgView = addImageViewAsSubview(left, {0, 0, 50, h}, {50, h});
    rightBgView = addImageViewAsSubview(right, {w - 50, 0, 50, h}, {50, h});
    const double x = leftBgView ? leftBgView->GetFrame().Width() : 0.0;
    const double width = w - (leftBgView ? leftBgView->GetFrame().Width() : 0.0) -
                         (rightBgView ? rightBgView->GetFrame().Width() : 0.0);
    strechBgView = addImageViewAsSubview(mid, {x, 0, width, h}, {15, 15});
    if (iconView) {
        AddSubview(iconView);
    }
}

std::shared_ptr<Platform::UIImageView> CustomizeView::addImageViewAsSubview(const std::string& path,
                                                                            const Platform::CGRect& frame,
                                                                            Platform::CGSize /*caps*/) {
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) {
        return nullptr;
    }
    auto view = std::make_shared<Platform::UIImageView>(frame);
    view->SetImage(ImageAtPath(path));
    AddSubview(view);
    return view;
}

std::shared_ptr<Platform::UILabel> CustomizeView::addLabelAsSubview(const std::string& text) {
    if (!messageLbl) {
        messageLbl = std::make_shared<Platform::UILabel>(Platform::CGRect());
    }
    messageLbl->SetTextAlignment(Platform::UILabel::Alignment::Center);
    messageLbl->SetNumberOfLines(0);
    messageLbl->SetText(text);
    setLabel(messageLbl);
    return messageLbl;
}

void CustomizeView::setLabel(const std::shared_ptr<Platform::UILabel>& label) {
    const Platform::CGRect bounds = GetBounds();
    const double x = contentInsets.left;
    const double y = contentInsets.top;
    const double W = bounds.Width() - contentInsets.left - contentInsets.right;
    const double H = bounds.Height() - contentInsets.top - contentInsets.bottom;
    // No attributes: the label's font and colours are the defaults.
    label->SetFont(Platform::UIFont());
    label->SetTextColor(Platform::UIColor::Black());
    label->SetShadowColor(Platform::UIColor::Clear());
    label->SetShadowOffset({0, 0});
    label->RemoveFromSuperview();
    const double T = label->GetFont().SizeOfText(label->GetText(), W).height;
    if (T > H) {
        auto scroll = std::make_shared<Platform::UIScrollView>(Platform::CGRect(x, y, W, H));
        scroll->SetUserInteractionEnabled(true);
        AddSubview(scroll);
        label->SetFrame({0, std::max((H - T) / 2.0, 0.0), W, T});
        scroll->AddSubview(label);
        scroll->SetContentSize(label->GetFrame().size);
    } else {
        AddSubview(label);
        label->SetFrame({x, y, W, T});
        label->SetCenter({W / 2.0, H / 2.0});
    }
}
