#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CustomizeView;

namespace Platform {
class UIImage;
}

// The platform SDK's own alert: a view placed on a dimmed backdrop over the application delegate's window,
// one on screen at a time (tag 23456). Buttons carry blocks; pressing one runs its block and dismisses the
// alert with the "nKXAlertViewDismissed" notification. It follows the interface orientation. Main thread
// only. Alerts are shared objects: make them with std::make_shared (the backdrop holds the one shown).
class KXAlertView : public Platform::UIView {
public:
    using Block = std::function<void()>;

    static constexpr int kAlertTag = 23456;
    static constexpr int kFlashScrollTag = 836913;
    static constexpr const char* kDismissedNotification = "nKXAlertViewDismissed";
    static constexpr const char* kCloseAlertHandler = "closeAlert";
    static constexpr const char* kBridgeHandler = "WebViewJavascriptBridge";
    static constexpr const char* kBridgeScript =
        "window.WebViewJavascriptBridge = window.WebViewJavascriptBridge || {callHandler: function(name, "
        "data) {"
        "var h = window.webkit.messageHandlers[name] || "
        "window.webkit.messageHandlers.WebViewJavascriptBridge;"
        "h.postMessage(data === undefined ? null : data); }};";

    KXAlertView() : KXAlertView(Platform::CGRect()) {}
    // initWithFrame:
    explicit KXAlertView(const Platform::CGRect& frame);
    ~KXAlertView() override;

    // initWithTitle:message:style: (the style has no effect).
    void initWithTitle(const std::string& title, const std::string& message, int style);
    std::shared_ptr<Platform::UILabel> addTitleViewAsSubview(const std::string& text);
    std::shared_ptr<Platform::UILabel> addContentViewAsSubview(const std::string& text);
    void addBottomViewAsSubview();

    std::shared_ptr<Platform::UIButton> buttonWithTitle(const std::string& title, Block block);
    void setButtonWithTitle(const std::string& title, const std::shared_ptr<Platform::UIButton>& button,
                            Block block);
    void addButtonWithTitle(const std::string& title, const std::shared_ptr<Platform::UIButton>& button,
                            Block block);
    void addButtonWithTitle(const std::string& title, Block block);
    void setCancelButtonTitle(const std::string& title, const std::shared_ptr<Platform::UIButton>& button,
                              Block block);
    void setCancelButtonTitle(const std::string& title, Block block);
    void buttonWasPressed(Platform::UIButton* sender);

    void show();
    virtual void showWithStyle(int style);
    void dismiss();
    void dismissWithStyle(int style);
    void dismissWithStyle(int style, bool notify);

    // The alert on the delegate's window (the first view tagged 23456), none when that view is no alert.
    static KXAlertView* getPopedView();
    static bool alreadyPopover();
    // The backdrop: black from alpha 0.1 at the centre to 0.7 at half the diagonal, at the screen's scale.
    static std::shared_ptr<Platform::UIImage> backgroundGradientImageWithSize(Platform::CGSize size);

    virtual void setCenterAlignToPixel(Platform::CGPoint point);
    virtual Platform::CGAffineTransform transformForCurrentOrientation();
    virtual void reposition();
    virtual void deviceOrientationChanged();
    void layoutSubviews() override;
    virtual void resizeAlertView() {}
    void performPresentationAnimation();
    void performDismissalAnimationNotify(bool notify);

    // The "closeAlert" handler of a page in the content web view.
    void CloseFromPage();

    Platform::UIView* GetBackdrop() const { return m_backdrop.lock().get(); }

    bool hasLayedOut = false;
    long previousOrientation = 0;
    bool _isRotated = false;
    int dismissalStyle = 3;
    int presentationStyle = 1;
    std::string title;
    std::string message;
    std::shared_ptr<CustomizeView> topView;
    std::shared_ptr<CustomizeView> contentView;
    std::shared_ptr<CustomizeView> bottomView;
    std::vector<std::shared_ptr<Platform::UIButton>> otherButtons;
    std::shared_ptr<Platform::UIButton> cancelButton;
    std::shared_ptr<Platform::UIView> contentWebView;
    std::vector<std::shared_ptr<Platform::UIView>> contentViews;
    std::string cancelTitle;
    Block cancelBlock;
    std::string confirmTitle;
    Block confirmBlock;
    Platform::CGRect verticalViewFrame;
    Platform::CGRect horizontalViewFrame;

private:
    void AttachBridge();

    bool m_bridged = false;
    // Owned by the window while shown (the backdrop holds the alert).
    std::weak_ptr<Platform::UIImageView> m_backdrop;
    std::map<const Platform::UIButton*, Block> m_buttonBlocks;
};
