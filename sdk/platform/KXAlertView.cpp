/*
 * Presents a modal alert over the delegate's window, runs the pressed button's block and animates
 * the alert away. showWithStyle puts the alert on a new backdrop and starts the entry animation;
 * the layout pass it requests reaches reposition, which sizes, turns and centres the alert and
 * runs again when the orientation changes. Button presses and the web page's close handler meet in
 * buttonWasPressed, which leads through dismissWithStyle to performDismissalAnimationNotify, where
 * the views are removed. The alert must be owned by a shared_ptr before buttons are added or it is
 * shown, because callbacks find it through weak_from_this. The rest computes button layout and
 * paints the classic pictures pixel by pixel from layered shapes.
 */
#include "sdk/platform/KXAlertView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/ZKRotationView.h"
#include "sdk/platform/ZKWebContentView.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kKXPi = 3.14159265358979323846;
}

// The observer captures a raw this because weak_from_this is still empty while the constructor
// runs. The registration is keyed by the same pointer, and the destructor's RemoveObserver call is
// what stops the callback from reaching a destroyed alert.
KXAlertView::KXAlertView(const Platform::CGRect& frame) : Platform::UIView(frame) {
    setBackgroundColor(Platform::UIColor::Clear());
    setTag(kAlertTag);
    // Paired with the End call in the destructor, so the two stay balanced over the life of one
    // alert.
    Platform::UIDevice::GetInstance().BeginGeneratingDeviceOrientationNotifications();
    Platform::NotificationCenter::GetDefault().AddObserver(
        this, Platform::UIDevice::kOrientationDidChangeNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) {
            deviceOrientationChanged();
        });
}

KXAlertView::~KXAlertView() {
    contentWebView.reset();
    m_buttonBlocks.clear();
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
    Platform::UIDevice::GetInstance().EndGeneratingDeviceOrientationNotifications();
}

// The order matters: the panels take their width, 276, from the frame set first, and the bottom
// panel takes its top from the content panel, so the content panel has to exist before it.
void KXAlertView::initWithTitle(const std::string& titleText, const std::string& messageText, int /*style*/) {
    setFrame({0, 0, 276, 132});
    title = titleText;
    message = messageText;
    addContentViewAsSubview(messageText);
    addTitleViewAsSubview(titleText);
    addBottomViewAsSubview();
}

std::shared_ptr<Platform::UILabel> KXAlertView::addTitleViewAsSubview(const std::string& text) {
    // The panel is built once and reused, so the width in force at the first call decides its
    // size. A later call still asks the panel for another label.
    if (!topView) {
        topView = std::make_shared<CustomizeView>(Platform::CGRect(0, 0, frame().size.width, 40), 0, 0);
    }
    topView->setBackgroundColor(Platform::UIColor::Clear());
    topView->setUserInteractionEnabled(true);
    auto label = topView->addLabelAsSubview(text);
    // Keeps a repeated call from adding the same panel to the alert twice.
    if (topView->superview() == nullptr) {
        addSubview(topView);
    }
    return label;
}

std::shared_ptr<Platform::UILabel> KXAlertView::addContentViewAsSubview(const std::string& text) {
    if (!contentView) {
        contentView = std::make_shared<CustomizeView>(Platform::CGRect(0, 40, frame().size.width, 150), 1, 0);
    }
    contentView->setBackgroundColor(Platform::UIColor::Clear());
    contentView->setUserInteractionEnabled(true);
    auto label = contentView->addLabelAsSubview(text);
    if (contentView->superview() == nullptr) {
        addSubview(contentView);
    }
    return label;
}

void KXAlertView::addBottomViewAsSubview() {
    if (!bottomView) {
        // Starts the panel where the content panel ends: with the frame given above, 40 + 150 =
        // 190. Without a content panel it starts at 0. The value is read once, when the panel is
        // created.
        const double top = contentView ? contentView->frame().GetMaxY() : 0.0;
        bottomView = std::make_shared<CustomizeView>(Platform::CGRect(0, top, frame().size.width, 40), 2, 0);
    }
    bottomView->setBackgroundColor(Platform::UIColor::Clear());
    bottomView->setUserInteractionEnabled(true);
    if (bottomView->superview() == nullptr) {
        addSubview(bottomView);
    }
}

// The button is neither added to the alert nor kept in a button list here; the caller has to place
// it and hold on to it.
std::shared_ptr<Platform::UIButton> KXAlertView::buttonWithTitle(const std::string& titleText, Block block) {
    auto button = std::make_shared<Platform::UIButton>(Platform::CGRect());
    setButtonWithTitle(titleText, button, std::move(block));
    return button;
}

