#include "Game/screens/UIChattingBox.h"

#include "Game/social/ChatText.h"
#include "engine/ui/UINode.h"

namespace Game {

UIChattingBox::~UIChattingBox() = default;

const char* UIChattingBox::GetTypeName() const {
    return "UIChattingBox";
}

Engine::WeakPointerTo<UIView> UIChattingBox::GetWeakPointer() {
    return Engine::WeakPointerTo<UIChattingBox>(this);
}

Engine::PointerTo<UIView> UIChattingBox::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIChattingBox::CopyRaw() const {
    return Engine::PointerTo<UIChattingBox>(const_cast<UIChattingBox*>(this)).CopyRaw();
}

void UIChattingBox::AddLine(const stChatting& line) {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    stChatting::Text text = GetChatTypePrefix(line.type);
    text += line.name;
    text += static_cast<unsigned int>(':');
    text += static_cast<unsigned int>(' ');
    text += line.message;
    Engine::PointerTo<UINode> node;
    node.Create()->SetName(kLineNodeName);
    node->SetFontScale(0.25f);
    node->SetText(text);
    owner->AddChild(node, true);
}

void UIChattingBox::RemoveFirstLine() {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    UINode::ChildList& children = owner->GetChildren();
    for (int i = children.head; i != 0; i = children.Next(i)) {
        if (children.Item(i) && children.Item(i)->GetName() == kLineNodeName) {
            owner->RemoveChildAt(i);
            return;
        }
    }
}

int UIChattingBox::GetLineCount() const {
    const UINode* owner = GetOwner().Get();
    int count = 0;
    if (owner != nullptr) {
        for (const Engine::PointerTo<UINode>& child : owner->GetChildren()) {
            count += child && child->GetName() == kLineNodeName ? 1 : 0;
        }
    }
    return count;
}

} // namespace Game
