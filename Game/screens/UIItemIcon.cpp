#include "Game/screens/UIItemIcon.h"

#include "Game/screens/UIIcon.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

UIItemIcon::~UIItemIcon() = default;

const char* UIItemIcon::GetTypeName() const {
    return "UIItemIcon";
}

Engine::WeakPointerTo<UIView> UIItemIcon::GetWeakPointer() {
    return Engine::WeakPointerTo<UIItemIcon>(this);
}

Engine::PointerTo<UIView> UIItemIcon::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIItemIcon::CopyRaw() const {
    return Engine::PointerTo<UIItemIcon>(const_cast<UIItemIcon*>(this)).CopyRaw();
}

void UIItemIcon::SetIcon(int icon) {
    m_icon = icon;
    UINode* owner = GetOwner().Get();
    Engine::PointerTo<UINode> inner =
        owner != nullptr ? owner->FindNodeByType(UIIcon::kLayoutTypeName, true) : Engine::PointerTo<UINode>();
    if (UIIcon* iconView = inner ? dynamic_cast<UIIcon*>(inner->GetView().Get()) : nullptr) {
        iconView->SetIcon(icon);
    }
}

void UIItemIcon::SetGrade(int grade) {
    m_grade = grade;
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    for (int g = 1; g <= kGradeCount; ++g) {
        if (Engine::PointerTo<UINode> star = owner->FindNode("icon_grade_" + std::to_string(g), true)) {
            star->SetFlag(UINode::kFlagHidden, g != grade);
        }
    }
}

} // namespace Game
