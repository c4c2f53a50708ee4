#include "Game/screens/UIHeroIcon.h"

#include "Game/screens/UIIcon.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

UIHeroIcon::~UIHeroIcon() = default;

const char* UIHeroIcon::GetTypeName() const {
    return "UIHeroIcon";
}

Engine::WeakPointerTo<UIView> UIHeroIcon::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroIcon>(this);
}

Engine::PointerTo<UIView> UIHeroIcon::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroIcon::CopyRaw() const {
    return Engine::PointerTo<UIHeroIcon>(const_cast<UIHeroIcon*>(this)).CopyRaw();
}

void UIHeroIcon::SetIcon(int icon) {
    m_icon = icon;
    UINode* owner = GetOwner().Get();
    Engine::PointerTo<UINode> inner =
        owner != nullptr ? owner->FindNodeByType(UIIcon::kLayoutTypeName, true) : Engine::PointerTo<UINode>();
    if (UIIcon* iconView = inner ? dynamic_cast<UIIcon*>(inner->GetView().Get()) : nullptr) {
        iconView->SetIcon(icon);
    }
}

void UIHeroIcon::SetGrade(int grade) {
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
