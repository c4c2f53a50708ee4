/*
 * Shows a value as the horizontal scale of the owner node and animates it over time. SetValue sets
 * value and target together, which leaves Update nothing to do; StartValueAnimation sets them
 * apart, and Update then moves the value and redraws through SetFill. OnUINodeLoaded works out the
 * minimum scale that SetFill uses.
 */
#include "engine/ui/UIBarGauge.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

float Step(float value, float speed, double dt) {
    return static_cast<float>(static_cast<double>(value) + static_cast<double>(speed) * dt);
}

} // namespace

UIBarGauge::UIBarGauge() {
    ResetGaugeFields();
}

UIBarGauge::~UIBarGauge() = default;

const char* UIBarGauge::GetTypeName() const {
    return "UIBarGauge";
}

Engine::WeakPointerTo<UIView> UIBarGauge::GetWeakPointer() {
    return Engine::WeakPointerTo<UIBarGauge>(this);
}

Engine::PointerTo<UIView> UIBarGauge::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIBarGauge::CopyRaw() const {
    return Engine::PointerTo<UIBarGauge>(const_cast<UIBarGauge*>(this)).CopyRaw();
}

void UIBarGauge::ResetGaugeFields() {
    m_value = 0;
    m_targetValue = 0;
    m_delay = 0;
    m_speed = 1.0f;
    m_minScale = 0;
    m_keepFull = true;
    m_finished = false;
}

void UIBarGauge::Reset() {
    ResetGaugeFields();
    UIView::Reset();
}

void UIBarGauge::SetFill(float value) {
    UINode* node = OwnerOrReport("UIBarGauge::SetFill");
    if (node == nullptr) {
        return;
    }
    // Hidden rather than scaled, because a value of 0 would still give the minimum scale.
    if (value == 0) {
        node->SetFlag(UINode::kFlagHidden, true);
        return;
    }
    node->SetFlag(UINode::kFlagHidden, false);
    // With a minimum scale of 0.2, a value of 0.5 gives 0.2 + 0.8 x 0.5 = 0.6.
    node->SetLocalScale(m_minScale + (1.0f - m_minScale) * value, 1.0f);
}

void UIBarGauge::SetValue(float value) {
    m_value = value;
    m_targetValue = value;
    SetFill(value);
}

void UIBarGauge::StartValueAnimation(float target, float delay, float speed, bool keepFull) {
    m_value = m_targetValue;
    SetFill(m_value);
    m_targetValue = target;
    m_delay = delay;
    m_speed = speed;
    m_keepFull = keepFull;
    m_finished = false;
}

void UIBarGauge::Update(double dt, double /*time*/) {
    if (m_value == m_targetValue) {
        return;
    }
    if (m_delay > 0) {
        // The update that uses up the delay doesn't move the bar, and its surplus time is dropped:
        // a delay of 0.1 with a dt of 0.25 ends at -0.15, and movement starts on the next update.
        m_delay = static_cast<float>(static_cast<double>(m_delay) - dt);
        return;
    }
    if (m_targetValue > 1.0f) {
        if (m_value < 1.0f) {
            m_value = Step(m_value, m_speed, dt);
            // Ending a lap drops the overshoot: at 0.75 with a target of 1.5, a step of 0.5
            // reaches 1.25, so the value becomes 0 and the target 0.5.
            if (m_value > 1.0f) {
                m_value = 0;
                m_targetValue -= 1.0f;
            }
        } else {
            // Started from a full bar: the lap is already complete, so the bar wraps now instead of
            // staying full for good.
            m_value = 0;
            m_targetValue -= 1.0f;
        }
    } else if (m_value > m_targetValue) {
        m_value = Step(m_value, -m_speed, dt);
        if (m_value < m_targetValue) {
            m_value = m_targetValue;
        }
    } else if (!m_finished) {
        m_value = Step(m_value, m_speed, dt);
        if (m_value >= m_targetValue) {
            m_value = m_targetValue;
            // A bar that must not stay full empties on reaching 1 while its target stays 1;
            // m_finished then keeps later updates from filling it again.
            if (!m_keepFull && m_targetValue == 1.0f) {
                m_finished = true;
                m_value = 0;
            }
        }
    }
    SetFill(m_value);
    m_delay = 0;
}

void UIBarGauge::OnUINodeLoaded() {
    UINode* node = OwnerOrReport("UIBarGauge::OnUINodeLoaded");
    if (node == nullptr) {
        return;
    }
    const float left = GetCellRect(nullptr, 1, 0).width;
    const float right = GetCellRect(nullptr, 1, 2).width;
    const float width = node->GetScreenRect(nullptr, true).width;
    // The end cells' share of the node's width: 10 and 10 in a width of 100 give 0.2. A node
    // without width gets 0 instead of a division by zero.
    m_minScale = width > 0 ? (left + right) / width : 0.0f;
    if (UIHost* host = UIHost::GetHost()) {
        host->OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
    }
}

void UIBarGauge::UpdateContent() {
    if (UIHost* host = UIHost::GetHost()) {
        host->OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
    }
}

bool UIBarGauge::OnMouseInput(const GameMouseInput& input, bool /*childHandled*/) {
    if (input.began == 0 || input.button != 0) {
        return false;
    }
    UINode* node = OwnerOrReport("UIBarGauge::OnMouseInput");
    return node != nullptr && node->GetScreenRect(nullptr, true).IsIntersect(input.screenX, input.screenY);
}

} // namespace Game
