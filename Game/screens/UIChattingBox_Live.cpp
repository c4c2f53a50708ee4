/*
 * Shows the newest chat record as a single line and takes it away when its time is up. The game
 * manager's last chat time is the shared state: Refresh shows nothing while it is 0, Update hides
 * the line once it is 0 or too old, and expiry writes 0 back. Refresh starts the nudge and Update
 * carries it on frame by frame, while the y read at load is where Hide and expiry put the node
 * back.
 */
#include "Game/screens/UIChattingBox_Live.h"

#include "Game/manager/GameManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/ChatText.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

namespace Game {

UIChattingBox_Live::~UIChattingBox_Live() {
    m_textContainer = Engine::PointerTo<UINode>();
}

const char* UIChattingBox_Live::GetTypeName() const {
    return "UIChattingBox_Live";
}

Engine::WeakPointerTo<UIView> UIChattingBox_Live::GetWeakPointer() {
    return Engine::WeakPointerTo<UIChattingBox_Live>(this);
}

// OnCopied runs on the new object, not on this one; a caller of CopyRaw gets the duplicate without
// that step.
Engine::PointerTo<UIView> UIChattingBox_Live::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIChattingBox_Live::CopyRaw() const {
    return Engine::PointerTo<UIChattingBox_Live>(const_cast<UIChattingBox_Live*>(this)).CopyRaw();
}

void UIChattingBox_Live::Reset() {
    UIView::Reset();
}

void UIChattingBox_Live::OnUINodeLoaded() {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    if (owner->HasFlag(UINode::kFlagContent)) {
        manager.OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
    }
    m_textContainer = owner->FindNode("chattinglive_text", true);
    m_nudging = false;
    m_nudgeLeft = 0.0f;
    // Read at load as the resting place; MoveToHomeY restores exactly this y, whatever a nudge has
    // added since.
    m_homeY = owner->GetRect().y;
    // Once the village popups have shown, a line still pending from before is stale.
    if (manager.IsLoginPopupsShown()) {
        // With the time at 0, Refresh returns early and the next Update hides the line.
        manager.SetLastChatTimeMs(0);
    }
}

void UIChattingBox_Live::OnUINodeUnloaded() {}

void UIChattingBox_Live::UpdateContent() {
    UINode* owner = GetOwner().Get();
    if (owner != nullptr && owner->HasFlag(UINode::kFlagContent)) {
        GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
    }
}

void UIChattingBox_Live::Refresh() {
    GameManager& manager = GameManager::GetInstance();
    UINode* owner = GetOwner().Get();
    if (owner == nullptr || manager.GetTutorial().IsRunning() || manager.GetLastChatTimeMs() == 0) {
        return;
    }
    // Tested before the flag is cleared below, so only a line coming up from hidden nudges; a
    // further message on a visible line just replaces the text.
    if (owner->HasFlag(UINode::kFlagHidden) && !m_nudging) {
        m_nudging = true;
        m_nudgeLeft = kNudgeSeconds;
    }
    owner->SetFlag(UINode::kFlagHidden, false);
    const Engine::ListOf<stChatting>& records = manager.GetChatMessages();
    if (!m_textContainer || records.tail == 0) {
        return;
    }
    // The old line goes first, so the container holds one line however many messages arrive.
    m_textContainer->RemoveAllChildren();
    Engine::PointerTo<UINode> line;
    line.Create()->SetFontScale(m_textContainer->GetFontScale());
    bool empty = false;
    const float width = owner->GetContentRect(&empty).width;
    // The tail is the newest record. The width goes in as a ratio to the UI screen height: 960
    // over 640 gives 1.5.
    BuildChatLine(records.Item(records.tail), line, 0.0f, width / manager.GetUIScreenHeight());
    m_textContainer->AddChild(line, true);
}

void UIChattingBox_Live::Hide() {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    owner->SetFlag(UINode::kFlagHidden, true);
    m_nudging = false;
    m_nudgeLeft = 0.0f;
    MoveToHomeY();
}

void UIChattingBox_Live::MoveToHomeY() {
    if (UINode* owner = GetOwner().Get()) {
        UIRect rect = owner->GetRect();
        rect.y = m_homeY;
        owner->SetRect(rect);
    }
}

void UIChattingBox_Live::Update(double dt, double /*time*/) {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const uint32_t stamp = manager.GetLastChatTimeMs();
    if (stamp == 0) {
        owner->SetFlag(UINode::kFlagHidden, true);
        return;
    }
    // Unsigned difference: a stamp just before the clock wraps still lapses five seconds later.
    if (GCClientManager::GetInstance().GetTimeMs() - stamp > kShowMs) {
        MoveToHomeY();
        owner->SetFlag(UINode::kFlagHidden, true);
        m_nudging = false;
        m_nudgeLeft = 0.0f;
        // Expiry uses the message up, which Hide does not, so Refresh does nothing until a new
        // time is set.
        manager.SetLastChatTimeMs(0);
        return;
    }
    if (!m_nudging) {
        return;
    }
    // The countdown may end below 0, and the spring back makes up for it. With frames of 0.03 s,
    // 0.1 runs 0.07, 0.04, 0.01, -0.02 while the line moves by 0.12 in all; the next frame returns
    // 0.1 - (-0.02) = 0.12, so no drift is left.
    if (m_nudgeLeft >= 0.0f) {
        m_nudgeLeft -= static_cast<float>(dt);
        owner->SetPosition(false, 0.0f, -static_cast<float>(dt));
    } else {
        owner->SetPosition(false, 0.0f, kNudgeSeconds - m_nudgeLeft);
        m_nudging = false;
        m_nudgeLeft = 0.0f;
    }
}

bool UIChattingBox_Live::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    UIView::OnMouseInput(input, childHandled);
    UINode* owner = GetOwner().Get();
    if (owner == nullptr || owner->HasFlag(UINode::kFlagInputDisabled)) {
        return false;
    }
    // The base class's result is dropped: a press of button 0 inside the node's screen rectangle
    // counts as handled, while moves and releases do not.
    return input.began != 0 && input.button == 0 &&
           owner->GetScreenRect().IsIntersect(input.screenX, input.screenY);
}

bool UIChattingBox_Live::OnKeyInput(const UIKeyInput& key) {
    return UIView::OnKeyInput(key);
}

} // namespace Game