// Gives the button its title and action and files its block under the button's address. Calling it
// again for the same button replaces the block. An empty block is allowed: pressing that button
// then just dismisses the alert.
void KXAlertView::setButtonWithTitle(const std::string& titleText,
                                     const std::shared_ptr<Platform::UIButton>& button, Block block) {
    if (!button) {
        return;
    }
    button->setTitle(titleText);
    // The alert holds its buttons, so a strong reference in the action would form a cycle and
    // neither would be freed. If no shared_ptr owns the alert yet, this reference stays empty for
    // good and pressing the button does nothing.
    std::weak_ptr<Platform::UIView> weak = weak_from_this();
    button->setAction([weak](Platform::UIButton& sender) {
        if (auto alert = std::static_pointer_cast<KXAlertView>(weak.lock())) {
            alert->buttonWasPressed(&sender);
        }
    });
    m_buttonBlocks[button.get()] = std::move(block);
}

void KXAlertView::addButtonWithTitle(const std::string& titleText,
                                     const std::shared_ptr<Platform::UIButton>& button, Block block) {
    if (!button) {
        return;
    }
    setButtonWithTitle(titleText, button, std::move(block));
    // The list feeds the layout methods, and its shared pointer keeps the button alive, so the
    // address used as its key in m_buttonBlocks stays valid.
    otherButtons.push_back(button);
    addSubview(button);
}

void KXAlertView::addButtonWithTitle(const std::string& titleText, Block block) {
    addButtonWithTitle(titleText, std::make_shared<Platform::UIButton>(Platform::CGRect()), std::move(block));
}

void KXAlertView::setCancelButtonTitle(const std::string& titleText,
                                       const std::shared_ptr<Platform::UIButton>& button, Block block) {
    if (!button) {
        return;
    }
    // Remembered apart from otherButtons because CloseFromPage presses this button and the layout
    // puts it in a place of its own.
    cancelButton = button;
    setButtonWithTitle(titleText, button, std::move(block));
    addSubview(button);
}

void KXAlertView::setCancelButtonTitle(const std::string& titleText, Block block) {
    setCancelButtonTitle(titleText, std::make_shared<Platform::UIButton>(Platform::CGRect()),
                         std::move(block));
}

// Runs the sender's block, then dismisses with the notification. A null sender, a button that is
// not in the map or an empty block skips the first step, but the alert is still dismissed.
void KXAlertView::buttonWasPressed(Platform::UIButton* sender) {
    // The block may drop the caller's references to this alert.
    auto keep = shared_from_this();
    if (sender != nullptr) {
        auto it = m_buttonBlocks.find(sender);
        if (it != m_buttonBlocks.end() && it->second) {
            // Runs a copy because the block may call setButtonWithTitle for the same button, which
            // would replace the stored function while it is executing.
            Block block = it->second;
            block();
        }
    }
    dismissWithStyle(dismissalStyle, true);
}

// Acts as a press of the cancel button, so its block runs too. Without a cancel button the sender
// is null and the alert is merely dismissed, with the notification.
void KXAlertView::CloseFromPage() {
    buttonWasPressed(cancelButton.get());
}

void KXAlertView::show() {
    showWithStyle(presentationStyle);
}

void KXAlertView::AttachBridge() {
    auto web = std::dynamic_pointer_cast<ZKWebContentView>(contentWebView);
    // The scripts and handlers are added once per alert. An alert without a web view leaves the
    // flag unset, so a view assigned later is still bridged at the next show.
    if (m_bridged || !web) {
        return;
    }
    m_bridged = true;
    Platform::UIWebView& page = web->GetWebView();
    // Our bridge: pages call WebViewJavascriptBridge.callHandler(name, data) (or post to the handler of that
    // name); load events keep reaching the web view's own delegate.
    page.AddUserScript(kBridgeScript);
    page.AddMessageHandler(kBridgeHandler, [](const std::string& json) {
        // Any page may post here: its text is the page's, not ours, so only its start is logged.
        constexpr std::size_t kShown = 120;
        // The precision of %.*s must be an int, hence the cast. A message of 200 bytes logs its
        // first 120 followed by dots; one of 80 bytes is logged whole.
        Platform::Log(Platform::LogLevel::Debug, "KXAlertView", "Received message from javascript: %.*s%s",
                      static_cast<int>(std::min(json.size(), kShown)), json.c_str(),
                      json.size() > kShown ? "..." : "");
    });
    // The alert holds the web view and the web view holds this handler, so a strong reference here
    // would keep both alive for ever.
    std::weak_ptr<Platform::UIView> weak = weak_from_this();
    page.AddMessageHandler(kCloseAlertHandler, [weak](const std::string&) {
        if (auto alert = std::static_pointer_cast<KXAlertView>(weak.lock())) {
            alert->CloseFromPage();
        }
    });
}

