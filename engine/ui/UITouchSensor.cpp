/*
 * Turns touches inside a node's area into calls of the node's action through the UI host.
 * OnMouseInput tests each event against GetTouchRect and either arms the sensor for a tap or
 * starts the hold timer, depending on the node's disabled flag. A tap fires from OnMouseInput
 * itself, while a hold fires from Update when the timer runs out. Both end in Trigger.
 */
#include "engine/ui/UITouchSensor.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

namespace Game {

UITouchSensor::~UITouchSensor() = default;

const char* UITouchSensor::GetTypeName() const {
    return "UITouchSensor";
}

Engine::WeakPointerTo<UIView> UITouchSensor::GetWeakPointer() {
    return Engine::WeakPointerTo<UITouchSensor>(this);
}

Engine::PointerTo<UIView> UITouchSensor::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UITouchSensor::CopyRaw() const {
    return Engine::PointerTo<UITouchSensor>(const_cast<UITouchSensor*>(this)).CopyRaw();
}

void UITouchSensor::Reset() {
    m_holdTimer = 0;
    m_armed = false;
    firesWhilePressed = 0;
    UIView::Reset();
}

Engine::Rectangle<float, true> UITouchSensor::GetTouchRect() {
    UINode* node = OwnerOrReport("UITouchSensor::GetTouchRect");
    if (node == nullptr) {
        return {};
    }
    UIRect rect = node->GetScreenRect(nullptr, true);
    if (node->HasFlag(UINode::kFlagExactTouch)) {
        return rect;
    }
    const float pixelsPerUnit = GetPixelsPerUnit();
    // At 100 pixels per unit the least size is 80 / 100 = 0.8 units. A scale of 0 turns the
    // widening off.
    const float least = pixelsPerUnit != 0 ? 1.0f / pixelsPerUnit * kMinTouchTexels : 0.0f;
    if (rect.width < least) {
        // A rectangle at x 1 with width 0.4 has its centre at 1.2, so it becomes x 0.8 with width
        // 0.8.
        rect.x = (rect.x + rect.width * 0.5f) - least * 0.5f;
        rect.width = least;
    }
    if (rect.height < least) {
        // The rectangle's y is its top edge and y grows upwards, hence the opposite signs: top 1
        // and height 0.4 become top 1.2 and height 0.8.
        rect.y = (rect.y - rect.height * 0.5f) + least * 0.5f;
        rect.height = least;
    }
    return rect;
}

bool UITouchSensor::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    UINode* node = OwnerOrReport("UITouchSensor::OnMouseInput");
    if (node == nullptr) {
        return false;
    }
    // Keeps the node alive while Trigger hands control to the host.
    Engine::PointerTo<UINode> hold(GetOwner());
    const bool press = input.began != 0 && input.button == 0;
    const bool release = input.ended != 0 && input.button == 0;
    // A node with disabled input still arms and fires; it only leaves the event to others.
    const bool takes = !node->HasFlag(UINode::kFlagInputDisabled);

    if (node->HasFlag(UINode::kFlagDisabled)) {
        if (press) {
            if (!GetTouchRect().IsIntersect(input.screenX, input.screenY)) {
                return false;
            }
            m_holdTimer = kHoldSeconds;
            return takes;
        }
        if (release) {
            m_holdTimer = 0;
        }
        return false;
    }

    if (press) {
        // The press goes on to the nodes below; only the release is taken.
        if (GetTouchRect().IsIntersect(input.screenX, input.screenY)) {
            m_armed = true;
        }
        return false;
    }
    // The sensor stays armed here, so each further move inside fires again, and so does the final
    // release inside.
    if (firesWhilePressed != 0 && m_armed && input.moved != 0 && input.ended == 0 &&
        GetTouchRect().IsIntersect(input.screenX, input.screenY)) {
        Trigger();
        return false;
    }
    if (release && m_armed) {
        // Disarmed before the position test, so a release outside cancels the tap.
        m_armed = false;
        if (GetTouchRect().IsIntersect(input.screenX, input.screenY)) {
            Trigger();
            return takes;
        }
    }
    return false;
}

void UITouchSensor::Update(double dt, double /*time*/) {
    if (m_holdTimer <= 0) {
        return;
    }
    const UIHost* host = UIHost::GetHost();
    const double speed = host != nullptr ? host->GetGameSpeed() : 1.0;
    // At game speed 2 a dt of 0.1 takes 0.05 off the timer. Without a host the speed counts as 1.
    m_holdTimer = static_cast<float>(m_holdTimer - dt / speed);
    if (m_holdTimer <= 0) {
        // Zero means that no hold is running; it is set before the call so that one press fires
        // once.
        m_holdTimer = 0;
        Trigger();
    }
}

void UITouchSensor::Trigger() {
    const UINode* node = OwnerOrReport("UITouchSensor::Trigger");
    if (node == nullptr) {
        return;
    }
    if (UIHost* host = UIHost::GetHost()) {
        host->OnTriggerAction(GetOwner(), node->GetActionName(), node->GetActionText(), 0.0f);
    }
}

void UITouchSensor::OnUINodeLoaded() {
    const UINode* node = OwnerOrReport("UITouchSensor::OnUINodeLoaded");
    if (node != nullptr && node->HasFlag(UINode::kFlagContent)) {
        if (UIHost* host = UIHost::GetHost()) {
            host->OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
        }
    }
}

} // namespace Game
