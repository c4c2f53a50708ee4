/*
 * Counts frame time from the moment the layout loads and has the UI host run the node's action
 * when the delay in the node's text is reached. OnUINodeLoaded reads the delay and fires at once
 * if it is 0 or less; otherwise Update fires later. Both go through Trigger, whose m_fired flag
 * stops Update from firing again until a load or Reset clears it.
 */
#include "engine/ui/UITimer.h"

#include "engine/ui/UIHost.h"

#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

namespace Game {

UITimer::~UITimer() = default;

const char* UITimer::GetTypeName() const {
    return "UITimer";
}

Engine::WeakPointerTo<UIView> UITimer::GetWeakPointer() {
    return Engine::WeakPointerTo<UITimer>(this);
}

Engine::PointerTo<UIView> UITimer::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UITimer::CopyRaw() const {
    return Engine::PointerTo<UITimer>(const_cast<UITimer*>(this)).CopyRaw();
}

void UITimer::Reset() {
    m_elapsed = 0;
    m_delay = -1;
    m_fired = false;
    UITextbox::Reset();
}

UITimer::UIString UITimer::GetDisplayText() {
    return UIString{'T', 'm', 'r'};
}

void UITimer::Render(const UIRenderContext& /*context*/) {}

// A refused trigger (the node's action suppressed) still counts: the timer never tries again.
void UITimer::Trigger(float delay) {
    m_fired = true;
    const UINode* node = OwnerOrReport("UITimer trigger");
    if (node == nullptr) {
        return;
    }
    if (UIHost* host = UIHost::GetHost()) {
        host->OnTriggerAction(GetOwner(), node->GetActionName(), node->GetActionText(), delay);
    }
}

void UITimer::OnUINodeLoaded() {
    // The content request inside may set the text read below.
    UITextbox::OnUINodeLoaded();
    const UINode* node = OwnerOrReport("UITimer::OnUINodeLoaded");
    if (node == nullptr) {
        return;
    }
    // Cleared before the Trigger call below, which sets m_fired again; the other order would let
    // Update fire a second time.
    m_elapsed = 0;
    m_fired = false;
    if (node->GetText().empty()) {
        m_delay = kFirstUpdateDelay;
        return;
    }
    m_delay = static_cast<float>(Engine::StringToFloat(Engine::WStringToString(node->GetText())));
    if (m_delay <= 0) {
        Trigger(m_delay);
    }
}

void UITimer::Update(double dt, double /*time*/) {
    m_elapsed += static_cast<float>(dt);
    // With a delay of 1.5 and steps of 0.5 the third update fires.
    if (!m_fired && m_elapsed >= m_delay) {
        Trigger(0.0f);
    }
}

} // namespace Game
