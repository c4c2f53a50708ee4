#pragma once

#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// A small rounded box with a picture and a text side by side that fades in, holds and fades out. The fades
// are view animations (UIView::Animate) on the main queue's clock and the hold a delayed call; the owner
// adds the toast to its view and takes it off again.
class UINotifyView : public Platform::UIView {
public:
    using Completion = std::function<void()>;
    static constexpr double kFontSize = 14.0;

    static std::shared_ptr<UINotifyView> notifyViewWithImage(std::shared_ptr<const Platform::UIImage> image,
                                                             const std::optional<std::string>& text);
    static Platform::CGRect defaultFrame() { return {0.0, 0.0, 280.0, 45.0}; }

    UINotifyView();
    ~UINotifyView() override;
    // Builds the three parts; call once, right after making the toast.
    void initWithImage(std::shared_ptr<const Platform::UIImage> image,
                       const std::optional<std::string>& text);

    // Fades in over `speed`, holds `duration`, fades out over `speed`; `view` is not used.
    void presentWithDuration(double duration, double speed, Platform::UIView* view, Completion completion);
    void fadeAfter(double delay, double speed, Completion completion);
    // The system stopping the running fade: it ends unfinished, so nothing follows it.
    void CancelAnimations();

    void setImage(std::shared_ptr<const Platform::UIImage> image);
    void setText(const std::optional<std::string>& text);
    void setRoundness(double roundness);
    void setBorderColor(const Platform::UIColor& color);
    void setCurrentOpacity(double opacity);
    void setDestinationOpacity(double opacity) { m_destinationOpacity = opacity; }
    void setIsAnimating(bool animating) { m_isAnimating = animating; }
    void setBordered(bool bordered) { m_bordered = bordered; }

    bool isAnimating() const { return m_isAnimating; }
    bool bordered() const { return m_bordered; }
    double destinationOpacity() const { return m_destinationOpacity; }
    double currentOpacity() const { return m_currentOpacity; }
    double roundness() const { return m_roundness; }
    const Platform::UIColor& borderColor() const { return m_borderColor; }
    const std::optional<std::string>& text() const { return m_text; }
    const std::shared_ptr<const Platform::UIImage>& image() const { return m_image; }

    Platform::UIView& backgroundView();
    Platform::UIImageView& imageView();
    Platform::UILabel& textLabel();
    void ajustTextAndImagePosition();

private:
    double TextWidth() const;
    // Animates the opacity to `target` over `seconds`; `done` runs only when the animation ran to its end.
    void AnimateOpacity(double target, double seconds, std::function<void()> done);

    bool m_bordered = false;
    bool m_isAnimating = false;
    double m_destinationOpacity = 0.75;
    double m_currentOpacity = 0.0;
    std::shared_ptr<const Platform::UIImage> m_image;
    double m_roundness = 0.0;
    Platform::UIColor m_borderColor = Platform::UIColor::Clear();
    std::optional<std::string> m_text;
    std::shared_ptr<Platform::UIView> m_backgroundView;
    std::shared_ptr<Platform::UIImageView> m_imageView;
    std::shared_ptr<Platform::UILabel> m_textLabel;
};
