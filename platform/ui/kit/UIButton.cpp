/*
 * Looks up a button's appearance by state and plays a press. Titles and colours fall back to the
 * normal state and then to a default, while a background picture is looked up for the asked state
 * alone.
 */
#include "platform/ui/kit/UIButton.h"

namespace Platform::Kit {

std::string UIButton::GetTitle(State state) const {
    auto it = m_titles.find(state);
    if (it == m_titles.end()) {
        it = m_titles.find(State::Normal);
    }
    return it == m_titles.end() ? std::string() : it->second;
}

UIColor UIButton::GetTitleColor(State state) const {
    auto it = m_titleColors.find(state);
    if (it == m_titleColors.end()) {
        it = m_titleColors.find(State::Normal);
    }
    return it == m_titleColors.end() ? UIColor::White() : it->second;
}

void UIButton::SetBackgroundImage(std::shared_ptr<const UIImage> image, State state) {
    // A null picture removes the entry, so the map holds no null pictures.
    if (image) {
        m_images[state] = std::move(image);
    } else {
        m_images.erase(state);
    }
}

std::shared_ptr<const UIImage> UIButton::GetBackgroundImage(State state) const {
    auto it = m_images.find(state);
    return it == m_images.end() ? nullptr : it->second;
}

void UIButton::SendTouchUpInside() {
    // The action may release the button's last owner.
    std::shared_ptr<UIView> keep = weak_from_this().lock();
    SetHighlighted(true);
    SetHighlighted(false);
    if (m_action) {
        // The action runs from a copy because it may call SetAction on this button, which would
        // destroy the function while it is running.
        Action action = m_action;
        action(*this);
    }
}

} // namespace Platform::Kit