void KXAlertView::showWithStyle(int style) {
    // An alert already in the window wins, and this call is dropped rather than queued. That
    // covers showing the same alert twice, which would otherwise get a second backdrop.
    if (alreadyPopover()) {
        return;
    }
    AttachBridge();
    // Stored before the animation call below, which chooses its effect from this field.
    presentationStyle = style;
    setNeedsLayout();
    auto window = Platform::UIApplication::GetInstance().GetDelegateWindow();
    // Without a window the bounds are empty, the gradient picture is null and the backdrop is
    // attached to nothing.
    const Platform::CGRect bounds = window ? window->bounds() : Platform::CGRect();
    auto backdrop = std::make_shared<Platform::UIImageView>(bounds);
    m_backdrop = backdrop;
    backdrop->setImage(backgroundGradientImageWithSize(bounds.size));
    backdrop->setUserInteractionEnabled(true);
    setUserInteractionEnabled(true);
    if (window) {
        window->addSubview(backdrop);
    }
    // Throws std::bad_weak_ptr when no shared_ptr owns the alert, so an alert on the stack cannot
    // be shown.
    backdrop->addSubview(shared_from_this());
    performPresentationAnimation();
}

void KXAlertView::dismiss() {
    dismissWithStyle(dismissalStyle);
}

void KXAlertView::dismissWithStyle(int style) {
    dismissWithStyle(style, false);
}

void KXAlertView::dismissWithStyle(int style, bool notify) {
    // The field is what the animation code switches on, and it persists: a later dismiss() or
    // button press uses the style given here.
    dismissalStyle = style;
    performDismissalAnimationNotify(notify);
}

KXAlertView* KXAlertView::getPopedView() {
    auto window = Platform::UIApplication::GetInstance().GetDelegateWindow();
    if (!window) {
        return nullptr;
    }
    return dynamic_cast<KXAlertView*>(window->viewWithTag(kAlertTag));
}

bool KXAlertView::alreadyPopover() {
    return getPopedView() != nullptr;
}

// Paints a radial gradient. For 100 × 100 at scale 1 the radius is 70.71: the pixel at (50, 50) is
// 0.71 from the centre, giving alpha 0.106, stored as 27, while the corner pixel at (0, 0) gives
// 0.694, stored as 177.
std::shared_ptr<Platform::UIImage> KXAlertView::backgroundGradientImageWithSize(Platform::CGSize size) {
    const double scale = Platform::ScreenFacts::GetInstance().GetScale();
    const int width = static_cast<int>(std::ceil(size.width * scale));
    const int height = static_cast<int>(std::ceil(size.height * scale));
    // Empty and oversized pictures are turned away before the pixel buffer is allocated; the
    // backdrop then has a null image.
    if (width <= 0 || height <= 0 || width > Platform::UIImage::kMaxSide ||
        height > Platform::UIImage::kMaxSide) {
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u,
                                   0);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const double radius = std::sqrt(static_cast<float>(cx * cx + cy * cy));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Half a pixel is added to measure from the pixel's middle, which keeps the gradient
            // symmetric about the centre.
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double t = std::min(1.0, std::sqrt(dx * dx + dy * dy) / radius);
            const double alpha = 0.1 + (0.7 - 0.1) * t;
            // Writes the alpha byte alone; the colour bytes keep the buffer's zeros, which makes
            // the picture black.
            rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                     4u +
                 3u] = static_cast<std::uint8_t>(std::lround(alpha * 255.0));
        }
    }
    auto image = Platform::UIImage::FromPixels(width, height, std::move(rgba));
    return image ? std::make_shared<Platform::UIImage>(std::move(*image)) : nullptr;
}

// Centres first, then reads the resulting origin and takes off the part beyond a whole pixel. At
// scale 2 a pixel is 0.5: a width of 275.5 centred on 160 starts at 22.25, so the centre moves to
// 159.75 and the edge to 22. For a negative origin fmod is negative too, so the edge moves towards
// zero.
void KXAlertView::setCenterAlignToPixel(Platform::CGPoint point) {
    setCenter(point);
    const double pixel = 1.0 / Platform::ScreenFacts::GetInstance().GetScale();
    const Platform::CGRect frame = this->frame();
    setCenter({point.x - std::fmod(frame.GetMinX(), pixel), point.y - std::fmod(frame.GetMinY(), pixel)});
}

Platform::CGAffineTransform KXAlertView::transformForCurrentOrientation() {
    // Values 3 and 4 are the landscape orientations and turn a quarter in opposite directions; 2
    // is upside down. Orientation 1 and unknown values stay upright.
    switch (Platform::UIApplication::GetInstance().GetStatusBarOrientation()) {
    case 4:
        return Platform::CGAffineTransform::Rotation(-kKXPi / 2.0);
    case 3:
        return Platform::CGAffineTransform::Rotation(kKXPi / 2.0);
    case 2:
        return Platform::CGAffineTransform::Rotation(kKXPi);
    default:
        return Platform::CGAffineTransform::Identity();
    }
}

