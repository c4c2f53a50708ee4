#include "engine/ui/UIWakeLock.h"

#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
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
    m_savedAutoSleep = IsAutoSleepEnabled();
}

void UIWakeLock::OnUINodeUnloaded() {
    SetAutoSleep(m_savedAutoSleep);
}

void UIWakeLock::Update(double dt, double /*time*/) {
    m_elapsed += static_cast<float>(dt);
    if (m_applied || m_elapsed < m_delay) {
        return;
    }
    const UINode* node = OwnerOrReport("UIWakeLock::Update");
    if (node == nullptr) {
        return;
    }
    if (!node->HasFlag(UINode::kFlagDisabled)) {
        SetAutoSleep(false);
    } else if (GameManager::GetInstance().GetOptionPowerSavingMode()) {
        SetAutoSleep(true);
    }
    m_applied = true;
}

} // namespace Game
