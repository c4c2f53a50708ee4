#include "Game/screens/UIChattingBox_Live.h"

#include "Game/manager/GameManager.h"
#include "Game/social/ChatText.h"
#include "engine/ui/UINode.h"

namespace Game {

UIChattingBox_Live::~UIChattingBox_Live() = default;

const char* UIChattingBox_Live::GetTypeName() const {
    return "UIChattingBox_Live";
}

Engine::WeakPointerTo<UIView> UIChattingBox_Live::GetWeakPointer() {
    return Engine::WeakPointerTo<UIChattingBox_Live>(this);
}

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

void UIChattingBox_Live::Refresh() {
    ++m_refreshCount;
    UINode* owner = GetOwner().Get();
    const Engine::ListOf<stChatting>& lines = GameManager::GetInstance().GetChatMessages();
    if (owner == nullptr || lines.tail == 0) {
        return;
    }
    const stChatting& newest = lines.Item(lines.tail);
    stChatting::Text text = GetChatTypePrefix(newest.type);
    text += newest.name;
    text += static_cast<unsigned int>(':');
    text += static_cast<unsigned int>(' ');
    text += newest.message;
    owner->SetFlag(UINode::kFlagHidden, false);
    owner->SetText(text);
}

} // namespace Game
