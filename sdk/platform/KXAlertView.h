#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UIView.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CustomizeView;

namespace Platform {
class UIImage;
}

// The text attributes of a label or a button's title (the keys "Font", "TextColor", "TextShadowColor" and
// "TextShadowOffset" of an attribute dictionary); a missing one is none.
struct KXTextAttributes {
    std::optional<Platform::UIFont> font;
    std::optional<Platform::UIColor> textColor;
    std::optional<Platform::UIColor> textShadowColor;
    std::optional<Platform::CGSize> textShadowOffset;
};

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

    // The alert has no text fields: none for any index.
    Platform::UIView* textFieldAtIndex(int index) const;
    bool isVisible() const { return visible; }
    void setDestructiveButtonTitle(const std::string& title, Block block);
    // A centred label of any number of lines, clear, with a zero frame, added to the alert.
    std::shared_ptr<Platform::UILabel> addLabelAsSubview();
    // Destructive, other and cancel buttons, in that order.
    std::vector<std::shared_ptr<Platform::UIButton>> allButtonsInHIGDisplayOrder() const;
    // Exactly two buttons, the cancel button with the destructive one or with one other button.
    bool shouldUseSingleRowButtonLayout() const;
    // One row of two buttons (cancel first), else every button as wide as the rectangle; 30 high.
    void layoutButtonsWithinRect(const Platform::CGRect& rect);
    // Every content view as wide as the rectangle; a panel's web views follow it.
    void layoutContentViewsWithinRect(const Platform::CGRect& rect);

    // Sets each attribute of the dictionary on the label; a missing one (or no dictionary) sets none and a
    // zero shadow offset.
    static void applyTextAttributes(const KXTextAttributes* attributes, Platform::UILabel& label);
    // The same for a button's title: its colour and shadow colour for the normal state.
    static void applyTextAttributes(const KXTextAttributes* attributes, Platform::UIButton& button);
    // One background picture per control state.
    static void applyBackgroundImages(
        const std::map<Platform::UIControlState, std::shared_ptr<const Platform::UIImage>>* images,
        Platform::UIButton& button);
    // The pictures of the classic alert: its 276 × 132 panel and 9 × 30 glass buttons, whose gradient runs
    // from top to bottom through `count` stops (locations 0 to 1, four colour components 0 to 1 each).
    static std::shared_ptr<Platform::UIImage> alertBackgroundImage();
    static std::shared_ptr<Platform::UIImage> normalButtonBackgroundImage();
    static std::shared_ptr<Platform::UIImage> cancelButtonBackgroundImage();
    static std::shared_ptr<Platform::UIImage>
    glassButtonBackgroundImageWithGradientLocations(const double* locations, const double* components,
                                                    std::size_t count);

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
    // Kept and never read by any flow here.
    bool visible = false;
    int alertViewStyle = 0;
    std::shared_ptr<const Platform::UIImage> backgroundImage;
    std::shared_ptr<Platform::UIButton> destructiveButton;
    Platform::UIEdgeInsets contentInsets;

private:
    void AttachBridge();

    bool m_bridged = false;
    // Owned by the window while shown (the backdrop holds the alert).
    std::weak_ptr<Platform::UIImageView> m_backdrop;
    std::map<const Platform::UIButton*, Block> m_buttonBlocks;
};
