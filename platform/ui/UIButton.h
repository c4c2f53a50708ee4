#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform {

enum class UIControlState { kNormal = 0, kHighlighted = 1, kDisabled = 2, kSelected = 4 };

// A button: a background picture stretched to its bounds (between its caps), a picture centred, and a title
// label filling it, each per state (the normal state's when a state has none). A tap on an enabled button
// runs its touch-up-inside action. Its parts are plain subviews, so the painter and taps need nothing of
// their own. Main thread only.
class UIButton : public UIView {
public:
    using Action = std::function<void(UIButton& sender)>;

    explicit UIButton(const CGRect& frame = {});
    static std::shared_ptr<UIButton> buttonWithFrame(const CGRect& frame);

    void setTitle(const std::string& title, UIControlState state = UIControlState::kNormal);
    std::string titleForState(UIControlState state = UIControlState::kNormal) const;
    void setTitleColor(const UIColor& color, UIControlState state = UIControlState::kNormal);
    UIColor titleColorForState(UIControlState state = UIControlState::kNormal) const;
    void setBackgroundImage(std::shared_ptr<const UIImage> image,
                            UIControlState state = UIControlState::kNormal);
    std::shared_ptr<const UIImage>
    backgroundImageForState(UIControlState state = UIControlState::kNormal) const;
    // Caps of a stretchable background picture (left width, top height), which the background view keeps.
    void setBackgroundImageCaps(double left, double top) { m_backgroundView->setImageCaps({left, top}); }
    const CGSize& backgroundImageCaps() const { return m_backgroundView->imageCaps(); }
    void setImage(std::shared_ptr<const UIImage> image, UIControlState state = UIControlState::kNormal);
    std::shared_ptr<const UIImage> imageForState(UIControlState state) const;
    // The label showing the current title (its font and alignment are the caller's to set).
    const std::shared_ptr<UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIImageView>& imageView() const { return m_imageView; }

    // The touch-up-inside action (replaces the one before).
    void setAction(Action action) { m_action = std::move(action); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    UIControlState state() const;

    // A touch down and up inside: the action runs when the button is enabled. True when it ran.
    bool SendTouchUpInside();
    bool TapAt(const CGPoint& point) override;
    UIView* TapTargetAt(const CGPoint& point) override;
    bool IsControl() const override { return true; }
    void layoutSubviews() override;

    // The outline drawn along the button's edge (width 0: none), under its pictures and title.
    void setBorder(double width, const UIColor& color) {
        m_borderWidth = width < 0.0 ? 0.0 : width;
        m_borderColor = color;
    }
    double borderWidth() const { return m_borderWidth; }
    const UIColor& borderColor() const { return m_borderColor; }
    void drawRect(UIGraphicsContext& context) override;
    std::uint64_t drawingSignature() const override;

private:
    template <typename T>
    static T ForState(const std::map<UIControlState, T>& values, UIControlState state, const T& none);
    void Refresh();

    std::map<UIControlState, std::string> m_titles;
    std::map<UIControlState, UIColor> m_titleColors;
    std::map<UIControlState, std::shared_ptr<const UIImage>> m_backgrounds;
    std::map<UIControlState, std::shared_ptr<const UIImage>> m_images;
    std::shared_ptr<UIImageView> m_backgroundView;
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UILabel> m_titleLabel;
    Action m_action;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    double m_borderWidth = 0.0;
    UIColor m_borderColor = UIColor::Black();
};

} // namespace Platform
