/*
 * Runs a one-shot timer that changes the host's automatic sleep setting and undoes the change at
 * unload. Loading records the host's setting, Update adds up frame time until the delay has passed
 * and then acts, and unloading writes the recorded value back. Loading must come before the Update
 * that acts, or the record would hold the changed value.
 */
#include "engine/ui/UIWakeLock.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/UINode.h"

namespace Game {

UIWakeLock::~UIWakeLock() = default;

const char* UIWakeLock::GetTypeName() const {
    return "UIWakeLock";
}

Engine::WeakPointerTo<UIView> UIWakeLock::GetWeakPointer() {
    return Engine::WeakPointerTo<UIWakeLock>(this);
}

Engine::PointerTo<UIView> UIWakeLock::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIWakeLock::CopyRaw() const {
    return Engine::PointerTo<UIWakeLock>(const_cast<UIWakeLock*>(this)).CopyRaw();
}

void UIWakeLock::Reset() {
    m_elapsed = 0;
    m_delay = kDelaySeconds;
    m_applied = false;
    m_savedAutoSleep = true;
    UITextbox::Reset();
}

UIWakeLock::UIString UIWakeLock::GetDisplayText() {
    return UIString{'W', 'a', 'k', 'e', 'L', 'o', 'c', 'k'};
}

void UIWakeLock::Render(const UIRenderContext& /*context*/) {}

void UIWakeLock::UseFixedText() {
    UINode* node = OwnerOrReport("UIWakeLock text");
    if (node == nullptr) {
        return;
    }
    node->SetText(UIString{' '});
    node->SetFontScale(kFontScale);
}

void UIWakeLock::OnCopied() {
    UITextbox::OnCopied();
    UseFixedText();
}

void UIWakeLock::OnUINodeLoaded() {
    UITextbox::OnUINodeLoaded();
    UseFixedText();
    const UIHost* host = UIHost::GetHost();
    m_savedAutoSleep = host != nullptr && host->IsAutoSleepEnabled();
}

void UIWakeLock::OnUINodeUnloaded() {
    if (UIHost* host = UIHost::GetHost()) {
        host->SetAutoSleep(m_savedAutoSleep);
    }
}

void UIWakeLock::Update(double dt, double /*time*/) {
    m_elapsed += static_cast<float>(dt);
    // The flag limits the change to once per Reset. With a delay of 3, a total of 2.9 returns here
    // and 3.0 goes on. A missing node returns before the flag is set, so the next Update tries
    // again.
    if (m_applied || m_elapsed < m_delay) {
        return;
    }
    const UINode* node = OwnerOrReport("UIWakeLock::Update");
    if (node == nullptr) {
        return;
    }
    if (UIHost* host = UIHost::GetHost()) {
        // A disabled node with the power-saving option off leaves the host's setting alone, yet
        // still counts as applied.
        if (!node->HasFlag(UINode::kFlagDisabled)) {
            host->SetAutoSleep(false);
        } else if (host->GetOptionPowerSavingMode()) {
            host->SetAutoSleep(true);
        }
    }
    m_applied = true;
}

} // namespace Game