// Places the alert for the current orientation. The first call after hasLayedOut is cleared does
// so at once, so that the alert does not slide into place; later calls animate the same step.
void KXAlertView::reposition() {
    auto& app = Platform::UIApplication::GetInstance();
    const Platform::CGAffineTransform t = transformForCurrentOrientation();
    // Measured now because the placing step may overwrite the current transform.
    const double angle = angleBetweenTransforms(transform(), t);
    std::weak_ptr<Platform::UIView> weak = weak_from_this();
    // Holds the alert weakly, so a step run after the alert is gone does nothing.
    auto place = [weak, t] {
        auto alert = std::static_pointer_cast<KXAlertView>(weak.lock());
        if (!alert) {
            return;
        }
        auto& application = Platform::UIApplication::GetInstance();
        // From system version 8.0 no rotation is applied: the backdrop takes the window's current
        // bounds, and the alert is resized and centred on the screen. Below that, the alert itself
        // is turned and centred in the backdrop's bounds.
        if (application.GetSystemVersion() >= 8.0) {
            if (auto backdrop = alert->m_backdrop.lock()) {
                auto window = application.GetDelegateWindow();
                backdrop->setFrame(window ? window->bounds() : Platform::CGRect());
            }
            alert->resizeAlertView();
            const Platform::CGRect screen = application.GetScreenBounds();
            alert->setCenterAlignToPixel({screen.size.width / 2.0, screen.size.height / 2.0});
        } else {
            alert->setTransform(t);
            // In orientation 1 the base class's transform is the identity, so the frame can be set
            // directly. verticalViewFrame supplies the size, and the centring below then decides
            // the position, so whoever uses this path must fill that field first.
            if (application.GetStatusBarOrientation() == 1) {
                alert->setFrame(alert->verticalViewFrame);
            }
            auto backdrop = alert->m_backdrop.lock();
            const Platform::CGRect bounds = backdrop ? backdrop->bounds() : Platform::CGRect();
            alert->setCenterAlignToPixel({bounds.size.width / 2.0, bounds.size.height / 2.0});
        }
    };
    if (hasLayedOut) {
        double duration = app.GetStatusBarOrientationAnimationDuration();
        // A turn of more than half a circle gets twice the time, for example 0.6 s instead of 0.3
        // s. Written as a negated test, it also doubles the time for an angle that is not a
        // number.
        if (!(angle <= kKXPi)) {
            duration *= 2.0;
        }
        Platform::UIView::Animate(duration, 0.0, 0, place, [weak](bool finished) {
            auto alert = std::static_pointer_cast<KXAlertView>(weak.lock());
            // Finishes a return to orientation 1 that deviceOrientationChanged marked: the final
            // resize waits for the end of the turn, and clearing hasLayedOut makes the next
            // reposition immediate. An interrupted animation, or one overtaken by another
            // rotation, leaves the flags alone.
            if (alert && finished && alert->_isRotated &&
                Platform::UIApplication::GetInstance().GetStatusBarOrientation() == 1) {
                alert->_isRotated = false;
                alert->hasLayedOut = false;
                alert->resizeAlertView();
            }
        });
    } else {
        place();
        if (auto* scroll = dynamic_cast<Platform::UIScrollView*>(viewWithTag(kFlashScrollTag))) {
            scroll->flashScrollIndicators();
        }
    }
    // Set last because the branch above must still see the old value.
    hasLayedOut = true;
}

void KXAlertView::layoutSubviews() {
    Platform::UIView::layoutSubviews();
    reposition();
    // Records the orientation this layout was made for; deviceOrientationChanged compares against
    // it and does not update it itself.
    previousOrientation = Platform::UIApplication::GetInstance().GetStatusBarOrientation();
}

// Reacts to the status bar's orientation, so a device movement that leaves the interface as it is
// does nothing. From 3 to 4 the alert is just repositioned; from 1 to 3 its transform is reset and
// it is resized first; from 3 to 1 _isRotated leaves the final resize to the completion in
// reposition.
void KXAlertView::deviceOrientationChanged() {
    const long o = Platform::UIApplication::GetInstance().GetStatusBarOrientation();
    const long p = previousOrientation;
    if (o == p) {
        return;
    }
    const bool landscapeNow = o == 3 || o == 4;
    const bool landscapeBefore = p == 3 || p == 4;
    if (!(landscapeNow && landscapeBefore)) {
        if (o == 1) {
            _isRotated = true;
        } else {
            _isRotated = false;
            setTransform(Platform::CGAffineTransform::Identity());
            resizeAlertView();
        }
    }
    reposition();
}

