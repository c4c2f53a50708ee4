#include "Game/screens/UIPostScrollView.h"

#include "Game/manager/GameManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"

namespace Game {

UIPostScrollView::~UIPostScrollView() = default;

const char* UIPostScrollView::GetTypeName() const {
    return "UIPostScrollView";
}

Engine::WeakPointerTo<UIView> UIPostScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIPostScrollView>(this);
}

Engine::PointerTo<UIView> UIPostScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIPostScrollView::CopyRaw() const {
    return Engine::PointerTo<UIPostScrollView>(const_cast<UIPostScrollView*>(this)).CopyRaw();
}

void UIPostScrollView::SetReceiveAllEnabled(bool enabled) {
    Engine::PointerTo<UINode> node = GameManager::GetInstance().FindUINode("btn_receive_all");
    UIButton* button = node ? dynamic_cast<UIButton*>(node->GetView().Get()) : nullptr;
    if (button == nullptr) {
        return;
    }
    button->SetPressEffect(enabled);
    node->SetFlag(UINode::kFlagDisabled, !enabled);
}

} // namespace Game
