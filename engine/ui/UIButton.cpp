/*
 * Turns touches on its owner node into clicks, with a tint as feedback. A press inside the touch
 * rectangle goes through SetPressed, which notes the node's centre and applies the tint; a release
 * inside calls OnClick, which plays the sound and triggers the host action, before the press is
 * ended. Update cancels a press when the node has moved too far, and advances the click lock that
 * OnClick and TriggerAction both test.
 */
#include "engine/ui/UIButton.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

#include <cmath>
#include <cstring>

namespace Game {

namespace {

constexpr float kPressedTint = 0.3f;
constexpr float kDisabledTint = 0.6f;

// Red, green and blue of the subtree; the alpha stays.
void Tint(UINode& node, const float rgb[3]) {
    const float colour[4] = {rgb[0], rgb[1], rgb[2], 1.0f};
    node.SetColor(colour, false);
}

// rect.y is the top edge and y points up, so the centre lies half a height below it.
void CentreOf(const UIRect& rect, float& x, float& y) {
    x = rect.x + rect.width * 0.5f;
    y = rect.y - rect.height * 0.5f;
}

} // namespace

UIButton::UIButton() {
    ResetButtonState();
}

UIButton::~UIButton() = default;

const char* UIButton::GetTypeName() const {
    return "UIButton";
}

Engine::WeakPointerTo<UIView> UIButton::GetWeakPointer() {
    return Engine::WeakPointerTo<UIButton>(this);
}

Engine::PointerTo<UIView> UIButton::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIButton::CopyRaw() const {
    return Engine::PointerTo<UIButton>(const_cast<UIButton*>(this)).CopyRaw();
}

void UIButton::ResetButtonState() {
    m_pressed = false;
    m_pressCenterX = 0;
    m_pressCenterY = 0;
    std::memcpy(m_savedColor, GetColor(), sizeof m_savedColor);
    m_clickLockFrames = 0;
    m_pressEffect = true;
}

void UIButton::Reset() {
    ResetButtonState();
    UIView::Reset();
}

Engine::Rectangle<float, true> UIButton::GetTouchRect(bool alwaysEnlarge) {
    UINode* node = OwnerOrReport("UIButton::GetTouchRect");
    if (node == nullptr) {
        return {};
    }
    UIRect rect = node->GetScreenRect(nullptr, true);
    if (node->HasFlag(UINode::kFlagExactTouch) && !alwaysEnlarge) {
        return rect;
    }
    const float pixelsPerUnit = GetPixelsPerUnit();
    // Without a pixels-per-unit value the minimum is 0, so nothing grows.
    const float least = pixelsPerUnit != 0 ? kMinTouchTexels / pixelsPerUnit : 0.0f;
    if (rect.width < least) {
        // Grows around the centre: with a minimum of 2, a width of 1 moves x left by 0.5. A height
        // of 1 moves the top edge up by 0.5.
        rect.x -= (least - rect.width) * 0.5f;
        rect.width = least;
    }
    if (rect.height < least) {
        rect.y += (least - rect.height) * 0.5f;
        rect.height = least;
    }
    return rect;
}

bool UIButton::IsInsideTouchRect(const GameMouseInput& input, bool alwaysEnlarge) {
    return GetTouchRect(alwaysEnlarge).IsIntersect(input.screenX, input.screenY);
}

void UIButton::SetPressed(bool pressed) {
    UINode* node = OwnerOrReport("UIButton::SetPressed");
    if (node == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    const bool disabled = node->HasFlag(UINode::kFlagDisabled);
    if (!disabled) {
        m_pressed = pressed;
    }
    const float grey = disabled ? kDisabledTint : kPressedTint;
    const float tint[3] = {grey, grey, grey};
    const float disabledLook[3] = {kDisabledTint, kDisabledTint, kDisabledTint};
    // The disabled look replaces the saved colour, so ending a press can't make a disabled button
    // look enabled.
    const float* restore = disabled ? disabledLook : m_savedColor;
    if (pressed) {
        if (m_pressEffect) {
            std::memcpy(m_savedColor, GetColor(), sizeof m_savedColor);
            Tint(*node, tint);
        }
        // Recorded even without the press effect, since Update measures the drift from this point.
        CentreOf(node->GetScreenRect(nullptr, true), m_pressCenterX, m_pressCenterY);
    } else if (m_pressEffect) {
        Tint(*node, restore);
    }
}

bool UIButton::OnMouseInput(const GameMouseInput& input, bool /*childHandled*/) {
    UINode* node = OwnerOrReport("UIButton::OnMouseInput");
    if (node == nullptr) {
        return false;
    }
    // The click's action may release the node, which is still used after OnClick returns; this
    // reference keeps it alive until the method ends.
    Engine::PointerTo<UINode> hold(GetOwner());
    const bool takes = !node->HasFlag(UINode::kFlagInputDisabled);
    if (input.began != 0 && input.button == 0 && IsInsideTouchRect(input, false)) {
        SetPressed(true);
        return takes;
    }
    if (input.ended != 0 && input.button == 0 && m_pressed) {
        if (IsInsideTouchRect(input, false)) {
            OnClick();
        }
        SetPressed(false);
    }
    if (!m_pressed || input.moved == 0) {
        return false;
    }
    if (m_pressEffect) {
        const float held[3] = {kPressedTint, kPressedTint, kPressedTint};
        // Dragging out restores the colour without ending the press, so dragging back darkens the
        // button again and a release inside still clicks.
        Tint(*node, IsInsideTouchRect(input, true) ? held : m_savedColor);
    }
    return takes;
}

void UIButton::Update(double /*dt*/, double /*time*/) {
    if (m_pressed) {
        if (UINode* node = OwnerOrReport("UIButton::Update")) {
            float x = 0;
            float y = 0;
            CentreOf(node->GetScreenRect(nullptr, true), x, y);
            // A node that slides away under the finger, as in a scrolled list, loses its press
            // without a click.
            if (std::hypot(x - m_pressCenterX, y - m_pressCenterY) > kPressDrift) {
                SetPressed(false);
            }
        }
    }
    if (m_clickLockFrames != 0) {
        // The lock runs 1, 2, 3, then 0, so the third update after a trigger accepts clicks again.
        m_clickLockFrames = m_clickLockFrames > 2 ? 0 : m_clickLockFrames + 1;
    }
}

void UIButton::OnClick() {
    // Tested here as well as in TriggerAction, so that a click refused by the lock makes no sound.
    if (m_clickLockFrames != 0) {
        return;
    }
    PlayClickSound();
    TriggerAction();
}

void UIButton::PlayClickSound() {
    const UINode* node = OwnerOrReport("UIButton::PlayClickSound");
    if (node != nullptr && !node->HasFlag(UINode::kFlagSilent)) {
        if (UIHost* host = UIHost::GetHost()) {
            host->PlaySound(kClickSound);
        }
    }
}

void UIButton::TriggerAction() {
    if (m_clickLockFrames != 0) {
        return;
    }
    // Set before the host is checked, so a click that a locked host refuses starts the lock as
    // well.
    m_clickLockFrames = 1;
    UIHost* host = UIHost::GetHost();
    if (host == nullptr || host->IsActionLocked()) {
        return;
    }
    const UINode* node = OwnerOrReport("UIButton::TriggerAction");
    if (node == nullptr) {
        return;
    }
    host->OnTriggerAction(GetOwner(), node->GetActionName(), node->GetActionText(), 0.0f);
}

void UIButton::OnDisabledChanged(bool /*disabled*/) {
    // SetPressed reads the disabled flag from the node, not from the argument, so the flag must be
    // changed before this call. Passing m_pressed keeps the press as it is while the look is
    // redone.
    SetPressed(m_pressed);
}

void UIButton::RequestContent(bool afterLoad) {
    const UINode* node = OwnerOrReport("UIButton content request");
    // Only nodes with the content flag ask the host; afterLoad separates the request made on
    // loading from later ones.
    if (node != nullptr && node->HasFlag(UINode::kFlagContent)) {
        if (UIHost* host = UIHost::GetHost()) {
            host->OnUIViewContentUpdateNeeded(GetWeakPointer(), afterLoad);
        }
    }
}

void UIButton::OnUINodeLoaded() {
    RequestContent(true);
}

void UIButton::UpdateContent() {
    RequestContent(false);
}

} // namespace Game