void KXAlertView::performPresentationAnimation() {
    // Style 1 pops the alert: it grows from almost nothing to 1.1, dips to 0.9 and settles at full
    // size while the backdrop fades in. Style 2 is a fade alone, and other styles appear at once.
    if (presentationStyle == 1) {
        Animation scale;
        scale.key = "transform.scale";
        scale.keyPath = "transform.scale";
        scale.values = {0.01, 1.1, 0.9, 1.0};
        scale.duration = 0.3;
        addAnimation(scale);
        if (auto backdrop = m_backdrop.lock()) {
            Animation fade;
            fade.key = "opacity";
            fade.keyPath = "opacity";
            fade.values = {0.0, 1.0};
            fade.duration = 0.3;
            backdrop->addAnimation(fade);
        }
    } else if (auto backdrop = m_backdrop.lock(); presentationStyle == 2 && backdrop) {
        // Starts from clear so that the animation has something to change. Fading the backdrop
        // fades the alert as well, since the alert is its subview.
        backdrop->setAlpha(0.0);
        Platform::UIView::Animate(0.3, 0.0, 0, [backdrop] { backdrop->setAlpha(1.0); });
    }
}

// Runs the exit effect for dismissalStyle, with the removal and the notification as its
// completion.
void KXAlertView::performDismissalAnimationNotify(bool notify) {
    std::weak_ptr<Platform::UIView> weak = weak_from_this();
    auto complete = [weak, notify](bool) {
        auto alert = std::static_pointer_cast<KXAlertView>(weak.lock());
        if (alert) {
            // The backdrop may be the alert's last owner, so the strong pointer locked above keeps
            // the alert valid through both removals.
            if (auto backdrop = alert->m_backdrop.lock()) {
                backdrop->removeFromSuperview();
            }
            alert->removeFromSuperview();
        }
        // Posted after the views have left the window, so an observer can show the next alert
        // without alreadyPopover finding this one. It is posted even if the alert has been
        // destroyed meanwhile.
        if (notify) {
            Platform::NotificationCenter::GetDefault().Post(kDismissedNotification);
        }
    };
    auto backdrop = m_backdrop.lock();
    // Does nothing for an alert that has no backdrop, such as one never shown.
    auto fadeBackdrop = [backdrop] {
        if (backdrop) {
            backdrop->setAlpha(0.0);
        }
    };
    switch (dismissalStyle) {
    case 4: {
        const double h = backdrop ? backdrop->bounds().size.height : 0.0;
        // The drop is 1.5 times the backdrop's height, for example 852 for a height of 568.
        // Passing it through the current transform makes the alert fall along its own vertical
        // axis, even when it has been turned for landscape. The angle below tilts it by an eighth
        // of a turn.
        const Platform::CGPoint offset = transform().Apply({0.0, 1.5 * h});
        Platform::UIView::Animate(
            0.7, 0.0, kAnimationCurveEaseIn,
            [this, offset, fadeBackdrop] {
                setTransform(Platform::CGAffineTransform::Concat(
                    Platform::CGAffineTransform::Rotation(-0.7853981633974483), transform()));
                setCenter({center().x + offset.x, center().y + offset.y});
                fadeBackdrop();
            },
            complete);
        break;
    }
    case 3:
        // Needs no step for the alert itself, which disappears with the backdrop that contains it.
        Platform::UIView::Animate(0.25, 0.0, kAnimationCurveEaseInOut, fadeBackdrop, complete);
        break;
    case 1:
        Platform::UIView::Animate(
            0.3, 0.0, kAnimationCurveEaseIn,
            [this, fadeBackdrop] {
                setTransform(Platform::CGAffineTransform::Concat(
                    Platform::CGAffineTransform::Scaling(0.01, 0.01), transform()));
                fadeBackdrop();
            },
            complete);
        break;
    case 2:
        Platform::UIView::Animate(
            0.2, 0.0, kAnimationCurveLinear,
            [this, fadeBackdrop] {
                setTransform(Platform::CGAffineTransform::Concat(
                    Platform::CGAffineTransform::Scaling(10.0, 10.0), transform()));
                fadeBackdrop();
            },
            complete);
        break;
    default:
        // Without an effect the completion runs directly, so the views are gone and the
        // notification is posted before the dismissing call returns.
        complete(true);
        break;
    }
}

// What no flow of this system uses: the classic alert's text fields, destructive button, button rows and
// pictures.

Platform::UIView* KXAlertView::textFieldAtIndex(int /*index*/) const {
    return nullptr;
}

