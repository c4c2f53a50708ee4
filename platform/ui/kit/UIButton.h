#pragma once

#include "platform/ui/UIView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/kit/UIView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform::Kit {

// A button: title, title colour and background picture per state, a title font, a touch-up-inside action
// and the highlighted state. Tests press it with SendTouchUpInside.
class UIButton : public UIView {
public:
    enum class State { Normal = 0, Highlighted = 1 };
    using Action = std::function<void(UIButton& sender)>;

    using UIView::UIView;

    void SetTitle(const std::string& title, State state = State::Normal) { m_titles[state] = title; }
    // The state's own title, else the normal one.
    std::string GetTitle(State state = State::Normal) const;
    void SetTitleColor(const UIColor& color, State state = State::Normal) { m_titleColors[state] = color; }
    UIColor GetTitleColor(State state = State::Normal) const;
    void SetBackgroundImage(std::shared_ptr<const UIImage> image, State state = State::Normal);
    std::shared_ptr<const UIImage> GetBackgroundImage(State state = State::Normal) const;
    // Caps of a stretchable background picture (left, top).
    void SetBackgroundImageCaps(double left, double top) { m_caps = {left, top}; }
    CGSize GetBackgroundImageCaps() const { return m_caps; }
    const UIFont& GetTitleFont() const { return m_font; }
    void SetTitleFont(const UIFont& font) { m_font = font; }
    bool HasTitleFont() const { return m_hasFont; }
    void SetTitleFontSet(bool set) { m_hasFont = set; }

    // Replaces the touch-up-inside action.
    void SetAction(Action action) { m_action = std::move(action); }
    bool HasAction() const { return static_cast<bool>(m_action); }
    virtual void SetHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool IsHighlighted() const { return m_highlighted; }
    // A touch down and up inside: highlighted, released, then the action.
    void SendTouchUpInside();

private:
    std::map<State, std::string> m_titles;
    std::map<State, UIColor> m_titleColors;
    std::map<State, std::shared_ptr<const UIImage>> m_images;
    CGSize m_caps;
    UIFont m_font;
    bool m_hasFont = false;
    Action m_action;
    bool m_highlighted = false;
};

} // namespace Platform::Kit
