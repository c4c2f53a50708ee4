#pragma once

#include "platform/ui/UIView.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/AnnouncementViewConfig.h"
#include "sdk/platform/CustomizeLoadingView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class UIImage;
}

// A skinned panel of the notice alerts: a three-slice background (left cap, stretched middle, right cap)
// from a style's image set or from a band record, an optional icon and a message label that is centred, or
// scrolls when it is too tall.
class ZKWebContentView;
struct KXTextAttributes;

class CustomizeView : public Platform::UIView,
                      public Platform::UIWebViewDelegate,
                      public CustomizeLoadingViewDelegate {
public:
    // The setting naming the application store's web host (store links leave the page for the store).
    static constexpr const char* kStoreHostKey = "ZKAppStoreWebHost";
    static constexpr const char* kDefaultStoreHost = "itunes.apple.com";

    struct Insets {
        double top = 0, left = 0, bottom = 0, right = 0;
    };

    // initWithFrame:position:style:
    CustomizeView(const Platform::CGRect& frame, int position, int style);
    // initWithConfig:
    explicit CustomizeView(const std::shared_ptr<AnnouncementViewConfig>& config);
    // A plain panel (no slices).
    explicit CustomizeView(const Platform::CGRect& frame) : Platform::UIView(frame) {}
    ~CustomizeView() override;

    // "_top.png", "_mid.png", "_bottom.png" for positions 0, 1, 2; none otherwise.
    static std::optional<std::string> getSubfixPathByPos(int position);
    // The picture of a file, or none when the path is empty or the file is not a picture.
    static std::shared_ptr<const Platform::UIImage> ImageAtPath(const std::string& path);

    std::shared_ptr<Platform::UIImageView>
    addImageViewAsSubview(const std::string& path, const Platform::CGRect& frame, Platform::CGSize caps);
    // The message label with the text, laid out with the attributes (none: the label's defaults).
    std::shared_ptr<Platform::UILabel> addLabelAsSubview(const std::string& text,
                                                         const KXTextAttributes* attributes);
    std::shared_ptr<Platform::UILabel> addLabelAsSubview(const std::string& text) {
        return addLabelAsSubview(text, nullptr);
    }
    void setLabel(const std::shared_ptr<Platform::UILabel>& label, const KXTextAttributes* attributes);
    // The message label laid out again with other attributes.
    void resizeView(const KXTextAttributes* attributes);
    void resizeByRect(const Platform::CGRect& /*rect*/) {}
    // Every web view among the panel's subviews takes the panel's width and height.
    void resizeSubviews();
    // Text views the panel is the delegate of are read-only.
    bool textViewShouldBeginEditing() const { return false; }

    // The web body's delegate.
    bool ShouldStartLoad(Platform::UIWebView& view, const Platform::WebNavigation& navigation) override;
    void DidStartLoad(Platform::UIWebView& view) override;
    void DidFinishLoad(Platform::UIWebView& view) override;
    void DidFailLoad(Platform::UIWebView& view, const Platform::WebLoadError& error) override;
    void needRefresh() override;
    void openApp(const std::string& link);

    Insets contentInsets;
    std::shared_ptr<ZKWebContentView> contentWebView;
    std::shared_ptr<CustomizeLoadingView> loadingView;
    std::string currentReq;
    bool _openApp = false;
    int contentType = 0;
    std::shared_ptr<AnnouncementViewConfig> viewConfig;
    std::shared_ptr<Platform::UIImageView> leftBgView;
    std::shared_ptr<Platform::UIImageView> strechBgView;
    std::shared_ptr<Platform::UIImageView> rightBgView;
    std::shared_ptr<Platform::UIImageView> iconView;
    std::shared_ptr<Platform::UILabel> messageLbl;
    int style = 0;
    // The names the slices were looked up under (the image-set files of a position).
    std::string leftImagePath, midImagePath, rightImagePath;
    // The scripts the last fitted picture body got, in order.
    std::vector<std::string> zoomScripts;

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The loaded page fitted: in portrait its ratios zoom it (a picture body also gets the zoom scripts), in
    // landscape it keeps the view's width at zoom 1.
    void FitLoadedPage(double contentWidth, double contentHeight);
    void AddSlices(const std::string& left, const std::string& mid, const std::string& right);
};