void KXAlertView::setDestructiveButtonTitle(const std::string& titleText, Block block) {
    destructiveButton = buttonWithTitle(titleText, std::move(block));
    addSubview(destructiveButton);
}

std::shared_ptr<Platform::UILabel> KXAlertView::addLabelAsSubview() {
    auto label = std::make_shared<Platform::UILabel>(Platform::CGRect());
    label->setTextAlignment(Platform::NSTextAlignment::kCenter);
    label->setNumberOfLines(0);
    label->setBackgroundColor(Platform::UIColor::Clear());
    addSubview(label);
    return label;
}

std::vector<std::shared_ptr<Platform::UIButton>> KXAlertView::allButtonsInHIGDisplayOrder() const {
    std::vector<std::shared_ptr<Platform::UIButton>> buttons;
    if (destructiveButton) {
        buttons.push_back(destructiveButton);
    }
    buttons.insert(buttons.end(), otherButtons.begin(), otherButtons.end());
    if (cancelButton) {
        buttons.push_back(cancelButton);
    }
    return buttons;
}

// The destructive button counts as one of the others, so a cancel button with both a destructive
// and another button does not qualify.
bool KXAlertView::shouldUseSingleRowButtonLayout() const {
    if (!cancelButton) {
        return false;
    }
    const std::size_t others = otherButtons.size() + (destructiveButton ? 1u : 0u);
    return others == 1;
}

void KXAlertView::layoutButtonsWithinRect(const Platform::CGRect& rect) {
    constexpr double kHeight = 30.0;
    constexpr double kGap = 4.0;
    if (shouldUseSingleRowButtonLayout()) {
        // The single-row test guarantees exactly one candidate, so otherButtons cannot be empty
        // when there is no destructive button.
        const std::shared_ptr<Platform::UIButton>& other =
            destructiveButton ? destructiveButton : otherButtons.front();
        // Splits the row so that both buttons and the gap fill it exactly: a width of 260 gives
        // (260 + 4) / 2 - 4 = 128, and 128 + 4 + 128 = 260.
        const double width = (rect.size.width + kGap) / 2.0 - kGap;
        cancelButton->setFrame({rect.GetMinX(), rect.GetMinY(), width, kHeight});
        other->setFrame({rect.GetMinX() + width + kGap, rect.GetMinY(), width, kHeight});
        return;
    }
    for (const std::shared_ptr<Platform::UIButton>& button : allButtonsInHIGDisplayOrder()) {
        const Platform::CGRect frame = button->frame();
        // Changes the size alone; the buttons keep their origins, so stacking them is up to
        // whoever set those.
        button->setFrame({frame.GetMinX(), frame.GetMinY(), rect.size.width, kHeight});
    }
}

void KXAlertView::layoutContentViewsWithinRect(const Platform::CGRect& rect) {
    for (const std::shared_ptr<Platform::UIView>& view : contentViews) {
        Platform::CGRect frame = view->frame();
        frame.size.width = rect.size.width;
        view->setFrame(frame);
        if (auto* panel = dynamic_cast<CustomizeView*>(view.get())) {
            panel->resizeSubviews();
        }
    }
}

void KXAlertView::applyTextAttributes(const KXTextAttributes* attributes, Platform::UILabel& label) {
    const KXTextAttributes none;
    // A null dictionary is read as one with nothing set, so both cases go through the same
    // defaults and old attributes are overwritten rather than kept.
    const KXTextAttributes& a = attributes != nullptr ? *attributes : none;
    label.setFont(a.font.value_or(Platform::UIFont()));
    label.setTextColor(a.textColor.value_or(Platform::UIColor::Black()));
    label.setShadowColor(a.textShadowColor.value_or(Platform::UIColor::Clear()));
    label.setShadowOffset(a.textShadowOffset.value_or(Platform::CGSize()));
}

void KXAlertView::applyTextAttributes(const KXTextAttributes* attributes, Platform::UIButton& button) {
    const KXTextAttributes none;
    const KXTextAttributes& a = attributes != nullptr ? *attributes : none;
    button.setTitleColor(a.textColor.value_or(Platform::UIColor::Black()));
    // The title colour goes through the button, while the font and shadow need its label and are
    // skipped when it has none.
    if (const std::shared_ptr<Platform::UILabel>& label = button.titleLabel()) {
        label->setFont(a.font.value_or(Platform::UIFont()));
        label->setShadowColor(a.textShadowColor.value_or(Platform::UIColor::Clear()));
        label->setShadowOffset(a.textShadowOffset.value_or(Platform::CGSize()));
    }
}

void KXAlertView::applyBackgroundImages(
    const std::map<Platform::UIControlState, std::shared_ptr<const Platform::UIImage>>* images,
    Platform::UIButton& button) {
    if (images == nullptr) {
        return;
    }
    for (const auto& [state, image] : *images) {
        button.setBackgroundImage(image, state);
    }
}

namespace {

// A colour with straight alpha, and the pictures below painted point by point: each pixel averages 4 × 4
// samples of what the layers give at that point.
struct KXPaint {
    double r = 0, g = 0, b = 0, a = 0;
};

// Puts one layer over another. White at 0.7 over a layer at 0.9 gives alpha 0.7 + 0.9 × 0.3 =
// 0.97, and the colours are weighted by 0.7 and 0.27, then divided by 0.97. Two clear layers
// return early, as that division would be by zero.
KXPaint KXOver(const KXPaint& under, const KXPaint& over) {
    const double a = over.a + under.a * (1.0 - over.a);
    if (a <= 0.0) {
        return {};
    }
    const auto mix = [&](double top, double bottom) {
        return (top * over.a + bottom * under.a * (1.0 - over.a)) / a;
    };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), a};
}

bool KXInRoundedRect(double x, double y, double left, double top, double width, double height,
                     double radius) {
    if (x < left || y < top || x > left + width || y > top + height) {
        return false;
    }
    // The radius is held to half the shorter side; a larger one would give std::clamp a lower
    // bound above its upper bound, which is undefined.
    const double r = std::max(0.0, std::min({radius, width / 2.0, height / 2.0}));
    // Finds the nearest point of the rectangle inset by the radius and tests the distance to it.
    // In a 10 × 10 square with radius 3, the point (1, 1) is compared with (3, 3): 8 is at most 9,
    // so it is inside, while (0.5, 0.5) gives 12.5 and is outside.
    const double cx = std::clamp(x, left + r, left + width - r);
    const double cy = std::clamp(y, top + r, top + height - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Calls the painter with coordinates in points, not pixels, so shapes are described once for any
// screen scale. A size of 276 × 132 at scale 2 becomes 552 × 264 pixels. An empty size or a failed
// image gives null.
std::shared_ptr<Platform::UIImage> KXPicture(double width, double height,
                                             const std::function<KXPaint(double x, double y)>& at) {
    const double scale = Platform::ScreenFacts::GetInstance().GetScale();
    const int w = static_cast<int>(std::ceil(width * scale));
    const int h = static_cast<int>(std::ceil(height * scale));
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel. At scale 2 the
                    // first sample of pixel 3 is at 3.125 / 2 = 1.5625 points.
                    const KXPaint p =
                        at((px + (sx + 0.5) / kSamples) / scale, (py + (sy + 0.5) / kSamples) / scale);
                    // Colours are weighted by alpha so that clear samples do not darken edges. If
                    // 8 of 16 samples are opaque white and the rest clear, the colour is 8 / 8 =
                    // 1, still white, and the alpha 8 / 16 = 0.5, stored as 128.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            }
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
                                       static_cast<std::size_t>(px)) *
                                      4u];
            // A wholly clear pixel keeps its zero colour, which also avoids dividing by zero.
            if (a > 0.0) {
                out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(r / a, 0.0, 1.0) * 255.0));
                out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(g / a, 0.0, 1.0) * 255.0));
                out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(b / a, 0.0, 1.0) * 255.0));
            }
            out[3] = static_cast<std::uint8_t>(
                std::lround(std::clamp(a / (kSamples * kSamples), 0.0, 1.0) * 255.0));
        }
    }
    auto image = Platform::UIImage::FromPixels(w, h, std::move(rgba));
    return image ? std::make_shared<Platform::UIImage>(std::move(*image)) : nullptr;
}

} // namespace

// Paints from the bottom up: the dark panel, the white border and then the gloss. The order
// counts, because each layer is blended over the result so far.
std::shared_ptr<Platform::UIImage> KXAlertView::alertBackgroundImage() {
    constexpr double kWidth = 276.0;
    constexpr double kHeight = 132.0;
    // The gloss: an oval over the top, clipped to the panel, white fading downwards.
    constexpr double kOvalLeft = -45.54, kOvalTop = -24.84, kOvalWidth = 367.08, kOvalHeight = 55.2;
    return KXPicture(kWidth, kHeight, [](double x, double y) {
        KXPaint paint;
        const bool panel = KXInRoundedRect(x, y, 2, 2, kWidth - 4, kHeight - 4, 8);
        if (panel) {
            paint = KXOver(paint, {1 / 255.0, 21 / 255.0, 54 / 255.0, 0.9});
        }
        // A stroke 2 wide along the rectangle inset by 1.
        if (KXInRoundedRect(x, y, 0, 0, kWidth, kHeight, 9) &&
            !KXInRoundedRect(x, y, 2, 2, kWidth - 4, kHeight - 4, 7)) {
            paint = KXOver(paint, {1, 1, 1, 0.7});
        }
        // Measures the point in half-axes from the oval's centre, so the oval is where the squares
        // add up to at most 1. Its centre is at x = 138, the middle of the panel.
        const double ox = (x - (kOvalLeft + kOvalWidth / 2.0)) / (kOvalWidth / 2.0);
        const double oy = (y - (kOvalTop + kOvalHeight / 2.0)) / (kOvalHeight / 2.0);
        if (panel && ox * ox + oy * oy <= 1.0) {
            const double t = (y - kOvalTop) / kOvalHeight;
            // The fade runs over the whole oval, part of which lies above the panel: at y = 2 the
            // alpha is already about 0.41, and it reaches 0.05 at the oval's lower end, 30.36.
            paint = KXOver(paint, {1, 1, 1, 0.75 + (0.05 - 0.75) * t});
        }
        return paint;
    });
}

std::shared_ptr<Platform::UIImage>
KXAlertView::glassButtonBackgroundImageWithGradientLocations(const double* locations,
                                                             const double* components, std::size_t count) {
    constexpr double kWidth = 9.0;
    constexpr double kHeight = 30.0;
    if (locations == nullptr || components == nullptr || count == 0) {
        return nullptr;
    }
    // Finds the two stops around t and blends between them. The locations must ascend, and
    // components must hold four values per stop. With the normal button's stops, t = 0.25 lies
    // halfway between the first two, so red is (179 + 121) / 2 = 150.
    const auto gradient = [=](double t) {
        std::size_t next = 0;
        while (next < count && locations[next] < t) {
            ++next;
        }
        const std::size_t below = next == 0 ? 0 : next - 1;
        // Past the last stop both indexes name that stop, and before the first both are 0, so the
        // end colours extend outwards.
        const std::size_t above = next == count ? count - 1 : next;
        const double span = locations[above] - locations[below];
        // Stops at the same location have no span to divide by; the lower one's colour is used.
        const double f = above == below || span <= 0.0 ? 0.0 : (t - locations[below]) / span;
        const double* c0 = components + 4 * below;
        const double* c1 = components + 4 * above;
        return KXPaint{c0[0] + (c1[0] - c0[0]) * f, c0[1] + (c1[1] - c0[1]) * f, c0[2] + (c1[2] - c0[2]) * f,
                       c0[3] + (c1[3] - c0[3]) * f};
    };
    // Both lambdas read the caller's arrays through the pointers, but the painting ends before
    // this returns, so local arrays are enough.
    return KXPicture(kWidth, kHeight, [&](double x, double y) {
        KXPaint paint;
        // The face within the clip inset by 1; the stroke 1 wide along the rectangle inset by 0.5.
        if (KXInRoundedRect(x, y, 1, 1, kWidth - 2, kHeight - 2, 3.5)) {
            paint = KXOver(paint, gradient(y / kHeight));
        }
        if (KXInRoundedRect(x, y, 0, 0, kWidth, kHeight, 4.5) &&
            !KXInRoundedRect(x, y, 1, 1, kWidth - 2, kHeight - 2, 3.5)) {
            paint = KXOver(paint, {1 / 255.0, 11 / 255.0, 39 / 255.0, 1.0});
        }
        return paint;
    });
}

std::shared_ptr<Platform::UIImage> KXAlertView::normalButtonBackgroundImage() {
    // The two middle stops almost coincide, which makes a sharp edge at half height, y = 15,
    // instead of a blend: red drops from 121 to 87 there, then rises to 108 at the bottom.
    const double locations[] = {0.0, 0.5, 0.5001, 1.0};
    const double components[] = {179 / 255.0, 185 / 255.0, 199 / 255.0, 1.0,         121 / 255.0, 132 / 255.0,
                                 156 / 255.0, 1.0,         87 / 255.0,  100 / 255.0, 130 / 255.0, 1.0,
                                 108 / 255.0, 120 / 255.0, 146 / 255.0, 1.0};
    return glassButtonBackgroundImageWithGradientLocations(locations, components, 4);
}

std::shared_ptr<Platform::UIImage> KXAlertView::cancelButtonBackgroundImage() {
    // Uses the same stops as the normal button with darker colours; red steps from 77 to 51 at the
    // middle. The count passed below must match the number of locations.
    const double locations[] = {0.0, 0.5, 0.5001, 1.0};
    const double components[] = {164 / 255.0, 169 / 255.0, 184 / 255.0, 1.0,        77 / 255.0, 87 / 255.0,
                                 115 / 255.0, 1.0,         51 / 255.0,  63 / 255.0, 95 / 255.0, 1.0,
                                 78 / 255.0,  88 / 255.0,  116 / 255.0, 1.0};
    return glassButtonBackgroundImageWithGradientLocations(locations, components, 4);
}
